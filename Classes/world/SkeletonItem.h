#pragma once

#include "graphics/AnimState.h"
#include "world/AnimItem.h"

// A skeleton fights whoever chooses its cell, before he arrives: it beats a player without a saber
// and loses to everybody else. An arrow kills it too.
class SkeletonItem : public AnimItem {
  public:
    SkeletonItem(bool deletable, int x, int y);

    void preActivate(EntityBase* entity) override;
    void restart() override;
    void arrowPush(ActiveObjectBase* arrow) override;
    void updateZOrder() override { setDepthZOrder(); }
    std::string getDescription() const override { return "SkeletonItem"; }

    AnimState idleState{16, 1, 8, 1, false};
    AnimState dieState{16, 9, 15, 2, true};

  private:
    void die();
};
