/*
 * Computes four black bands around a centred game area once, in the constructor, and fills each as
 * a polygon on every draw. A later change of window size does not move them.
 */
#include "graphics/LimitingFrame.h"

#include "base/Global.h"
#include "engine/Director.h"
#include "engine/Renderer.h"

LimitingFrame::LimitingFrame() {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float W = static_cast<float>(Global::_widthGame);
    const float H = static_cast<float>(Global::_heightGame);
    // Margins are cut to whole units: a window 500 wide around a game 481 wide gives 9.5, so mx is
    // 9. The right band then starts at 490 and ends at 509, still covering the odd unit.
    const float mx = static_cast<float>(static_cast<int>((win.width - W) / 2));
    const float my = static_cast<float>(static_cast<int>((win.height - H) / 2));
    // Each band reaches 10 units past the window edge, which hides any rounding gap.
    bands[0] = engine::Rect(-10, -10, mx + 10, win.height + 20);
    bands[1] = engine::Rect(-10, -10, win.width + 20, my + 10);
    bands[2] = engine::Rect(-10, H + my, win.width + 20, my + 10);
    bands[3] = engine::Rect(W + mx, -10, mx + 10, win.height + 20);
    // The bands are measured from the window's corner; this shift puts the game area's corner on
    // the parent's origin.
    setPosition(-mx, -my);
}

void LimitingFrame::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int) {
    for (const engine::Rect& band : bands) {
        drawRect(renderer, transform, band);
    }
}

void LimitingFrame::drawRect(engine::Renderer& renderer, const engine::AffineTransform& transform,
                             const engine::Rect& r) {
    const engine::Vec2 corners[4] = {{r.getMinX(), r.getMinY()},
                                     {r.getMaxX(), r.getMinY()},
                                     {r.getMaxX(), r.getMaxY()},
                                     {r.getMinX(), r.getMaxY()}};
    renderer.drawSolidPolygon(corners, 4, transform, engine::Color4F{0, 0, 0, 1});
}
