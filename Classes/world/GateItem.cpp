/*
 * Moves a gate between raised and lowered, with isUp deciding passage, the stopping of arrows and
 * drawing depth. Map::activateGate calls updateState on the gates of a group.
 */
#include "world/GateItem.h"

#include "world/ActiveObjectBase.h"

GateItem::GateItem(bool isDeletable, int group, bool up, int x, int y)
    : AnimItem(isDeletable, ANIM_GATE, x, y), index(group), isUp(up), startUp(up) {
    type = ITEM_GATE;
    states[0] = AnimState(24, 6 * group - 5, 6 * group, 1, true);
    // Lowering plays the raise backwards.
    states[1] = AnimState(24, 6 * group, 6 * group - 5, 2, true);
    showFrame(restFrame());
}

bool GateItem::isGo(EntityBase*) {
    return !isUp;
}

void GateItem::updateState() {
    isUp = !isUp;
    playState(isUp ? states[0] : states[1], false);
    updateZOrder();
}

void GateItem::restart() {
    if (isUp != startUp) {
        updateState();
    }
    // Set after updateState, which starts the switching animation, so the gate ends on its rest
    // frame: for group 2, 11 raised and 6 lowered.
    showFrame(restFrame());
    updateZOrder();
}

void GateItem::arrowPush(ActiveObjectBase* arrow) {
    if (isUp) {
        arrow->setDelete(false);
    }
}

void GateItem::updateZOrder() {
    if (isUp) {
        setDepthZOrder();
    } else {
        setFlatZOrder();
    }
}
