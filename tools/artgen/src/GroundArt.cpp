/*
 * Paints the ground pictures: the sand and the vertex tiles pixel by pixel, the boulders and
 * ripples as vector shapes. For a vertex tile, fillPixels asks sample for the colour at each pixel
 * centre; sample takes the textures of the lowest and highest corner levels and joins them by the
 * signed distance from ringDistance. The rock and water textures have a period of one cell, which
 * lets neighbouring tiles join. composeSample looks finished pictures up by name, so draw must
 * have filled the book first.
 */
#include "GroundArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "Canvas.h"
#include "GroundLayout.h"
#include "LevelSketch.h"
#include "Palette.h"
#include "PictureBook.h"

namespace artgen {

namespace {

constexpr double cellDesign = 32;
constexpr double twoPi = 2 * M_PI;

// Rises from 0 to 1 with zero slope at both ends. In ringDistance this makes a boundary cross a
// tile edge at a right angle, so the two halves meet without a kink.
double smooth(double t) {
    return t * t * (3 - 2 * t);
}
double smoothDerivative(double t) {
    return 6 * t * (1 - t);
}
double clamp01(double t) {
    return std::clamp(t, 0.0, 1.0);
}
double frac(double t) {
    return t - std::floor(t);
}

// Unsigned arithmetic wraps by definition, so the same input gives the same bits on each machine
// and the art is reproducible.
std::uint32_t hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

// Keeps 24 bits and divides by 2^24, so the result can be 0 but stays below 1. Different seeds
// give independent-looking values for the same pair.
double hash01(int a, int b, int seed) {
    return (hash(static_cast<std::uint32_t>(a) * 73856093U ^ static_cast<std::uint32_t>(b) * 19349663U ^
                 static_cast<std::uint32_t>(seed) * 83492791U) &
            0xffffff) /
           16777216.0;
}

// Cobbles that repeat once per cell: a 3 x 3 lattice of jittered centres, wrapped.
Rgb rockAt(double u, double v) {
    constexpr int n = 3;
    double x = frac(u) * n;
    double y = frac(v) * n;
    double f1 = 9, f2 = 9;
    double nx = 0, ny = 0;
    int id = 0;
    // The lattice is walked one step beyond each side so that cobbles across the border count too.
    // Wrapping the index gives the copy at gx = -1 the same jitter as the centre at gx = 2, which
    // is what makes the pattern repeat.
    for (int gy = -1; gy <= n; ++gy) {
        for (int gx = -1; gx <= n; ++gx) {
            int wx = (gx + n) % n;
            int wy = (gy + n) % n;
            double px = gx + 0.2 + 0.6 * hash01(wx, wy, 1);
            double py = gy + 0.2 + 0.6 * hash01(wx, wy, 2);
            double d = std::hypot(x - px, y - py);
            // Keeps the nearest and second nearest centres; the old nearest becomes second when a
            // closer one turns up.
            if (d < f1) {
                f2 = f1;
                f1 = d;
                nx = x - px;
                ny = y - py;
                id = wx + wy * n;
            } else if (d < f2) {
                f2 = d;
            }
        }
    }
    double tone = hash01(id, 7, 3);
    Rgb c = palette::rock.mix(palette::rockLight, 0.15 + 0.3 * tone);
    // Light from the top left on each cobble, a dark crack between them.
    double light = std::clamp(-(nx + ny) * 0.9, -0.6, 0.6);
    c = light > 0 ? c.lighter(light * 0.45) : c.darker(-light * 0.35);
    // The two distances are equal on the border between cobbles, and the crack fades out where
    // they differ by 0.12. A difference of 0.06 gives 0.5, hence a 0.425 share of the dark colour.
    double crack = clamp01((f2 - f1) / 0.12);
    return c.mix(palette::rockDark, (1 - crack) * 0.85);
}

// Whole-number multiples of u and v inside the sines keep the pattern periodic. The sixth power
// leaves thin bright lines: a * b = 1 gives 1, while a * b = 0 gives about 0.002.
Rgb shallowAt(double u, double v) {
    double a = std::sin(twoPi * (2 * u + 0.35 * std::sin(twoPi * v)));
    double b = std::sin(twoPi * (2 * v + 0.35 * std::sin(twoPi * u)));
    double caustic = std::pow(clamp01((a * b + 0.55) / 1.55), 6);
    return palette::shallow.mix(palette::shallowLight, caustic * 0.8);
}

// Positive w darkens the water; the lighter streaks start below -0.8 and reach a share of 0.4 at w
// = -1.
Rgb deepAt(double u, double v) {
    double w = std::sin(twoPi * (u + 2 * v + 0.2 * std::sin(twoPi * 2 * u)));
    return palette::deep.mix(palette::deepDark, clamp01(w) * 0.45)
        .mix(palette::deep.lighter(0.2), clamp01(-w - 0.8) * 2);
}

// Level 0 is transparent, so the separate sand picture shows through.
Rgb terrainAt(int level, double u, double v) {
    switch (level) {
        case 1:
            return rockAt(u, v);
        case 2:
            return shallowAt(u, v);
        case 3:
            return deepAt(u, v);
        default:
            return Rgb(0, 0, 0, 0);
    }
}

// a over b, straight alpha.
Rgb over(const Rgb& a, const Rgb& b) {
    // Two half-transparent layers give 0.5 + 0.5 * 0.5 = 0.75. Colours are divided by this sum to
    // return to straight alpha, hence the early exit at zero.
    double alpha = a.a + b.a * (1 - a.a);
    if (alpha <= 0) {
        return Rgb(0, 0, 0, 0);
    }
    auto mixc = [&](double ca, double cb) { return (ca * a.a + cb * b.a * (1 - a.a)) / alpha; };
    return Rgb(mixc(a.r, b.r), mixc(a.g, b.g), mixc(a.b, b.b), alpha);
}

// Cairo's ARGB32 stores colour already multiplied by alpha, with alpha in the top byte of a native
// 32-bit word. White at alpha 0.5 becomes 128 in all four bytes.
std::uint32_t premultiplied(const Rgb& c) {
    auto byte = [](double t) { return static_cast<std::uint32_t>(std::lround(clamp01(t) * 255)); };
    std::uint32_t a = byte(c.a);
    return a << 24 | byte(c.r * c.a) << 16 | byte(c.g * c.a) << 8 | byte(c.b * c.a);
}

// Cairo requires a flush before its pixels are touched directly and mark_dirty afterwards. The
// stride comes in bytes and is divided by 4 to step in pixels; rows may be padded, so the width
// can't replace it.
void fillPixels(Picture& p, const std::function<Rgb(double, double)>& colour) {
    cairo_surface_flush(p.surface());
    auto* data = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(p.surface()));
    int stride = cairo_image_surface_get_stride(p.surface()) / 4;
    for (int y = 0; y < p.height(); ++y) {
        for (int x = 0; x < p.width(); ++x) {
            data[y * stride + x] = premultiplied(colour((x + 0.5) / p.width(), (y + 0.5) / p.height()));
        }
    }
    cairo_surface_mark_dirty(p.surface());
}

// Corners may differ by one level at most, so a tile holds a single kind of boundary. All zeros is
// left out because that tile would be fully transparent. Of the 256 combinations, 45 pass.
bool validCombination(const std::array<int, 4>& k) {
    int lo = *std::min_element(k.begin(), k.end());
    int hi = *std::max_element(k.begin(), k.end());
    return hi - lo <= 1 && hi > 0;
}

}  // namespace

