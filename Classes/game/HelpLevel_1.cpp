/*
 * Shows the GO pointer at once and then polls until the run starts.
 */
#include "game/HelpLevel_1.h"

HelpLevel_1::HelpLevel_1() = default;

void HelpLevel_1::actionGo() {
    showGoPointer();
    schedule(&HelpLevel_1::waitEnd);
}

void HelpLevel_1::waitEnd(float) {
    if (emptyWhenRunStarts()) {
        unschedule(&HelpLevel_1::waitEnd);
    }
}
