#pragma once

#include "game/MenuLink.h"

// The menus' side of MenuLink: each question goes to MainMenuPirate, which makes the menus the first
// time they are needed.
class MainMenuLink : public MenuLink {
  public:
    // Installs the one link of the run.
    static void install();

    engine::Scene* backFromLevel(int level) override;
    void showLevelMap() override;
    bool levelScored(int level, int gold) override;
    void revealTreasure(int id) override;
};
