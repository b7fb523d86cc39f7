/*
 * Answers both questions with constants, so the entity is not looked at.
 */
#include "world/OpenCell.h"

bool OpenCell::isGo(EntityBase*) {
    return true;
}

bool OpenCell::isCloseCell() {
    return false;
}
