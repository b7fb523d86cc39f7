#pragma once

#include "world/ButtonGuiBase.h"

// Switches the logical step between 1/60 s and 1/30 s; the choice lasts from level to level.
class ButtonSpeed : public ButtonGuiBase {
  public:
    ButtonSpeed();

    void actionGo() override;

    std::string getDescription() const override { return "ButtonSpeed"; }

    bool normalSpeed = true;
};
