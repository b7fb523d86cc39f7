#include "TreasureButton.h"

#include "Global.h"
#include "MainMenuPirate.h"

TreasureButton::TreasureButton(float y) : ButtonMenuBase(y, "") {
    setPicture("button_trea");
    centreOn(Global::correctW(170), y);
}

void TreasureButton::actionGo() {
    if (getParent() != nullptr && getParent()->getParent() != nullptr) {
        getParent()->removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadTreasure();
}
