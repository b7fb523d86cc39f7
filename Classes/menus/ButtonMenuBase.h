#pragma once

#include "engine/Sprite.h"
#include "engine/TargetedTouchDelegate.h"

#include <string>

namespace engine {
class Label;
}

// The common base of the menu buttons: a picture with an optional caption that acts the moment a
// finger touches it (not on release), and swallows that touch.
class ButtonMenuBase : public engine::Sprite, public engine::TargetedTouchDelegate {
  public:
    virtual void actionGo();

    // Strictly inside the button's box, both in window terms (the parents' scales are not applied).
    bool isTouchRect(engine::Touch* touch) const;

    void onEnter() override;
    void onExit() override;
    bool onTouchBegan(engine::Touch* touch) override;
    // The hand over the button.
    engine::Cursor onHover(engine::Touch* pointer) override;
    void onTouchEnded(engine::Touch* touch) override;

  protected:
    // Derived buttons show another picture of the atlas after this constructor has run.
    void setPicture(const std::string& name);
    // Middle of the button at game-area x and design height y.
    void centreOn(float x, float y);

    engine::Label* caption = nullptr;
    ButtonMenuBase(float y, const std::string& caption);
};
