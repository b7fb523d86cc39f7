#pragma once

#include "graphics/AnimState.h"
#include "world/AnimItem.h"

// Switches every gate of its group when a pirate arrives; visits alternate press and release.
class GateButton : public AnimItem {
  public:
    GateButton(bool deletable, int index, int x, int y);

    void activate(EntityBase* entity) override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "GateButton"; }

    int index;
    AnimState states[2];
    int nextState = 0;
};
