/*
 * Ground is closed by default, both to entities and to placing.
 */
#include "world/BaseCell.h"

bool BaseCell::isGo(EntityBase*) {
    return false;
}

bool BaseCell::isCloseCell() {
    return true;
}
