/*
 * Closed both to entities and to placing, whatever the entity.
 */
#include "world/Close_Cell.h"

bool Close_Cell::isGo(EntityBase*) {
    return false;
}

bool Close_Cell::isCloseCell() {
    return true;
}
