/*
 * A column whose isDown flag decides everything: whether entities may enter, whether arrows are
 * stopped and how it is layered. deactivate raises it, restart puts it back to its starting state.
 */
#include "world/ColumnItem.h"

#include "audio/AudioManager.h"
#include "base/PointInt.h"
#include "graphics/AnimState.h"
#include "world/ActiveObjectBase.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/WorldListener.h"

namespace {
// Counted from 0, as showFrame expects.
const int kUpFrame = 5;
}

ColumnItem::ColumnItem(bool isDeletable, int x, int y) : AnimItem(isDeletable, ANIM_COLUMN, x, y) {
    type = ITEM_COLUMN;
}

void ColumnItem::deactivate() {
    // Another entity may still be on the cell; the column then stays down until a later departure
    // leaves it empty.
    if (Map::getInstance()->isCellEntity(PointInt(cellX, cellY))) {
        return;
    }
    // Set before updateZOrder, which picks the depth order from it.
    isDown = false;
    if (WorldListener* game = WorldListener::get()) {
        game->endBegin(this);
    }
    playState(AnimState(24, 1, 6, 9, true), false);
    updateZOrder();
    AudioManager::getInstance()->soundWoodColumn();
}

bool ColumnItem::isGo(EntityBase*) {
    return isDown;
}

void ColumnItem::restart() {
    if (!isDown && lowerOnRestart) {
        isDown = true;
        showFrame(0);
    }
    // The entrance column is put straight into its raised frame, without animation or sound.
    if (!lowerOnRestart) {
        isDown = false;
        showFrame(kUpFrame);
    }
    updateZOrder();
}

void ColumnItem::deleteItem() {
    GuiAll* gui = GuiAll::getInstance();
    // Gives the unit back to the counter; a rise from 0 also makes the column tool available
    // again.
    gui->setNumColumn(gui->getNumColumn() + 1);
}

void ColumnItem::arrowPush(ActiveObjectBase* arrow) {
    if (!isDown) {
        // False lets the arrow fade out instead of being marked for removal at once.
        arrow->setDelete(false);
    }
}

void ColumnItem::updateZOrder() {
    if (isDown) {
        setFlatZOrder();
    } else {
        setDepthZOrder();
    }
}