std::string GroundArt::tileName(const std::array<int, 4>& k) {
    return "TileNew_" + std::to_string(k[0]) + "_" + std::to_string(k[1]) + "_" + std::to_string(k[2]) + "_" +
           std::to_string(k[3]);
}

double GroundArt::ringDistance(const std::array<int, 4>& k, double u, double v, int ring) {
    // Reduces each corner to 1 at or beyond the ring and 0 below it; the blend of these four
    // values is then cut near one half.
    auto ind = [&](int i) { return k[static_cast<std::size_t>(i)] >= ring ? 1.0 : 0.0; };
    const double all = ind(0) + ind(1) + ind(2) + ind(3);
    if (all == 0 || all == 4) {
        return all == 4 ? cellDesign : -cellDesign;
    }
    double su = smooth(u), sv = smooth(v);
    // Corners run clockwise from the top left, so the bottom edge goes from corner 3 on the left
    // to corner 2 on the right.
    double top = ind(0) + (ind(1) - ind(0)) * su;
    double bottom = ind(3) + (ind(2) - ind(3)) * su;
    double f = top + (bottom - top) * sv;
    double fu = ((ind(1) - ind(0)) * (1 - sv) + (ind(2) - ind(3)) * sv) * smoothDerivative(u);
    double fv = (bottom - top) * smoothDerivative(v);
    // Dividing the height above the threshold by the slope estimates the distance in design units.
    // For corners 0, 1, 1, 0 and ring 1 at the centre, f is 0.5 and the slope 1.5 / 32, giving
    // about 0.43. The floor prevents division by zero where the slope vanishes: at the centre of
    // 1, 0, 1, 0 the result is 0.02 / 0.0001 = 200, firmly on the higher side.
    double gradient = std::max(std::hypot(fu, fv) / cellDesign, 1e-4);
    // The threshold sits a hair below one half so that diagonal corners of the higher ring join.
    return (f - 0.48) / gradient;
}

