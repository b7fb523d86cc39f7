/*
 * Toggles the gates of its group on each arrival and swaps between a press and a release
 * animation.
 */
#include "world/GateButton.h"

#include "audio/AudioManager.h"
#include "world/Map.h"

GateButton::GateButton(bool isDeletable, int group, int x, int y)
    : AnimItem(isDeletable, ANIM_GATE_BUTTON, x, y), index(group) {
    type = ITEM_GATE_BUTTON;
    // Four frames per group: group 2 presses through 5 to 8 and releases through 8 to 5.
    states[0] = AnimState(14, 4 * group - 3, 4 * group, 1, true);
    states[1] = AnimState(14, 4 * group, 4 * group - 3, 2, true);
    showFrame(4 * group - 4);
}

void GateButton::activate(EntityBase*) {
    Map::getInstance()->activateGate(index);
    playState(states[nextState], false);
    nextState += 1;
    AudioManager::getInstance()->soundButtonActivate();
    if (nextState > 1) {
        nextState = 0;
    }
}
