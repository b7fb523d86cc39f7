/*
 * Puts together a moving menu backdrop of sky, clouds, water strips, a ship and palms. The
 * constructor adds the pieces from back to front and keeps the clouds, waters and ship at hand for
 * update, which hands each of them the same step. Entering the scene schedules the updates and
 * leaving it stops them.
 */
#include "menus/BackgroundMenu.h"

#include "base/Global.h"
#include "base/LogicStep.h"
#include "menus/CloudMenu.h"
#include "menus/MenuPicture.h"
#include "menus/OneWater.h"
#include "menus/ShipMenu.h"

BackgroundMenu::BackgroundMenu() {
    setAnchorPoint(engine::Vec2(0, 0));
    const float W = static_cast<float>(Global::_widthGame);
    const float H = static_cast<float>(Global::_heightGame);

    engine::Sprite* sky = MenuPicture::create("SkyMenu");
    sky->setPosition(0, H - sky->getContentSize().height);
    addChild(sky);

    struct Cloud {
        const char* name;
        float x, y;
    };
    // Places are given for a 480 by 320 layout and scaled to the game's size below: at 960 by 640
    // the first cloud goes to (40, 520).
    static const Cloud kClouds[] = {{"Sky_1", 20, 260},
                                    {"Sky_2", 150, 235},
                                    {"Sky_3", 250, 250},
                                    {"Sky_1", 380, 240},
                                    {"Sky_2", 450, 265}};
    for (const Cloud& c : kClouds) {
        auto* cloud =
            CloudMenu::create(c.name, static_cast<int>(c.x * W / 480), static_cast<int>(c.y * H / 320));
        addChild(cloud);
        clouds.push_back(cloud);
    }

    // Far strips scroll slower; the ship sails between the second and the third.
    auto addWater = [this](const char* name, float speed, float y) {
        auto* water = OneWater::create(name, speed, y);
        addChild(water);
        waters.push_back(water);
    };
    // The order of these calls is the order of depth, so a new strip must go in at its own place.
    addWater("Water_Menu_5", -10, 168);
    addWater("Water_Menu_4", -13, 160);
    ship = ShipMenu::create();
    ship->setPosition(Global::correctW(350), Global::correctH(149));
    addChild(ship);
    addWater("Water_Menu_3", -16, 142);
    addWater("Water_Menu_2", -19, 124);
    addWater("Water_Menu_1", -22, 106);

    addChild(MenuPicture::create("BaseMenuElements"));
    engine::Sprite* leftPalm = MenuPicture::create("MenuPalm");
    leftPalm->setPosition(0, Global::correctH(200));
    addChild(leftPalm);
    engine::Sprite* rightPalm = MenuPicture::create("MenuPalm");
    rightPalm->setFlipX(true);
    rightPalm->setPosition(W - rightPalm->getContentSize().width, Global::correctH(200));
    addChild(rightPalm);

    startAnim();
}

void BackgroundMenu::startAnim() {
    scheduleUpdate();
}

void BackgroundMenu::onEnter() {
    Sprite::onEnter();
    // onExit takes the schedule away, so coming back needs a new start; the constructor's call
    // alone would cover only the first showing.
    startAnim();
}

void BackgroundMenu::onExit() {
    unscheduleUpdate();
    Sprite::onExit();
}

void BackgroundMenu::update(float) {
    // The engine's frame time is ignored in favour of the shared logic step, read once so that all
    // pieces move by the same amount.
    const float step = LogicStep::current;
    for (CloudMenu* cloud : clouds) {
        cloud->update(step);
    }
    for (OneWater* water : waters) {
        water->update(step);
    }
    ship->update(step);
}