// Looks at the lowest and highest corner only, so the corners must satisfy validCombination; a
// level in between would be lost.
Rgb GroundArt::sample(const std::array<int, 4>& k, double u, double v, double pixel) {
    int lo = *std::min_element(k.begin(), k.end());
    int hi = *std::max_element(k.begin(), k.end());
    if (lo == hi) {
        return terrainAt(lo, u, v);
    }
    double d = ringDistance(k, u, v, hi);
    // Coverage climbs from 0 to 1 across one pixel centred on the given edge, which smooths the
    // line. A positive edge lies inside the higher ring, a negative one in the lower.
    auto cover = [&](double edge) { return clamp01(0.5 + (d - edge) / pixel); };
    Rgb low = terrainAt(lo, u, v);
    Rgb high = terrainAt(hi, u, v);
    if (hi == 1) {
        // Rock rising out of the sand: an outline, and a soft shadow on the sand around it.
        Rgb shade = palette::shadow.withAlpha(0.3 * clamp01(1 + d / 2.5));
        // Ink fills the first 1.2 units inside the boundary. The shadow beneath fades to nothing
        // 2.5 units outside it.
        Rgb rock = high.mix(palette::ink, 1 - cover(1.2));
        return over(rock.withAlpha(cover(0)), shade);
    }
    if (hi == 2) {
        // The shore rock meets shallow water: outline on the rock, surf on the water.
        double wave = 0.6 + 0.5 * std::sin(twoPi * (2 * u + 3 * v));
        Rgb rockSide = low.mix(palette::ink, cover(-1.1));
        // With wave between 0.1 and 1.1, the surf is 1.4 to 2.4 units wide. Whole multiples of u
        // and v keep its width continuous from tile to tile.
        Rgb waterSide = high.mix(palette::white, 0.9 * (1 - cover(1.3 + wave)));
        return rockSide.mix(waterSide, cover(0));
    }
    // Shallow turns into deep gradually, from 3 units before the boundary to 3 units after it.
    double t = clamp01(0.5 + d / 6);
    return low.mix(high, smooth(t));
}

void GroundArt::draw() {
    drawSand();
    drawVertexTiles();
    drawOverlays();
}

