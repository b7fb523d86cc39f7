#pragma once

#include "engine/Layer.h"

#include <string>

namespace engine {
class Sprite;
}

// The treasure screen: the eight treasures in their frames, found or not, read from the treasure
// file each time the screen opens. Opened after a goal, it reveals the treasure just won: shown
// large in the middle of the screen for a moment, then flying into its frame; then the journey goes
// on to the level map (at once with Menu or Back).
class TreasureSpr : public engine::Layer {
  public:
    // `reveal`: the id of the treasure to reveal, or -1 for none.
    static TreasureSpr* create(int reveal = -1) { return engine::autoreleased(new TreasureSpr(reveal)); }

    void loadTreasure();
    void loadOneTreasure(const std::string& name, int id, bool open);
    void keyBackClicked() override;
    std::string getDescription() const override { return "TreasureSpr"; }

    // The slot of a treasure id in design units; false for an id the screen has no slot for.
    static bool slotPoint(int id, float& x, float& y);

    // The reveal, in real seconds from the screen's start: the menus' cross-fade, the moment the
    // treasure stands large, its flight into the frame; and how large it stands.
    static constexpr float kRevealFade = 1.0f;
    static constexpr float kRevealHold = 1.6f;
    static constexpr float kRevealFlight = 0.9f;
    static constexpr float kRevealScale = 2.6f;
    // The layout in design units: the case's lower edge (it is 274 high), the title's middle, and the
    // middle of the "Menu" button, in the case left of the bottom row of frames.
    static constexpr float kBoardBottom = 10;
    static constexpr float kTitleY = 302;
    static constexpr float kMenuCentreX = 63;
    static constexpr float kMenuCentreY = 70;
    // How long the treasure rests in its frame before the level map comes.
    static constexpr float kRevealRest = 1.0f;

  protected:
    explicit TreasureSpr(int reveal = -1);

  private:
    void reveal(int id);
    // After a reveal: on to the level map, once.
    void goOn();
    bool revealing = false;
    // The holder of each slot's treasure, once shown; the layer's child list holds them.
    engine::Sprite* holders[8] = {};
};
