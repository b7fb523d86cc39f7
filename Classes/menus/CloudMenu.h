#pragma once

#include "engine/Sprite.h"

#include <string>

// A cloud of the menu sky: drifts left and comes back in beyond the right edge.
class CloudMenu : public engine::Sprite {
  public:
    CloudMenu(const std::string& name, int x, int y);

    void update(float dt) override;
    std::string getDescription() const override { return "CloudMenu"; }

    float speed;
};