void GroundArt::drawSand() {
    Picture& p = book_.add("map_1_mc", 13 * cellDesign, 10 * cellDesign);
    book_.place(p, 0, -10 * cellDesign);
    double cols = 13, rows = 10;
    fillPixels(p, [&](double u, double v) {
        double x = u * cols, y = v * rows;
        // Gentle dunes and grains; the whole picture is one piece, so nothing has to repeat.
        double dune =
            std::sin(twoPi * (x * 0.31 + 0.4 * std::sin(y * 0.9))) * std::sin(twoPi * y * 0.23 + x * 0.7);
        Rgb c = palette::sand.mix(palette::sandLight, clamp01(dune) * 0.55)
                    .mix(palette::sandDark, clamp01(-dune - 0.4) * 0.5);
        // Grains: one small round speck in some of the squares of a fine lattice.
        double gxf = x * 7, gyf = y * 7;
        // Coordinates are not negative here, so the cast rounds down to the square's index.
        int gx = static_cast<int>(gxf), gy = static_cast<int>(gyf);
        double kind = hash01(gx, gy, 11);
        // About 45 % of the squares get a dark speck and 12 % a white one. Centres keep 0.25 from
        // the square's sides and radii stay below 0.13, so a speck can't spill over and looking at
        // one square per pixel is enough.
        if (kind > 0.55 || kind < 0.12) {
            double cx = gx + 0.25 + 0.5 * hash01(gx, gy, 12), cy = gy + 0.25 + 0.5 * hash01(gx, gy, 13);
            double r = 0.07 + 0.06 * hash01(gx, gy, 14);
            double dist = std::hypot(gxf - cx, gyf - cy);
            double pixelInGrains = 7.0 / (cellDesign * book_.scale());
            double cover = clamp01((r - dist) / pixelInGrains + 0.5);
            c = c.mix(kind < 0.12 ? palette::white : palette::sandDark.darker(0.05), cover * 0.7);
        }
        return c;
    });
}

void GroundArt::drawVertexTiles() {
    for (int i = 0; i < 256; ++i) {
        // Two bits per corner, top left highest: i = 20 is 00 01 01 00, which gives 0, 1, 1, 0.
        std::array<int, 4> k = {i >> 6 & 3, i >> 4 & 3, i >> 2 & 3, i & 3};
        if (!validCombination(k)) {
            continue;
        }
        Picture& p = book_.add(tileName(k), cellDesign, cellDesign);
        book_.centre(p);
        double pixel = 1 / book_.scale();
        fillPixels(p, [&](double u, double v) { return sample(k, u, v, pixel); });
    }
}

void GroundArt::drawOverlays() {
    // Boulders on the shore ring and ripples on the shallows; each piece keeps to the middle of
    // its picture, inside the two cells it belongs to, so it never meets a picture edge.
    struct Piece {
        const char* name;
        double w, h, ox, oy, cx, cy;
    };
    const double c = cellDesign;
    auto pieces = [&](const char* one, const char* right, const char* left, const char* up,
                      const char* down) {
        // The drawing sits in the middle of each picture and the offset moves it. An x offset of
        // -16 centres the first piece on its anchor, while 0 puts the second piece's centre 16
        // units to the right, halfway to the next vertex.
        return std::vector<Piece>{
            {one, c, c, -c / 2, -c / 2, c / 2, c / 2}, {right, c, c, 0, -c / 2, c / 2, c / 2},
            {left, c, c, -c, -c / 2, c / 2, c / 2},    {up, c, c, -c / 2, 0, c / 2, c / 2},
            {down, c, c, -c / 2, -c, c / 2, c / 2},
        };
    };
    int index = 0;
    for (const Piece& piece :
         pieces("TilePtomez_One", "TilePromez_Right", "TilePromezLeft", "TilePromezUp", "Tile_Down")) {
        Picture& p = book_.add(piece.name, piece.w, piece.h);
        book_.place(p, piece.ox, piece.oy);
        Canvas cv(p, book_.scale(), book_.font());
        // Relies on the vertex piece being first in the list; the other four are joints.
        bool single = index++ == 0;
        // A cluster of boulders: larger on the vertex, a pair of pebbles on a joint.
        struct Stone {
            double x, y, rx, ry;
        };
        std::vector<Stone> stones =
            single ? std::vector<Stone>{{-3, 1.5, 6.5, 5}, {4.5, 3, 4.2, 3.4}, {1, -4, 3.6, 3}}
                   : std::vector<Stone>{{-2.5, 0.5, 3.6, 2.8}, {3, 1.5, 2.6, 2.1}};
        // Each stone is finished before the next, so later stones and their shadows overlap
        // earlier ones.
        for (const Stone& s : stones) {
            cv.ellipse(piece.cx + s.x + 0.8, piece.cy + s.y + 1.6, s.rx, s.ry * 0.8);
            cv.fill(palette::shadow);
            cv.ellipse(piece.cx + s.x, piece.cy + s.y, s.rx, s.ry);
            cv.fillInk(palette::rock.mix(palette::rockLight, 0.35), 1.0);
            cv.ellipse(piece.cx + s.x - s.rx * 0.3, piece.cy + s.y - s.ry * 0.35, s.rx * 0.45, s.ry * 0.3);
            cv.fill(palette::rockLight.lighter(0.3).withAlpha(0.8));
        }
    }
    // Without this reset the vertex piece would be drawn as a joint.
    index = 0;
    for (const Piece& piece : pieces("TilePromez_1_One", "TilePromez_1_Right", "TilePromez_1_Left",
                                     "TilePromez_1_Up", "TilePromez_1_Down")) {
        Picture& p = book_.add(piece.name, piece.w, piece.h);
        book_.place(p, piece.ox, piece.oy);
        Canvas cv(p, book_.scale(), book_.font());
        bool single = index++ == 0;
        cairo_t* cr = cv.cr();
        cairo_set_line_width(cr, 1.4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.75);
        double cx = piece.cx, cy = piece.cy;
        // Little wave crests, and a ring of ripples on the vertex.
        for (int i = 0; i < (single ? 2 : 1); ++i) {
            double y = cy - 2 + i * 5;
            double x = cx - 5 + i * 3;
            cairo_new_path(cr);
            cairo_move_to(cr, x - 4, y);
            cairo_curve_to(cr, x - 2, y - 2.5, x, y - 2.5, x + 2, y);
            cairo_curve_to(cr, x + 3, y + 1.2, x + 4.5, y + 1.2, x + 6, y - 0.5);
            cairo_stroke(cr);
        }
        if (single) {
            cv.ellipse(cx + 3, cy - 4, 3.2, 1.6);
            cv.stroke(palette::white.withAlpha(0.55), 0.9);
            cv.circle(cx + 6, cy + 5, 1.1);
            cv.fill(palette::white.withAlpha(0.8));
        }
    }
}

