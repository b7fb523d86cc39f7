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
#include "GroupMark.h"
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
// Land not reached yet.
constexpr Rgb mist = Rgb::hex(0x9fb3a6);

// Markers and the frame are drawn in the units of a 10-pixel cell and scaled up to the preview's.
constexpr double sketchCell = 10;
constexpr double sketchScale = LevelPreviewArt::cell / sketchCell;

std::uint32_t opaque(const Rgb& c) {
    auto byte = [](double t) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(t, 0.0, 1.0) * 255));
    };
    return 0xff000000U | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The island a chapter makes on the map: its levels join as one land mass, and its coast runs a
// little inside the edges it shares with no level of its own chapter, so that between two chapters
// there is open sea. Distances are in preview pixels, y up.
class Island {
  public:
    Island(const std::vector<LevelSketch>& levels, std::size_t index)
        : levels_(levels), self_(levels[index]) {}

    // How far (x, y) of the preview lies inside the chapter's land: the distance to the nearest
    // place beyond it, rounded at outer corners and roughened by the same noise for every preview.
    double inland(double x, double y) const {
        const double w = LevelPreviewArt::width;
        const double h = LevelPreviewArt::height;
        // A soft minimum over the neighbours that are not the chapter's: outer corners come out round.
        double sum = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx != 0 || dy != 0) && !ownChapter(self_.worldX + dx, self_.worldY + dy)) {
                    const double ox = std::max({dx * w - x, x - (dx + 1) * w, 0.0});
                    const double oy = std::max({dy * h - y, y - (dy + 1) * h, 0.0});
                    sum += std::exp(-std::hypot(ox, oy) / cornerRound);
                }
            }
        }
        const double d = sum > 0 ? -cornerRound * std::log(sum) : 1e9;
        const double gx = self_.worldX * w + x;
        const double gy = self_.worldY * h + y;
        // The roughness fades out towards the chapter's edge, where the open sea must meet the map's
        // own sea without a seam.
        const double rough = noise(gx / 37, gy / 37) + 0.5 * noise(gx / 13 + 71, gy / 13 + 29) - 0.75;
        return d + coastRoughness * rough * smooth(d, 0, 2 * coastRoughness);
    }

    // The colour of the chapter's ground where the level has none of its own: land, beach, shallows
    // and the open sea of the map.
    Rgb ground(double x, double y) const {
        const double e = inland(x, y);
        const double gx = self_.worldX * LevelPreviewArt::width + x;
        const double gy = self_.worldY * LevelPreviewArt::height + y;
        const Rgb land =
            palette::leaf.mix(palette::leafDark, std::clamp(noise(gx / 11, gy / 11) * 1.4 - 0.2, 0.0, 1.0));
        const Rgb sea =
            mapSea.mix(palette::shallow, std::pow(std::clamp((e - 3) / (beachEdge - 3), 0.0, 1.0), 1.6))
                .mix(palette::shallowLight, smooth(e, beachEdge - 3, beachEdge) * 0.7);
        const Rgb shore = sea.mix(palette::sandLight, smooth(e, beachEdge - 0.6, beachEdge + 0.6));
        return shore.mix(land, smooth(e, landEdge - 0.6, landEdge + 0.6));
    }

    // Inland at least as far as the beach: the land a closed level shows in mist.
    double landShare(double x, double y) const {
        return smooth(inland(x, y), landEdge - 0.6, landEdge + 0.6);
    }

  private:
    static constexpr double cornerRound = 10;
    static constexpr double coastRoughness = 9;
    static constexpr double beachEdge = 19;
    static constexpr double landEdge = 24;

    static double smooth(double v, double a, double b) {
        const double t = std::clamp((v - a) / (b - a), 0.0, 1.0);
        return t * t * (3 - 2 * t);
    }
    // Smooth value noise from 0 to 1 on the world's plane, the same wherever a preview samples it.
    static double lattice(long x, long y) {
        auto h = static_cast<std::uint32_t>(x * 374761393L + y * 668265263L);
        h = (h ^ (h >> 13)) * 1274126177U;
        return static_cast<double>((h ^ (h >> 16)) & 0xffff) / 65535.0;
    }
    static double noise(double x, double y) {
        const double fx = std::floor(x);
        const double fy = std::floor(y);
        const auto ix = static_cast<long>(fx);
        const auto iy = static_cast<long>(fy);
        const double u = smooth(x - fx, 0, 1);
        const double v = smooth(y - fy, 0, 1);
        const double bottom = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * u;
        const double top = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * u;
        return bottom + (top - bottom) * v;
    }
    bool ownChapter(int x, int y) const {
        for (const LevelSketch& l : levels_) {
            if (l.worldX == x && l.worldY == y) {
                return l.chapter == self_.chapter;
            }
        }
        return false;
    }

    const std::vector<LevelSketch>& levels_;
    const LevelSketch& self_;
};

