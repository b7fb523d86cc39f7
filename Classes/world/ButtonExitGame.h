#pragma once

#include "world/ButtonGuiBase.h"

// The main menu's way out of the game.
class ButtonExitGame : public ButtonGuiBase {
  public:
    ButtonExitGame();

    void actionGo() override;

    std::string getDescription() const override { return "ButtonExitGame"; }
};
