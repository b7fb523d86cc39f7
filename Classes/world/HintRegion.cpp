#include "world/HintRegion.h"

#include "engine/Renderer.h"

#include <algorithm>

HintRegion* HintRegion::create() {
    auto* region = engine::autoreleased(new HintRegion());
    region->setAnchorPoint(engine::Vec2(0, 0));
    return region;
}

namespace {
void fill(engine::Renderer& renderer, const engine::AffineTransform& transform, float x0, float y0, float x1,
          float y1, engine::Color4F color) {
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    renderer.drawSolidPolygon(corners, 4, transform, color);
}
}  // namespace

void HintRegion::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    const float w = getContentSize().width;
    const float h = getContentSize().height;
    const float a = static_cast<float>(opacity) / 255.0f;
    // Warm gold, light enough that the ground and what lies on it still read through.
    fill(renderer, transform, 0, 0, w, h, engine::Color4F{1.0f, 0.86f, 0.35f, 0.28f * a});
    // A frame of a sixteenth of a cell, in dark rope brown outside and gold inside, so it stands out
    // on sand and on water alike.
    const float t = std::max(2.0f, std::min(w, h) / 48.0f);
    const engine::Color4F dark{0.25f, 0.13f, 0.03f, 0.9f * a};
    const engine::Color4F light{1.0f, 0.9f, 0.4f, 0.95f * a};
    fill(renderer, transform, 0, 0, w, t, dark);
    fill(renderer, transform, 0, h - t, w, h, dark);
    fill(renderer, transform, 0, t, t, h - t, dark);
    fill(renderer, transform, w - t, t, w, h - t, dark);
    fill(renderer, transform, t, t, w - t, 2 * t, light);
    fill(renderer, transform, t, h - 2 * t, w - t, h - t, light);
    fill(renderer, transform, t, 2 * t, 2 * t, h - 2 * t, light);
    fill(renderer, transform, w - 2 * t, 2 * t, w - t, h - 2 * t, light);
}