// Every pixel of the preview from the corner rings of the vertex tile it lies in, as the level
// draws its ground: `colour` gets the corners, the point in the tile, the size of a pixel in design
// units and the pixel's place in the preview (y up).
void drawPixels(
    Picture& pic, const LevelSketch& level,
    const std::function<Rgb(const std::array<int, 4>&, double, double, double, double, double)>& colour) {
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
            data[y * stride + x] =
                opaque(colour(layout.corners(m, n), u, v, 32 / cell, x + 0.5, pic.height() - y - 0.5));
        }
    }
    cairo_surface_mark_dirty(pic.surface());
}

// The level's sand and its rocky shore as the level shows them, on the chapter's island: where the
// level has water, the preview has the island's land, or its coast near the chapter's edge.
void drawGround(Picture& pic, const LevelSketch& level, const Island& island) {
    drawPixels(pic, level,
               [&island](const std::array<int, 4>& k, double u, double v, double pixel, double x, double y) {
                   if (k[0] + k[1] + k[2] + k[3] == 0) {
                       return p::sand;
                   }
                   const Rgb t = GroundArt::sample(k, u, v, pixel);
                   const Rgb own(t.r * t.a + p::sand.r * (1 - t.a), t.g * t.a + p::sand.g * (1 - t.a),
                                 t.b * t.a + p::sand.b * (1 - t.a));
                   // The level's own ground ends where its water begins, a pixel inside the surf.
                   const double water = GroundArt::ringDistance(k, u, v, 2);
                   const double mine = std::clamp(-0.5 - water / pixel, 0.0, 1.0);
                   return island.ground(x, y).mix(own, mine);
               });
}

// A level not reached yet: its part of the island in mist, the way through it a faint lighter
// trace, so that the map shows where the world goes on without showing the level.
void drawClosedGround(Picture& pic, const LevelSketch& level, const Island& island) {
    drawPixels(pic, level,
               [&island](const std::array<int, 4>& k, double u, double v, double pixel, double x, double y) {
                   const double water = GroundArt::ringDistance(k, u, v, 2);
                   const double way = std::clamp(0.5 - water / pixel, 0.0, 1.0);
                   const Rgb ground = island.ground(x, y);
                   const Rgb misty = ground.mix(mist, 0.8 * island.landShare(x, y));
                   return misty.mix(mist.lighter(0.35), 0.3 * way * island.landShare(x, y));
               });
}

void drawMarker(Canvas& c, const LevelSketch::Marker& mk) {
    double x = (mk.x + 0.5) * sketchCell;
    double y = (9 - mk.y + 0.5) * sketchCell;
    using K = LevelSketch::Kind;
    const bool totem = mk.kind == K::Totem || mk.kind == K::TotemButton;
    const Rgb group = (totem ? GroupMark::ofTotem(mk.group) : GroupMark::ofGate(mk.group)).colour();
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

// The level's number in its corner; the pictures themselves meet without a frame, as one land.
void drawNumber(Canvas& c, int number) {
    if (number > 0) {
        // Large for the picture, so that it still reads when the map shows a preview about 90 pixels
        // wide on the smallest screen.
        std::string label = std::to_string(number);
        double badge = 10 + 10.5 * static_cast<double>(label.size());
        c.roundRect(2, 2, badge, 21, 7);
        c.fillInk(p::woodDark.withAlpha(0.92), 1.2);
        c.text(label, 2 + badge / 2, 12.5, 16, p::white, p::ink, 0);
    }
}

}  // namespace

void LevelPreviewArt::draw() {
    for (int i = 1; i <= levelCount; ++i) {
        Picture& pic = book_.add("Level_" + std::to_string(i), width, height);
        if (static_cast<std::size_t>(i) <= levels_.size()) {
            const LevelSketch& level = levels_[static_cast<std::size_t>(i - 1)];
            const Island island(levels_, static_cast<std::size_t>(i - 1));
            drawGround(pic, level, island);
            Canvas c(pic, book_.scale(), book_.font());
            c.scaleBy(sketchScale, sketchScale);
            for (const LevelSketch::Marker& mk : level.markers) {
                drawMarker(c, mk);
            }
            drawNumber(c, i);
            drawClosedGround(book_.add("LevelClosed_" + std::to_string(i), width, height), level, island);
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
        c.rect(0.75, 0.75, width - 1.5, height - 1.5);
        c.stroke(p::woodDark, 1.5);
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
