#pragma once

#include "engine/Sprite.h"

#include <string>

// A tutorial overlay over the map of one of the first levels. It watches the game scene's phases and
// the HUD counters every frame and changes or empties itself; it never takes input or changes the game.
class HelpBase : public engine::Sprite {
  public:
    // Called once, when the first wait phase of the level begins.
    virtual void actionGo();
    void waitGo(float dt);

    std::string getDescription() const override { return "HelpBase"; }

  protected:
    // An atlas picture added at a point of the map; a pointer pulses for as long as it is shown.
    engine::Sprite* addPicture(const std::string& name, float x, float y, bool pulse);
    // The x of the pointer at a HUD button, just left of the strip; its y (in the 480 x 320 layout)
    // names the button.
    static float pointerX();
    // The last step of levels 1 to 3: only the pointer at GO is left.
    void showGoPointer();
    // True once, on the frame the run has started: the overlay has emptied itself.
    bool emptyWhenRunStarts();

    static constexpr float kPointerGo = 148;
    static constexpr float kPointerGold = 275;
    static constexpr float kPointerColumn = 210;
    HelpBase();
};
