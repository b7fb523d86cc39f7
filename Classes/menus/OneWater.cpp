#include "menus/OneWater.h"

#include "base/Global.h"
#include "menus/MenuPicture.h"

OneWater::OneWater(const std::string& name, float designSpeed, float y) {
    setAnchorPoint(engine::Vec2(0, 0));
    const float W = static_cast<float>(Global::_widthGame);
    engine::Sprite* probe = MenuPicture::create(name);
    const float w = probe->getContentSize().width;
    wrapDistance = -w;

    float x = 0;
    // Neighbours overlap by one unit so no seam shows. A picture the atlas lacks has no width and
    // gives an empty strip instead of an endless loop.
    if (w >= 2) {
        while (x < W + w + 10) {
            engine::Sprite* copy = MenuPicture::create(name);
            copy->setPosition(x, 0);
            addChild(copy);
            x += w - 1;
        }
    }
    speed = Global::correctW(designSpeed);
    if (speed > 0) {
        speed = -speed;
    }
    // The copies stay sprites on the atlas, drawn with the rest of the menu in one call. Baked into
    // a render texture each strip would be one quad, but sampling several render targets in a frame
    // makes the driver (Mesa's llvmpipe) wait for each: the menu took three times as long.
    setPosition(0, y * static_cast<float>(Global::_heightGame) / 320.0f);
}

void OneWater::update(float dt) {
    float x = getPositionX() + speed * dt;
    if (x < wrapDistance) {
        x -= wrapDistance;
    }
    setPosition(x, getPositionY());
}
