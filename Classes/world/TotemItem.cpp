/*
 * Turns each firing into a new arrow on the map, from the cell and direction kept at construction.
 */
#include "world/TotemItem.h"

#include "world/ActiveObjectBase.h"
#include "world/Map.h"

TotemItem::TotemItem(bool isDeletable, int group, int direction, int x, int y)
    : AnimItem(isDeletable, ANIM_TOTEM, x, y), index(group), shotX(x), shotY(y), dirIndex(direction) {
    type = ITEM_TOTEM;
    // Four frames per group, one per direction: group 2 facing 3 shows frame 6.
    showFrame(4 * (group - 1) + (direction - 1));
}

void TotemItem::updateState() {
    Map::getInstance()->addArrow(shotX, shotY, dirIndex);
}

void TotemItem::arrowPush(ActiveObjectBase* arrow) {
    arrow->setDelete(false);
}
