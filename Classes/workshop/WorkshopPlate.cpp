/*
 * Draws a rounded rectangle as up to three filled polygons, one over the other: the highlight, the
 * dark rim and the fill. The setters just store colours, which the next draw reads.
 */
#include "workshop/WorkshopPlate.h"

#include "base/Global.h"
#include "engine/Renderer.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The outline of a rounded rectangle, a few points to each corner.
std::vector<engine::Vec2> rounded(float x0, float y0, float x1, float y1, float r) {
    // The radius is kept between 0 and half the shorter side, so that the corners cannot overlap
    // on a small plate.
    r = std::max(0.0f, std::min(r, std::min(x1 - x0, y1 - y0) / 2));
    const float cx[4] = {x1 - r, x0 + r, x0 + r, x1 - r};
    const float cy[4] = {y1 - r, y1 - r, y0 + r, y0 + r};
    std::vector<engine::Vec2> points;
    const int steps = 4;
    for (int corner = 0; corner < 4; ++corner) {
        for (int i = 0; i <= steps; ++i) {
            // Corner 0 is the upper right and sweeps from 0 to 90 degrees, and each later corner
            // goes on a quarter turn further. That gives 4 * 5 = 20 points in order round the
            // outline.
            const float a = static_cast<float>(M_PI / 2 * corner + M_PI / 2 * i / steps);
            points.push_back({cx[corner] + r * std::cos(a), cy[corner] + r * std::sin(a)});
        }
    }
    return points;
}

engine::Color4F faded(engine::Color4F c, int opacity) {
    c.a *= static_cast<float>(opacity) / 255.0f;
    return c;
}

}  // namespace

WorkshopPlate* WorkshopPlate::create(const engine::Size& size, engine::Color4F fill) {
    auto* plate = engine::autoreleased(new WorkshopPlate());
    plate->setAnchorPoint(engine::Vec2(0, 0));
    plate->setContentSize(size);
    plate->fill = fill;
    return plate;
}

void WorkshopPlate::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float rim = std::max(1.0f, Global::correctH(1.2f));
    const float r = std::min(Global::correctH(6), h / 3);
    if (highlight.a > 0) {
        // The highlight is larger than the plate on every side and drawn first, so just its border
        // shows round an opaque plate. Adding g to the radius keeps the corners concentric.
        const float g = rim * 2.5f;
        const std::vector<engine::Vec2> glow = rounded(-g, -g, w + g, h + g, r + g);
        renderer.drawSolidPolygon(glow.data(), static_cast<int>(glow.size()), transform,
                                  faded(highlight, opacity));
    }
    // This polygon covers the whole plate, not the rim alone, so a translucent fill is tinted by
    // the dark colour beneath it.
    const std::vector<engine::Vec2> outer = rounded(0, 0, w, h, r);
    renderer.drawSolidPolygon(
        outer.data(), static_cast<int>(outer.size()), transform,
        faded(engine::Color4F{0.22f, 0.12f, 0.05f, std::min(1.0f, fill.a + 0.1f)}, opacity));
    const std::vector<engine::Vec2> inner = rounded(rim, rim, w - rim, h - rim, r - rim);
    renderer.drawSolidPolygon(inner.data(), static_cast<int>(inner.size()), transform, faded(fill, opacity));
}
