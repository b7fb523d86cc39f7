/*
 * Puts an item at its cell's position and supplies reactions that do nothing, so a subclass
 * overrides just those it needs. By default an item lets every entity onto its cell.
 */
#include "world/BaseItem.h"

#include "base/Global.h"
#include "world/Map.h"

BaseItem::BaseItem(bool isDeletable, int x, int y) : deletable(isDeletable), cellX(x), cellY(y) {
    setPosition(static_cast<float>(x * Map::CELL_W), static_cast<float>(y * Map::CELL_H));
}

void BaseItem::activate(EntityBase*) {}

void BaseItem::preActivate(EntityBase*) {}

void BaseItem::deactivate() {}

bool BaseItem::isGo(EntityBase*) {
    return true;
}

void BaseItem::restart() {}

void BaseItem::deleteItem() {}

void BaseItem::arrowPush(ActiveObjectBase*) {}

void BaseItem::updateZOrder() {}

void BaseItem::setFlatZOrder() {
    Map* map = Map::getInstance();
    // Only a direct child of the map can be reordered there; for an item not yet added the call
    // does nothing.
    if (getParent() == map) {
        map->reorderChild(this, -1);
    }
}

void BaseItem::setDepthZOrder() {
    Global::updateZOrder(this);
}
