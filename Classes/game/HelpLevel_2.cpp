/*
 * Runs three steps through scheduled polls: the placing pointers, the GO pointer, then nothing.
 * Each poll unschedules itself before or as the next step begins, so one is active at a time.
 */
#include "game/HelpLevel_2.h"

#include "base/Global.h"
#include "world/GuiAll.h"
#include "world/Map.h"

HelpLevel_2::HelpLevel_2() = default;

void HelpLevel_2::actionGo() {
    addPicture("Help_Goal", pointerX(), Global::correctH(kPointerGold), true);
    addPicture("Help_goal_cell", static_cast<float>(7 * Map::CELL_W), static_cast<float>(6 * Map::CELL_H),
               false);
    schedule(&HelpLevel_2::waitGoldNull);
}

void HelpLevel_2::waitGoldNull(float) {
    // A count of 0 means none is left to place.
    if (GuiAll::getInstance()->getNumGold() != 0) {
        return;
    }
    unschedule(&HelpLevel_2::waitGoldNull);
    showGoPointer();
    schedule(&HelpLevel_2::waitEnd);
}

void HelpLevel_2::waitEnd(float) {
    if (emptyWhenRunStarts()) {
        unschedule(&HelpLevel_2::waitEnd);
    }
}
