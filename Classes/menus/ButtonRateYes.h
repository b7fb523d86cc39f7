#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// The rating prompt's yes: opens the store page, remembers the rating and ends the game.
class ButtonRateYes : public ButtonMenuBase {
  public:
    explicit ButtonRateYes(float y);

    void actionGo() override;
    std::string getDescription() const override { return "ButtonRateYes"; }
};
