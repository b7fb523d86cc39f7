/*
 * Swaps the menu layer holding this button for the treasure screen.
 */
#include "menus/TreasureButton.h"

#include "base/Global.h"
#include "menus/MainMenuPirate.h"

TreasureButton::TreasureButton(float y) : ButtonMenuBase(y, "") {
    setPicture("button_trea");
    centreOn(Global::correctW(170), y);
}

void TreasureButton::actionGo() {
    // The whole parent layer goes, so the other buttons leave too.
    if (getParent() != nullptr && getParent()->getParent() != nullptr) {
        getParent()->removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadTreasure();
}
