#pragma once

#include "base/tagItemType.h"
#include "engine/Sprite.h"

class ActiveObjectBase;
class EntityBase;

// Something lying on a cell of the map. Its reactions happen inside the calls below; it has no timer.
class BaseItem : public engine::Sprite {
  public:
    // An entity has arrived on the cell.
    virtual void activate(EntityBase* entity);
    // An entity has chosen the cell as its next one.
    virtual void preActivate(EntityBase* entity);
    // An entity has left the cell.
    virtual void deactivate();
    virtual bool isGo(EntityBase* entity);
    virtual void restart();
    // The player takes back what he placed.
    virtual void deleteItem();
    // An active arrow is over the cell (every tick while it is).
    virtual void arrowPush(ActiveObjectBase* arrow);
    virtual void updateZOrder();

    std::string getDescription() const override { return "BaseItem"; }

    tagItemType type = ITEM_NONE;
    bool deletable;
    int cellX, cellY;

  protected:
    // Flat items lie under everything that stands on the map.
    void setFlatZOrder();
    void setDepthZOrder();
    BaseItem(bool deletable, int x, int y);
};
