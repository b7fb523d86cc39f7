#include "LevelPreviewArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

#include "AnimatedItemArt.h"
#include "Canvas.h"
#include "GroundArt.h"
#include "GroundLayout.h"
#include "ItemArt.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

// The open sea of the map: the deep water's waves of the previews, on average (deep 13 % of the way
// to deepDark), in whole bytes so that every picture of it comes out the same.
constexpr Rgb mapSea = Rgb::hex(0x1e61b3);

// Markers and the frame are drawn in the units of a 10-pixel cell and scaled up to the preview's.
constexpr double sketchCell = 10;
constexpr double sketchScale = LevelPreviewArt::cell / sketchCell;

std::uint32_t opaque(const Rgb& c) {
    auto byte = [](double t) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
    };
    return 0xff000000U | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Every pixel of the preview from the corner rings of the vertex tile it lies in, as the level
// draws its ground: `colour` gets the corners, the point in the tile and the size of a pixel in
// design units.
void drawPixels(Picture& pic, const LevelSketch& level,
                const std::function<Rgb(const std::array<int, 4>&, double, double, double)>& colour) {
    GroundLayout layout(level.closed);
    const double cell = LevelPreviewArt::cell;
    cairo_surface_flush(pic.surface());
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pic.surface()));
    int stride = cairo_image_surface_get_stride(pic.surface()) / 4;
    for (int y = 0; y < pic.height(); ++y) {
        for (int x = 0; x < pic.width(); ++x) {
            double lx = (x + 0.5) / cell, ly = (pic.height() - y - 0.5) / cell;  // cells, y up
            int m = static_cast<int>(std::floor(lx + 0.5)) - 1;
            int n = static_cast<int>(std::floor(ly + 0.5)) - 1;
            double u = lx - (m + 0.5), v = (n + 1.5) - ly;
            data[y * stride + x] = opaque(colour(layout.corners(m, n), u, v, 32 / cell));
        }
    }
    cairo_surface_mark_dirty(pic.surface());
}

// The ground exactly as the level shows it.
void drawGround(Picture& pic, const LevelSketch& level) {
    drawPixels(pic, level, [](const std::array<int, 4>& k, double u, double v, double pixel) {
        if (k[0] + k[1] + k[2] + k[3] == 0) {
            return p::sand;
        }
        Rgb t = GroundArt::sample(k, u, v, pixel);
        return Rgb(t.r * t.a + p::sand.r * (1 - t.a), t.g * t.a + p::sand.g * (1 - t.a),
                   t.b * t.a + p::sand.b * (1 - t.a));
    });
}

// A level not reached yet: open sea, the island a faint shadow under it and its shore a faint line,
// so that the map shows where the way goes on without showing the level.
void drawClosedGround(Picture& pic, const LevelSketch& level) {
    drawPixels(pic, level, [](const std::array<int, 4>& k, double u, double v, double pixel) {
        // Water begins at ring 2, past the rocky shore.
        const double water = GroundArt::ringDistance(k, u, v, 2);
        const double land = std::clamp(0.5 - water / pixel, 0.0, 1.0);
        const double shore = std::clamp(1.1 - std::abs(water) / pixel, 0.0, 1.0);
        return mapSea.mix(p::shallowLight, 0.16 * land).mix(p::shallowLight, 0.42 * shore);
    });
}

void drawMarker(Canvas& c, const LevelSketch::Marker& mk) {
    double x = (mk.x + 0.5) * sketchCell;
    double y = (9 - mk.y + 0.5) * sketchCell;
    Rgb group = p::group[static_cast<std::size_t>(std::clamp(mk.group - 1, 0, 5))];
    using K = LevelSketch::Kind;
    switch (mk.kind) {
        case K::Start:
            c.circle(x, y, 3.6);
            c.fillInk(p::red, 0.9);
            c.circle(x, y + 0.8, 2);
            c.fill(p::skin);
            break;
        case K::Door:
            c.roundRect(x - 4, y - 4.5, 8, 9, 3);
            c.fillInk(p::wood, 0.9);
            break;
        case K::Goal:
            c.line(x - 3.5, y - 3.5, x + 3.5, y + 3.5, p::red, 2.2);
            c.line(x + 3.5, y - 3.5, x - 3.5, y + 3.5, p::red, 2.2);
            break;
        case K::Key:
            c.circle(x - 1, y, 2.2);
            c.fillInk(p::gold, 0.8);
            c.line(x + 0.5, y, x + 4, y, p::goldDark, 1.4);
            break;
        case K::Gold:
            ItemArt::drawCoin(c, x, y, 3);
            break;
        case K::Saber:
            c.line(x - 3, y + 3, x + 3, y - 3, p::ironLight, 1.6);
            c.line(x - 3.5, y + 1.5, x - 1.5, y + 3.5, p::gold, 1.4);
            break;
        case K::Skeleton:
            c.circle(x, y, 3.2);
            c.fillInk(p::bone, 0.8);
            break;
        case K::Hole:
            c.ellipse(x, y, 4, 3);
            c.fillInk(Rgb::hex(0x2a1c12), 0.8);
            break;
        case K::Column:
            c.circle(x, y, 3.2);
            c.fillInk(p::woodLight, 0.8);
            break;
        case K::Gate:
            c.rect(x - 4.5, y - 1.8, 9, 3.6);
            c.fillInk(group, 0.8);
            break;
        case K::GateButton:
        case K::TotemButton:
            c.roundRect(x - 2.8, y - 2.8, 5.6, 5.6, mk.kind == K::GateButton ? 2.8 : 1);
            c.fillInk(group, 0.8);
            break;
        case K::Enemy:
            c.circle(x, y, 3.6);
            c.fillInk(p::purple, 0.9);
            c.rect(x - 3.5, y - 3.8, 7, 2);
            c.fill(p::black);
            break;
        case K::Totem:
            c.rect(x - 2.5, y - 4.5, 5, 9);
            c.fillInk(p::wood, 0.8);
            c.rect(x - 2.5, y - 0.8, 5, 1.6);
            c.fill(group);
            break;
        case K::ArrowCell:
            c.circle(x, y, 3.5);
            c.fill(p::white.withAlpha(0.8));
            break;
    }
}

