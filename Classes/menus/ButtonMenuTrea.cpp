/*
 * Detaches the owner layer, if it is still attached, and then loads the main menu.
 */
#include "menus/ButtonMenuTrea.h"

#include "base/Global.h"
#include "engine/Layer.h"
#include "menus/MainMenuPirate.h"

ButtonMenuTrea::ButtonMenuTrea(int x, int y, engine::Layer* ownerLayer)
    : ButtonMenuBase(0, "Menu"), owner(ownerLayer) {
    // Replaces the base's centring: x and y give the lower left corner.
    setPosition(Global::correctW(static_cast<float>(x)), Global::correctH(static_cast<float>(y)));
    setScale(0.6f, 0.8f);
}

void ButtonMenuTrea::actionGo() {
    if (owner != nullptr && owner->getParent() != nullptr) {
        owner->removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadMainMenu();
}
