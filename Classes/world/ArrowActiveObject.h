#pragma once

#include "engine/Vec2.h"
#include "world/ActiveObjectBase.h"

#include <memory>

class UpdateObjectBase;

// An arrow shot by a totem: it flies in whole pixels per tick, and once stopped it fades out.
class ArrowActiveObject : public ActiveObjectBase {
  public:
    ArrowActiveObject(int x, int y, int dirIndex);
    ~ArrowActiveObject() override;

    void update(float dt) override;
    void setDelete(bool now) override;
    std::string getDescription() const override { return "ArrowActiveObject"; }

    engine::Vec2 speed;
    std::unique_ptr<UpdateObjectBase> behaviour;
};
