#pragma once

#include "world/ButtonTextBase.h"

// MAP: leaves the level for the menus.
class ExitButton : public ButtonTextBase {
  public:
    ExitButton();

    void actionGo() override;
    // Once, a second after leaving, when the menus cover the game: empties the level.
    void deleteAndstop(float dt);

    std::string getDescription() const override { return "ExitButton"; }
};
