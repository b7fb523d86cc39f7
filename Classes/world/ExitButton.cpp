#include "world/ExitButton.h"

#include "world/GuiAll.h"
#include "world/WorldListener.h"

ExitButton::ExitButton() : ButtonTextBase(31, -293, "button_go", "MAP", 20) {
    // GO's white face in a leather red: leaving the level must not look like starting the run.
    setColor(engine::Color3B{196, 84, 58});
}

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