Picture GroundArt::composeSample(const PictureBook& book) {
    // A small test level: borders, a single rock, a 2 x 2 block, diagonal neighbours, a channel and
    // a deep corner, so that every kind of joint shows.
    static const char* rows[10] = {
        "XXXXXXXXXXXXX", "XXXXXXXXX..XX", "XXXX.....X..X", "XX.......X..X", "X..X..XX....X",
        "X.....XX..X.X", "X.X.......X.X", "X..X..X......", "XX...........", "XXXXX..XXXXXX",
    };
    LevelSketch sketch;
    for (int r = 0; r < 10; ++r) {
        for (int x = 0; x < 13; ++x) {
            sketch.closed[static_cast<std::size_t>(x)][static_cast<std::size_t>(9 - r)] = rows[r][x] == 'X';
        }
    }
    GroundLayout layout(sketch.closed);
    int cell = static_cast<int>(std::lround(cellDesign * book.scale()));
    Picture out("ground_sample", 13 * cell, 10 * cell);
    cairo_t* cr = cairo_create(out.surface());
    auto put = [&](const char* name, double layerX, double layerY) {
        const Picture* p = book.find(name);
        if (p == nullptr) {
            return;
        }
        double left = layerX + p->offsetX;
        // Layer heights grow upwards and offsets refer to the picture's bottom edge, but cairo
        // counts down from the top. With a cell of 32, a layer height of 32, an offset of -16 and
        // a height of 32, the top is 320 - 16 - 32 = 272.
        double top = 10.0 * cell - (layerY + p->offsetY) - p->height();
        cairo_set_source_surface(cr, p->surface(), left, top);
        cairo_paint(cr);
    };
    // The sand goes down first, since the tiles over it are partly transparent.
    const Picture* sand = book.find("map_1_mc");
    if (sand != nullptr) {
        put("map_1_mc", sand->offsetX, 10.0 * cell);
    }
    for (const GroundLayout::Piece& piece : layout.pieces()) {
        // Vertex (m, n) is the upper right corner of cell (m, n), hence the added 1.
        put(piece.name, (piece.m + 1.0) * cell, (piece.n + 1.0) * cell);
    }
    cairo_destroy(cr);
    return out;
}

}  // namespace artgen
