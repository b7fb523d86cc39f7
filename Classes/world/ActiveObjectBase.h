#pragma once

#include "base/PointInt.h"
#include "base/tagActiveObject.h"
#include "engine/Sprite.h"

#include <string>

class EntityBase;

// Something that flies over the map. Only an active object hits anything.
class ActiveObjectBase : public engine::Sprite {
  public:
    void update(float dt) override;
    virtual void setDelete(bool now);
    bool isDelete() const { return toDelete; }
    bool isActive() const { return active; }
    // Does the object touch the entity: a Manhattan distance under a quarter of a cell.
    bool interEntityBase(EntityBase* entity) const;
    PointInt getRealCellPos() const;
    void setSprTexture(const std::string& name);

    tagActiveObject kind;
    engine::Sprite* picture;
    bool active = true;
    bool toDelete = false;

  protected:
    explicit ActiveObjectBase(tagActiveObject kind);
};
