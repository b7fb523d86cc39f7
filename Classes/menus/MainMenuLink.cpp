/*
 * Forwards the calls made through MenuLink to MainMenuPirate's static functions, keeping no state.
 */
#include "menus/MainMenuLink.h"

#include "menus/MainMenuPirate.h"

void MainMenuLink::install() {
    // Static, so the pointer handed over below outlives this call.
    static MainMenuLink link;
    MenuLink::install(&link);
}

engine::Scene* MainMenuLink::backFromLevel(int level) {
    return MainMenuPirate::backFromLevel(level);
}

void MainMenuLink::showLevelMap() {
    MainMenuPirate::startAnim();
    MainMenuPirate::restartLevelSelectLayer(0);
}

bool MainMenuLink::levelScored(int level, int gold) {
    // False when the menus don't exist yet: unlike the other calls, this never makes them.
    return MainMenuPirate::setScoreLevel(level, gold);
}

void MainMenuLink::revealTreasure(int id) {
    MainMenuPirate::revealTreasure(id);
}
