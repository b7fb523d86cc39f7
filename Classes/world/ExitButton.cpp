#include "world/ExitButton.h"

#include "world/GuiAll.h"
#include "world/WorldListener.h"

ExitButton::ExitButton() : ButtonTextBase(31, -293, "button_go", "MAP", 20) {}

void ExitButton::actionGo() {
    GuiAll* gui = GuiAll::getInstance();
    if (gui->leaving) {
        return;
    }
    gui->leaveToMenus();
    if (WorldListener* game = WorldListener::get()) {
        game->showLevelMap();
    }
    schedule(&ExitButton::deleteAndstop, 1.0f);
    scaleAnim();
    GuiAll::afterLeaving();
}

void ExitButton::deleteAndstop(float) {
    unschedule(&ExitButton::deleteAndstop);
    if (WorldListener* game = WorldListener::get()) {
        game->stopAndDeleteAll();
    }
}
