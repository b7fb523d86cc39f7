#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// Play: the level map, or level 1 itself for a new player.
class ButtonMenuPlay : public ButtonMenuBase {
  public:
    static ButtonMenuPlay* create(float y) { return engine::autoreleased(new ButtonMenuPlay(y)); }

    void actionGo() override;
    std::string getDescription() const override { return "ButtonMenuPlay"; }

  protected:
    explicit ButtonMenuPlay(float y);
};
