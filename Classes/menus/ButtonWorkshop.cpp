#include "menus/ButtonWorkshop.h"

#include "base/Global.h"
#include "workshop/WorkshopListLayer.h"

ButtonWorkshop::ButtonWorkshop(float y) : ButtonMenuBase(y, "") {
    setPicture("button_workshop");
    // Across the menu from the treasures, clear of the sound button.
    centreOn(Global::correctW(392), y);
}

void ButtonWorkshop::actionGo() {
    if (getParent() != nullptr && getParent()->getParent() != nullptr) {
        getParent()->removeFromParentAndCleanup(true);
    }
    WorkshopListLayer::open();
}
