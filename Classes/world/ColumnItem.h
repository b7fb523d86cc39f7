#pragma once

#include "world/AnimItem.h"

// A wooden column: lowered it lets pirates onto its cell, and it rises behind the last one to leave.
class ColumnItem : public AnimItem {
  public:
    ColumnItem(bool deletable, int x, int y);

    void deactivate() override;
    bool isGo(EntityBase* entity) override;
    void restart() override;
    void deleteItem() override;
    void arrowPush(ActiveObjectBase* arrow) override;
    void updateZOrder() override;
    std::string getDescription() const override { return "ColumnItem"; }

    // Cleared for the entrance column, which stays up through every restart of the level.
    bool lowerOnRestart = true;
    bool isDown = true;
};
