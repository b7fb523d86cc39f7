/*
 * Takes its own layer off the screen, then opens the level choice.
 */
#include "menus/ButtonMenuPlay.h"

#include "base/Global.h"
#include "menus/MainMenuPirate.h"

ButtonMenuPlay::ButtonMenuPlay(float y) : ButtonMenuBase(y, "") {
    setPicture("button_play");
    // Centred again, by the size of the new picture.
    centreOn(static_cast<float>(Global::_widthGame) / 2, y);
}

void ButtonMenuPlay::actionGo() {
    if (getParent() != nullptr && getParent()->getParent() != nullptr) {
        getParent()->removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadLevelSelect();
}
