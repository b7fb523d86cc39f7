#pragma once

#include "world/AnimItem.h"

// The level's exit. A closed door opens for the player with a key at the mere question whether he
// may enter; choosing its cell completes the level.
class DoorItem : public AnimItem {
  public:
    DoorItem(bool deletable, int x, int y);

    void preActivate(EntityBase* entity) override;
    bool isGo(EntityBase* entity) override;
    void restart() override;
    void arrowPush(ActiveObjectBase* arrow) override;
    void updateZOrder() override;
    std::string getDescription() const override { return "DoorItem"; }

    bool isOpen = false;
};
