#include "LevelPreviewArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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

constexpr double cell = 10;

// The ground exactly as the level shows it, at ten pixels a cell.
void drawGround(Picture& pic, const LevelSketch& level) {
    GroundLayout layout(level.closed);
    cairo_surface_flush(pic.surface());
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(pic.surface()));
    int stride = cairo_image_surface_get_stride(pic.surface()) / 4;
    for (int y = 0; y < pic.height(); ++y) {
        for (int x = 0; x < pic.width(); ++x) {
            double lx = (x + 0.5) / cell, ly = (pic.height() - y - 0.5) / cell;  // cells, y up
            int m = static_cast<int>(std::floor(lx + 0.5)) - 1;
            int n = static_cast<int>(std::floor(ly + 0.5)) - 1;
            double u = lx - (m + 0.5), v = (n + 1.5) - ly;
            std::array<int, 4> k = layout.corners(m, n);
            Rgb c = p::sand;
            if (k[0] + k[1] + k[2] + k[3] > 0) {
                Rgb t = GroundArt::sample(k, u, v, 32 / cell);
                c = Rgb(t.r * t.a + p::sand.r * (1 - t.a), t.g * t.a + p::sand.g * (1 - t.a),
                        t.b * t.a + p::sand.b * (1 - t.a));
            }
            auto byte = [](double t) {
                return static_cast<std::uint32_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
            };
            data[y * stride + x] = 0xff000000U | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
        }
    }
    cairo_surface_mark_dirty(pic.surface());
}

void drawMarker(Canvas& c, const LevelSketch::Marker& mk) {
    double x = (mk.x + 0.5) * cell;
    double y = (9 - mk.y + 0.5) * cell;
    Rgb group = p::group[static_cast<std::size_t>(std::clamp(mk.group - 1, 0, 3))];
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
    c.rect(0.75, 0.75, LevelPreviewArt::width - 1.5, LevelPreviewArt::height - 1.5);
    c.stroke(p::woodDark, 1.5);
    if (number > 0) {
        std::string label = std::to_string(number);
        double w = 8 + 7 * static_cast<double>(label.size());
        c.roundRect(3, 3, w, 15, 5);
        c.fillInk(p::woodDark.withAlpha(0.9), 1.0);
        c.text(label, 3 + w / 2, 10.5, 10, p::white, p::ink, 0);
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
            for (const LevelSketch::Marker& mk : level.markers) {
                drawMarker(c, mk);
            }
            drawFrame(c, i);
            continue;
        }
        // A level the file does not have yet: a plain card with its number.
        Canvas c(pic, book_.scale(), book_.font());
        c.rect(0, 0, width, height);
        c.fillVertical(0, p::sandLight, height, p::sand);
        c.rect(0, height * 0.72, width, height * 0.28);
        c.fillVertical(height * 0.72, p::shallow, height, p::deep);
        c.text(std::to_string(i), width / 2, height * 0.42, 38, p::woodDark, p::white, 5);
        c.text(std::to_string(i), width / 2, height * 0.42, 38, p::woodDark, p::white, 0);
        drawFrame(c, 0);
    }
    Picture& closed = book_.add("Level_No", width, height);
    Canvas c(closed, book_.scale(), book_.font());
    c.rect(0, 0, width, height);
    c.fillVertical(0, Rgb::hex(0x5d6b80), height, Rgb::hex(0x3b4556));
    c.roundRect(width / 2 - 14, height / 2 - 4, 28, 22, 4);
    c.fillInk(p::gold, 1.6);
    cairo_new_path(c.cr());
    cairo_arc(c.cr(), width / 2, height / 2 - 4, 9, M_PI, 2 * M_PI);
    c.stroke(p::ink, 6.5, true);
    c.stroke(p::ironLight, 3.5);
    c.circle(width / 2, height / 2 + 6, 2.5);
    c.fill(p::ink);
    c.rect(width / 2 - 1, height / 2 + 6, 2, 6);
    c.fill(p::ink);
    drawFrame(c, 0);
}

}  // namespace artgen
