#pragma once

#include "engine/Sprite.h"

#include <string>
#include <vector>

class CloudMenu;
class OneWater;
class ShipMenu;

// The sea view behind every menu: sky, drifting clouds, scrolling water strips, the bobbing ship,
// the shore and two palms.
class BackgroundMenu : public engine::Sprite {
  public:
    static BackgroundMenu* create() { return engine::autoreleased(new BackgroundMenu()); }

    // Leaving the scene stops the schedule; the menus call this again when they come back.
    void startAnim();
    // Advances by the game's fixed step, not by the measured frame time.
    void update(float dt) override;
    // The sea stands still while a level is played and moves again when the menus come back.
    void onEnter() override;
    void onExit() override;
    std::string getDescription() const override { return "BackgroundMenu"; }

    // Children of this node; the lists only point at them.
    std::vector<CloudMenu*> clouds;
    std::vector<OneWater*> waters;
    ShipMenu* ship = nullptr;

  protected:
    BackgroundMenu();
};
