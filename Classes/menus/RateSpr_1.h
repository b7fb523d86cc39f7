#pragma once

#include "engine/KeypadDelegate.h"
#include "engine/Sprite.h"

#include <string>

// The rating prompt on the way out of the game. A player who rated already, or who was offline at
// the last check, leaves at once without a choice. The Back key (Escape) answers "No", as a dialog
// on the desktop is dismissed.
class RateSpr_1 : public engine::Sprite, public engine::KeypadDelegate {
  public:
    static RateSpr_1* create() { return engine::autoreleased(new RateSpr_1()); }

    // True while the progress file says the player has not rated yet.
    static bool showRate();
    std::string getDescription() const override { return "RateSpr_1"; }
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;

  protected:
    RateSpr_1();
};
