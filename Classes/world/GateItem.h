#pragma once

#include "graphics/AnimState.h"
#include "world/AnimItem.h"

// A gate of a group that its buttons switch; raised it blocks the way and arrows.
class GateItem : public AnimItem {
  public:
    GateItem(bool deletable, int index, bool up, int x, int y);

    bool isGo(EntityBase* entity) override;
    void restart() override;
    void arrowPush(ActiveObjectBase* arrow) override;
    void updateZOrder() override;
    void updateState();
    std::string getDescription() const override { return "GateItem"; }

    int index;
    bool isUp;
    bool startUp;
    AnimState states[2];

  private:
    int restFrame() const { return isUp ? 6 * index - 1 : 6 * index - 6; }
};
