#include "menus/OneWater.h"

#include "base/Global.h"
#include "engine/RenderTexture.h"
#include "menus/MenuPicture.h"

#include <vector>

OneWater::OneWater(const std::string& name, float designSpeed, float y) {
    setAnchorPoint(engine::Vec2(0, 0));
    const float W = static_cast<float>(Global::_widthGame);
    engine::Sprite* probe = MenuPicture::create(name);
    const float w = probe->getContentSize().width;
    const float h = probe->getContentSize().height;
    wrapDistance = -w;

    std::vector<engine::Sprite*> copies;
    float x = 0;
    // Neighbours overlap by one unit so no seam shows. A picture the atlas lacks has no width and
    // gives an empty strip instead of an endless loop.
    if (w >= 2) {
        while (x < W + w + 10) {
            engine::Sprite* copy = MenuPicture::create(name);
            copy->setPosition(x, 0);
            addChild(copy);
            copies.push_back(copy);
            x += w - 1;
        }
    }
    speed = Global::correctW(designSpeed);
    if (speed > 0) {
        speed = -speed;
    }

    if (Global::_useRenderTexture && !copies.empty()) {
        // One image instead of a row of sprites: the strip then costs a single quad per frame.
        engine::RenderTexture* baked =
            engine::RenderTexture::create(static_cast<int>(x), static_cast<int>(h));
        if (baked != nullptr) {
            baked->beginWithClear(engine::Color4F{0, 0, 0, 0});
            for (engine::Sprite* copy : copies) {
                baked->visitNode(copy);
            }
            baked->end();
            for (engine::Sprite* copy : copies) {
                removeChild(copy, true);
            }
            baked->setPosition(x / 2, h / 2);
            addChild(baked);
        }
    }
    setPosition(0, y * static_cast<float>(Global::_heightGame) / 320.0f);
}

void OneWater::update(float dt) {
    float x = getPositionX() + speed * dt;
    if (x < wrapDistance) {
        x -= wrapDistance;
    }
    setPosition(x, getPositionY());
}
