#pragma once

#include "engine/Sprite.h"
#include "engine/TargetedTouchDelegate.h"

#include <string>

// A picture button of the in-game controls and of the main menu's small switches: it acts the moment
// a finger touches it and swallows that touch, before the map's sensor can see it. Layout numbers are
// given for the 480 x 320 class and scaled to the current one.
class ButtonGuiBase : public engine::Sprite, public engine::TargetedTouchDelegate {
  public:
    // What a press does.
    virtual void actionGo();

    // Strictly inside the button's box, both taken in window terms (the parents' scales are not
    // applied; no ancestor of a button is scaled).
    bool isTouchRect(engine::Touch* touch) const;
    // The press pulse; a press during a running pulse does not start it again.
    void scaleAnim();
    void callbackEndAnim();
    void updateTexture(const std::string& name);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    bool onTouchBegan(engine::Touch* touch) override;
    // The hand over the button.
    engine::Cursor onHover(engine::Touch* pointer) override;

    std::string getDescription() const override { return "ButtonGuiBase"; }

    bool isScaling = false;

  protected:
    ButtonGuiBase(float x, float y, const std::string& pictureName);
};
