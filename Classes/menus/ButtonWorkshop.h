#pragma once

#include "menus/ButtonMenuBase.h"

#include <string>

// Opens the workshop, the list of the player's own levels.
class ButtonWorkshop : public ButtonMenuBase {
  public:
    static ButtonWorkshop* create(float y) { return engine::autoreleased(new ButtonWorkshop(y)); }

    void actionGo() override;
    std::string getDescription() const override { return "ButtonWorkshop"; }

  protected:
    explicit ButtonWorkshop(float y);
};
