#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// The rating prompt's no: ends the game; the prompt comes again next time.
class ButtonRateNo : public ButtonMenuBase {
  public:
    static ButtonRateNo* create(float y) { return engine::autoreleased(new ButtonRateNo(y)); }

    void actionGo() override;
    std::string getDescription() const override { return "ButtonRateNo"; }

  protected:
    explicit ButtonRateNo(float y);
};
