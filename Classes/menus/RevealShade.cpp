/*
 * Covers the game area with one translucent rectangle, sized once at creation and drawn from that
 * content size.
 */
#include "menus/RevealShade.h"

#include "base/Global.h"
#include "engine/Renderer.h"

RevealShade* RevealShade::create() {
    auto* shade = engine::autoreleased(new RevealShade());
    shade->setAnchorPoint(engine::Vec2(0, 0));
    shade->setContentSize(
        engine::Size(static_cast<float>(Global::_widthGame), static_cast<float>(Global::_heightGame)));
    return shade;
}

void RevealShade::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const engine::Vec2 corners[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
    // Opacity scales the veil's 0.55 down to nothing: 255 gives 0.55, 51 gives 0.11.
    renderer.drawSolidPolygon(
        corners, 4, transform,
        engine::Color4F{0.05f, 0.03f, 0.02f, 0.55f * static_cast<float>(opacity) / 255.0f});
}
