/*
 * Moves the ship sprite up and down at constant speed between height 0 and an upper limit,
 * starting from the position stored with its picture.
 */
#include "menus/ShipMenu.h"

#include "base/Global.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "menus/MenuPicture.h"

ShipMenu::ShipMenu() {
    setAnchorPoint(engine::Vec2(0, 0));
    ship = MenuPicture::create("ShipPirate_2");
    if (const OneTexture* picture = TextureManager::getInstance()->getOneTexture("ShipPirate_2")) {
        ship->setPosition(static_cast<float>(picture->posX), static_cast<float>(picture->posY));
    }
    addChild(ship);
    upperLimit = Global::correctH(7);
    bobSpeed = Global::correctH(5);
}

void ShipMenu::update(float dt) {
    ship->setPosition(ship->getPositionX(), ship->getPositionY() + bobSpeed * dt);
    // Testing the direction too keeps a ship still past the limit after turning from flipping
    // again each frame.
    if (bobSpeed > 0 && ship->getPositionY() > upperLimit) {
        bobSpeed = -bobSpeed;
    } else if (bobSpeed <= 0 && ship->getPositionY() < 0) {
        bobSpeed = -bobSpeed;
    }
}
