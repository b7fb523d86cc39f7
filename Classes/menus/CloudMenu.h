#pragma once

#include "engine/Sprite.h"

#include <string>

// A cloud of the menu sky: drifts left and comes back in beyond the right edge.
class CloudMenu : public engine::Sprite {
  public:
    static CloudMenu* create(const std::string& name, int x, int y) {
        return engine::autoreleased(new CloudMenu(name, x, y));
    }

    void update(float dt) override;
    std::string getDescription() const override { return "CloudMenu"; }

    float speed;

  protected:
    CloudMenu(const std::string& name, int x, int y);
};
