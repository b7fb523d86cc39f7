#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// Play: the level map, or level 1 itself for a new player.
class ButtonMenuPlay : public ButtonMenuBase {
  public:
    explicit ButtonMenuPlay(float y);

    void actionGo() override;
    std::string getDescription() const override { return "ButtonMenuPlay"; }
};
