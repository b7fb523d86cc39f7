#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// The rating prompt's no: ends the game; the prompt comes again next time.
class ButtonRateNo : public ButtonMenuBase {
  public:
    explicit ButtonRateNo(float y);

    void actionGo() override;
    std::string getDescription() const override { return "ButtonRateNo"; }
};
