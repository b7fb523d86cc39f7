#pragma once

#include "world/TextureItem.h"

// The goal of the last level of a path: the player who reaches it wins its treasure.
class GoalItem : public TextureItem {
  public:
    GoalItem(bool deletable, int index, int x, int y);

    void activate(EntityBase* entity) override;
    void updateZOrder() override { setFlatZOrder(); }
    std::string getDescription() const override { return "GoalItem"; }

    int index;
};
