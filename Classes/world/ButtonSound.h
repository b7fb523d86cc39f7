#pragma once

#include "world/ButtonGuiBase.h"

// The main menu's switch for music and sound effects together.
class ButtonSound : public ButtonGuiBase {
  public:
    ButtonSound();

    void actionGo() override;

    std::string getDescription() const override { return "ButtonSound"; }

  private:
    void showState();
};
