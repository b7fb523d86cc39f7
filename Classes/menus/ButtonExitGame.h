#pragma once

#include "world/ButtonGuiBase.h"

// The main menu's way out of the game.
class ButtonExitGame : public ButtonGuiBase {
  public:
    static ButtonExitGame* create() { return engine::autoreleased(new ButtonExitGame()); }

    void actionGo() override;

    std::string getDescription() const override { return "ButtonExitGame"; }

  protected:
    ButtonExitGame();
};
