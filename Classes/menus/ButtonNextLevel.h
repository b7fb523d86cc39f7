#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

class LevelSelectLayer;

// "Next" on the level map, beside its "Menu" button: starts the level the map names as the next
// unsolved one (stars first, then a door not walked through). Once the whole journey is done it says
// "All done" and opens the treasure screen; with nothing to do short of that (a world that cannot be
// finished) it stands greyed out and a touch does nothing.
class ButtonNextLevel : public ButtonMenuBase {
  public:
    // Not owned: the map holds this button and its "Menu" button, which it stands to the right of.
    static ButtonNextLevel* create(LevelSelectLayer* map, engine::Node* menuButton) {
        return engine::autoreleased(new ButtonNextLevel(map, menuButton));
    }

    void actionGo() override;
    // Its place and its state, from the map as it is whenever it is shown.
    void onEnter() override;
    engine::Cursor onHover(engine::Touch* pointer) override;
    bool isEnabled() const { return enabled; }
    bool isFinished() const { return finished; }
    std::string getDescription() const override { return "ButtonNextLevel"; }

    // Design units between the two buttons.
    static constexpr float kGap = 8;

  protected:
    ButtonNextLevel(LevelSelectLayer* map, engine::Node* menuButton);

  private:
    void refresh();

    LevelSelectLayer* map;
    engine::Node* menuButton;
    bool enabled = true;
    bool finished = false;
};
