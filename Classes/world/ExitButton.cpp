#include "world/ExitButton.h"

#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "world/GuiAll.h"

ExitButton::ExitButton() : ButtonTextBase(31, -293, "button_go", "MAP", 20) {}

void ExitButton::actionGo() {
    GuiAll* gui = GuiAll::getInstance();
    if (gui->leaving) {
        return;
    }
    gui->leaveToMenus();
    MainMenuPirate::startAnim();
    MainMenuPirate::restartLevelSelectLayer(0);
    schedule(&ExitButton::deleteAndstop, 1.0f);
    scaleAnim();
    GuiAll::afterLeaving();
}

void ExitButton::deleteAndstop(float) {
    unschedule(&ExitButton::deleteAndstop);
    GameManager::getInstance()->stopAndDeleteAll();
}
