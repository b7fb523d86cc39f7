#pragma once

#include "engine/Sprite.h"

#include <string>

// The ship between the water strips of the menu, bobbing up and down.
class ShipMenu : public engine::Sprite {
  public:
    static ShipMenu* create() { return engine::autoreleased(new ShipMenu()); }

    void update(float dt) override;
    std::string getDescription() const override { return "ShipMenu"; }

    engine::Sprite* ship;
    float upperLimit;
    float bobSpeed;

  protected:
    ShipMenu();
};
