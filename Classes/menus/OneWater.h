#pragma once

#include "engine/Sprite.h"

#include <string>

// A strip of sea: copies of one picture side by side across the game area, scrolling left and
// jumping back by one picture width so the strip never runs out.
class OneWater : public engine::Sprite {
  public:
    // speed and y are design units.
    static OneWater* create(const std::string& name, float speed, float y) {
        return engine::autoreleased(new OneWater(name, speed, y));
    }

    void update(float dt) override;
    std::string getDescription() const override { return "OneWater"; }

    float speed;
    float wrapDistance;

  protected:
    OneWater(const std::string& name, float speed, float y);
};
