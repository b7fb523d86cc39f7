#pragma once

#include "world/AnimItem.h"

// Shoots one arrow from its cell into the neighbouring one each time its group is fired. It stops
// every arrow that reaches its cell.
class TotemItem : public AnimItem {
  public:
    TotemItem(bool deletable, int index, int dirIndex, int x, int y);

    void arrowPush(ActiveObjectBase* arrow) override;
    void updateZOrder() override { setDepthZOrder(); }
    void updateState();
    std::string getDescription() const override { return "TotemItem"; }

    int index;
    int shotX, shotY;
    // In the level file's numbering: 1 up, 2 right, 3 down, 4 left.
    int dirIndex;
};
