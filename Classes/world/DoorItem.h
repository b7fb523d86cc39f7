#pragma once

#include "world/AnimItem.h"

// The level's exit. A closed door opens for the player with a key at the mere question whether he
// may enter; choosing its cell completes the level.
class DoorItem : public AnimItem {
  public:
    static DoorItem* create(bool deletable, int x, int y) {
        return engine::autoreleased(new DoorItem(deletable, x, y));
    }

    void preActivate(EntityBase* entity) override;
    bool isGo(EntityBase* entity) override;
    void restart() override;
    void arrowPush(ActiveObjectBase* arrow) override;
    void updateZOrder() override;
    std::string getDescription() const override { return "DoorItem"; }

    bool isOpen = false;

  protected:
    DoorItem(bool deletable, int x, int y);
};
