#pragma once

#include "entities/EntityBase.h"

// An enemy pirate: walks by the same rule as the player and dies by saber, arrow or hole.
class EntityPirate : public EntityBase {
  public:
    // `editorIndex` is the level file's direction code (1 up, 2 right, 3 down, 4 left).
    EntityPirate(int x, int y, int editorIndex);

    void restart() override;
    void setDie() override;
    void initAnim() override;
    std::string getDescription() const override { return "EntityPirate"; }

    std::vector<AnimState> dieStates;
};
