#include "menus/ButtonWorkshop.h"

#include "base/Global.h"
#include "workshop/WorkshopListLayer.h"

ButtonWorkshop::ButtonWorkshop(float y) : ButtonMenuBase(y, "") {
    setPicture("button_workshop");
    // Beside PLAY on the menu's middle row, the other way into playing.
    centreOn(Global::correctW(96), y);
}

void ButtonWorkshop::actionGo() {
    if (getParent() != nullptr && getParent()->getParent() != nullptr) {
        getParent()->removeFromParentAndCleanup(true);
    }
    WorkshopListLayer::open();
}
