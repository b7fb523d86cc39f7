/*
 * Paints a level as flat rectangles scaled to the node's size. The whole area is filled as sea,
 * open cells are laid over it as sand, and the objects come last so that the ground does not hide
 * them. The node holds its own copy of the level, so later changes to the source do not show in
 * it.
 */
#include "workshop/WorkshopSketch.h"

#include "engine/Renderer.h"

namespace {

using levels::ObjectKind;

engine::Color4F colourOf(ObjectKind kind) {
    switch (kind) {
        case ObjectKind::Start:
            return {0.85f, 0.15f, 0.15f, 1};
        case ObjectKind::Door:
        case ObjectKind::Goal:
            return {0.35f, 0.2f, 0.08f, 1};
        case ObjectKind::Key:
        case ObjectKind::Gold:
            return {1.0f, 0.82f, 0.1f, 1};
        case ObjectKind::Enemy:
        case ObjectKind::Skeleton:
            return {0.45f, 0.2f, 0.55f, 1};
        case ObjectKind::Hole:
            return {0.1f, 0.08f, 0.06f, 1};
        case ObjectKind::Gate:
        case ObjectKind::GateButton:
            return {0.2f, 0.55f, 0.85f, 1};
        case ObjectKind::Totem:
        case ObjectKind::TotemButton:
            return {0.1f, 0.65f, 0.55f, 1};
        // Kinds without a colour of their own, including ones added later, are drawn grey.
        default:
            return {0.55f, 0.55f, 0.55f, 1};
    }
}

void fill(engine::Renderer& r, const engine::AffineTransform& t, float x0, float y0, float x1, float y1,
          engine::Color4F c) {
    // The corners go round the rectangle in order; swapping two neighbours would make the outline
    // cross itself.
    const engine::Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    r.drawSolidPolygon(corners, 4, t, c);
}

}  // namespace

WorkshopSketch* WorkshopSketch::create(const levels::LevelSource& level, const engine::Size& size) {
    auto* sketch = engine::autoreleased(new WorkshopSketch());
    sketch->setAnchorPoint(engine::Vec2(0, 0));
    sketch->setContentSize(size);
    sketch->level = level;
    return sketch;
}

void WorkshopSketch::draw(engine::Renderer& renderer, const engine::AffineTransform& transform, int opacity) {
    // The node's opacity, 0 to 255, becomes a factor from 0 to 1 that goes into the alpha of each
    // rectangle.
    const float a = static_cast<float>(opacity) / 255.0f;
    const float cw = getContentSize().width / levels::kColumns;
    const float ch = getContentSize().height / levels::kRows;
    fill(renderer, transform, 0, 0, getContentSize().width, getContentSize().height,
         engine::Color4F{0.12f, 0.42f, 0.7f, a});
    for (int r = 0; r < levels::kRows; ++r) {
        for (int c = 0; c < levels::kColumns; ++c) {
            if (!level.closed[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)]) {
                // Row 0 is the top row of the level, but y grows upwards, so rows are counted from
                // the other end. With 8 rows, row 0 would start at 7 * ch and row 7 at 0.
                const float y0 = static_cast<float>(levels::kRows - 1 - r) * ch;
                fill(renderer, transform, static_cast<float>(c) * cw, y0, static_cast<float>(c + 1) * cw,
                     y0 + ch, engine::Color4F{0.96f, 0.86f, 0.6f, a});
            }
        }
    }
    for (const levels::LevelObject& o : level.objects) {
        engine::Color4F colour = colourOf(o.kind);
        colour.a *= a;
        const float x0 = static_cast<float>(o.column) * cw;
        const float y0 = static_cast<float>(levels::kRows - 1 - o.row) * ch;
        // The inset is taken from both sides: exits fill 1 - 2 * 0.05 = 90 percent of the cell's
        // width and other objects 56 percent. Objects in one cell are drawn in list order, the
        // later over the earlier.
        const float inset = o.kind == ObjectKind::Door || o.kind == ObjectKind::Goal ? 0.05f : 0.22f;
        fill(renderer, transform, x0 + cw * inset, y0 + ch * inset, x0 + cw * (1 - inset),
             y0 + ch * (1 - inset), colour);
    }
}
