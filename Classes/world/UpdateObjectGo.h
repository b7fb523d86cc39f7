#pragma once

#include "engine/Vec2.h"
#include "world/UpdateObjectBase.h"

// Flies on by a fixed step per tick, whatever the tick's length.
class UpdateObjectGo : public UpdateObjectBase {
  public:
    UpdateObjectGo(ActiveObjectBase* ownerObject, engine::Vec2 stepPerTick)
        : UpdateObjectBase(ownerObject), step(stepPerTick) {}

    void update(float dt) override;

    engine::Vec2 step;
};