void drawFrame(Canvas& c, int number) {
    const double w = LevelPreviewArt::width / sketchScale;
    const double h = LevelPreviewArt::height / sketchScale;
    c.rect(0.75, 0.75, w - 1.5, h - 1.5);
    c.stroke(p::woodDark, 1.5);
    if (number > 0) {
        std::string label = std::to_string(number);
        double badge = 8 + 7 * static_cast<double>(label.size());
        c.roundRect(3, 3, badge, 15, 5);
        c.fillInk(p::woodDark.withAlpha(0.9), 1.0);
        c.text(label, 3 + badge / 2, 10.5, 10, p::white, p::ink, 0);
    }
}

}  // namespace

void LevelPreviewArt::draw() {
    for (int i = 1; i <= levelCount; ++i) {
        Picture& pic = book_.add("Level_" + std::to_string(i), width, height);
        if (static_cast<std::size_t>(i) <= levels_.size()) {
            const LevelSketch& level = levels_[static_cast<std::size_t>(i - 1)];
            drawGround(pic, level);
            Canvas c(pic, book_.scale(), book_.font());
            c.scaleBy(sketchScale, sketchScale);
            for (const LevelSketch::Marker& mk : level.markers) {
                drawMarker(c, mk);
            }
            drawFrame(c, i);
            drawClosedGround(book_.add("LevelClosed_" + std::to_string(i), width, height), level);
            continue;
        }
        // A level the file does not have yet: a plain card with its number.
        Canvas c(pic, book_.scale(), book_.font());
        c.rect(0, 0, width, height);
        c.fillVertical(0, p::sandLight, height, p::sand);
        c.rect(0, height * 0.72, width, height * 0.28);
        c.fillVertical(height * 0.72, p::shallow, height, p::deep);
        c.text(std::to_string(i), width / 2, height * 0.42, 60, p::woodDark, p::white, 8);
        c.text(std::to_string(i), width / 2, height * 0.42, 60, p::woodDark, p::white, 0);
        c.scaleBy(sketchScale, sketchScale);
        drawFrame(c, 0);
    }
    // Plain sea: a closed level whose island is not known, and the sea between the islands.
    struct Sea {
        const char* name;
        double w, h;
    };
    for (const Sea& sea : {Sea{"Level_No", width, height}, Sea{"LevelMapSea", 16, 16}}) {
        Canvas c(book_.add(sea.name, sea.w, sea.h), book_.scale(), book_.font());
        c.rect(0, 0, sea.w, sea.h);
        c.fill(mapSea);
    }
    {
        // The way on: a door not walked through yet. A gold disc with an arrow pointing off the
        // right edge, on a glow; the map turns it to the door's edge.
        const double m = doorMarkSize;
        Canvas c(book_.add("LevelDoorMark", m, m), book_.scale(), book_.font());
        c.circle(m / 2, m / 2, m / 2 - 0.5);
        c.fillRadial(m / 2, m / 2, m / 2, p::goldLight.withAlpha(0.95), p::gold.withAlpha(0));
        c.circle(m / 2, m / 2, m * 0.29);
        c.fillInk(p::gold, 2);
        c.polygon({{m * 0.36, m * 0.34},
                   {m * 0.52, m * 0.34},
                   {m * 0.68, m * 0.5},
                   {m * 0.52, m * 0.66},
                   {m * 0.36, m * 0.66},
                   {m * 0.50, m * 0.5}});
        c.fillInk(p::white, 1.6);
    }
    for (int id = 0; id < 8; ++id) {
        Picture& pic = book_.add("LevelTreasure_" + std::to_string(id), treasureSize, treasureSize);
        Canvas c(pic, book_.scale(), book_.font());
        // A glow behind it, so that it stands out on any ground.
        c.circle(treasureSize / 2, treasureSize / 2, treasureSize / 2 - 1);
        c.fillRadial(treasureSize / 2, treasureSize / 2, treasureSize / 2, p::white.withAlpha(0.85),
                     p::white.withAlpha(0));
        c.scaleBy(treasureSize / 48, treasureSize / 48);
        AnimatedItemArt::drawTreasure(c, id);
    }
}

}  // namespace artgen
