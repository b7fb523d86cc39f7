/*
 * Moves a cloud left at constant speed and wraps it round.
 */
#include "menus/CloudMenu.h"

#include "base/Global.h"
#include "menus/MenuPicture.h"

CloudMenu::CloudMenu(const std::string& name, int x, int y)
    // The width over 320, not 480: clouds drift at 30 design units per second.
    : speed(-20.0f * static_cast<float>(Global::_widthGame) / 320.0f) {
    setAnchorPoint(engine::Vec2(0, 0));
    MenuPicture::show(this, name);
    setPosition(static_cast<float>(x), static_cast<float>(y));
}

void CloudMenu::update(float dt) {
    setPosition(getPositionX() + speed * dt, getPositionY());
    // Wraps only once the right edge is out of sight: a cloud 100 wide in a 480 area leaves below
    // x -110 and returns at 490.
    if (boundingBox().getMaxX() < -10) {
        setPosition(static_cast<float>(Global::_widthGame) + 10, getPositionY());
    }
}
