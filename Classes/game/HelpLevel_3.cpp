/*
 * Runs the same chain of polls as the level 2 overlay, but waits on the column counter.
 */
#include "game/HelpLevel_3.h"

#include "base/Global.h"
#include "world/GuiAll.h"
#include "world/Map.h"

HelpLevel_3::HelpLevel_3() = default;

void HelpLevel_3::actionGo() {
    addPicture("Help_Goal", pointerX(), Global::correctH(kPointerColumn), true);
    addPicture("Help_goal_cell", static_cast<float>(5 * Map::CELL_W), static_cast<float>(4 * Map::CELL_H),
               false);
    schedule(&HelpLevel_3::waitGoldNull);
}

void HelpLevel_3::waitGoldNull(float) {
    // Despite the method's name, the number tested here is the columns left, not the gold.
    if (GuiAll::getInstance()->getNumColumn() != 0) {
        return;
    }
    unschedule(&HelpLevel_3::waitGoldNull);
    showGoPointer();
    schedule(&HelpLevel_3::waitEnd);
}

void HelpLevel_3::waitEnd(float) {
    if (emptyWhenRunStarts()) {
        unschedule(&HelpLevel_3::waitEnd);
    }
}
