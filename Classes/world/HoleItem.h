/*
 * Hooks into Map's calls: activate when an entity arrives, restart when the level starts over.
 */
#pragma once

#include "world/AnimItem.h"

// Swallows whoever arrives on it.
class HoleItem : public AnimItem {
  public:
    HoleItem(bool deletable, int x, int y);

    void activate(EntityBase* entity) override;
    void restart() override;
    void updateZOrder() override { setFlatZOrder(); }
    std::string getDescription() const override { return "HoleItem"; }
};
