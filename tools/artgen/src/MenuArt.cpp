#include "MenuArt.h"

#include <cairo.h>

#include <cmath>
#include <string>
#include <tuple>

#include "AnimatedItemArt.h"
#include "Canvas.h"
#include "HudArt.h"
#include "ItemArt.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

constexpr double skyHeight = 170;
constexpr double beachHeight = 128;
constexpr double palmW = 130, palmH = 120;
// The sun's centre, measured down from the top of the sky.
constexpr double sunX = 318, sunY = 34;
// The ship is drawn at 100 x 96 and shown at three quarters of that, so that at every class it
// stays clear of the title, whose right end is at design x 400.
constexpr double shipDrawn = 0.75;
// The menu rocks the picture between 0 and 7 units above its node at (350, 149), where the third
// strip's crests (design height 164) would hide most of the hull: the picture keeps a clear band
// under the hull, so that the waves cover only its bottom as it rocks.
constexpr double shipKeel = 10;
constexpr double shipW = 100 * shipDrawn, shipH = 96 * shipDrawn + shipKeel;
// The picture's lower-left corner from its node, right of the title; it starts at the bottom of
// its rocking, as the loading picture shows it.
constexpr double shipX = 54, shipY = 0;

// The five water strips, far (5) to near (1): design width, height and colours.
struct Strip {
    double w, h;
    Rgb top, bottom;
    int waves;
};
const Strip strips[5] = {
    {240, 36, Rgb::hex(0x2e9fd8), Rgb::hex(0x2a8cc8), 3},  // Water_Menu_1, nearest
    {220, 32, Rgb::hex(0x43b3e3), Rgb::hex(0x2f96cf), 3},
    {200, 28, Rgb::hex(0x5ac3ea), Rgb::hex(0x3aa4d6), 4},
    {180, 28, Rgb::hex(0x74d0ef), Rgb::hex(0x4fb2de), 4},
    {160, 28, Rgb::hex(0x93ddf3), Rgb::hex(0x6cc4e8), 5},  // Water_Menu_5, the horizon
};

void drawSky(Canvas& c) {
    c.rect(0, 0, 480, skyHeight);
    c.fillVertical(0, p::skyHigh, skyHeight, Rgb::hex(0xc8f0ff));
    // Between the title and the right palm, clear of the exit button in the top right corner.
    c.circle(sunX, sunY, 36);
    c.fillRadial(sunX, sunY, 36, Rgb::hex(0xfff6b0, 0.9), Rgb::hex(0xfff6b0, 0));
    c.circle(sunX, sunY, 18);
    c.fillInk(Rgb::hex(0xffe45c), 1.4);
    c.circle(sunX - 5.5, sunY - 5.5, 5.4);
    c.fill(p::white.withAlpha(0.5));
}

void drawCloud(Canvas& c, double w, double h) {
    // A flat-bottomed cumulus: three puffs on a rounded base, outlined once around the whole.
    auto shape = [&] {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        const double puffs[3][3] = {{0.3, 0.52, 0.34}, {0.55, 0.44, 0.4}, {0.76, 0.56, 0.3}};
        for (const auto& pf : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, pf[0] * w, pf[1] * h, pf[2] * h, 0, 2 * M_PI);
        }
        c.addRoundRect(0.08 * w, 0.5 * h, 0.84 * w, 0.4 * h, 0.2 * h);
    };
    cairo_set_fill_rule(c.cr(), CAIRO_FILL_RULE_WINDING);
    shape();
    c.stroke(p::ink.withAlpha(0.3), 2.2);
    shape();
    c.fill(p::white);
    c.ellipse(0.5 * w, 0.8 * h, 0.34 * w, 0.06 * h);
    c.fill(Rgb::hex(0xdcecf6));
}

// period: the strip's repeat in design units; the game lays copies one unit apart less than the
// picture's width, so every feature repeats with that period.
void drawWater(Canvas& c, const Strip& s, double period) {
    cairo_t* cr = c.cr();
    auto crest = [&](double x) { return 6 + 2.2 * std::sin(2 * M_PI * s.waves * x / period); };
    cairo_new_path(cr);
    cairo_move_to(cr, -2, s.h + 1);
    for (double x = -2; x <= s.w + 2; x += 0.5) {
        cairo_line_to(cr, x, crest(x));
    }
    cairo_line_to(cr, s.w + 2, s.h + 1);
    cairo_close_path(cr);
    c.fillVertical(3, s.top, s.h, s.bottom);
    cairo_new_path(cr);
    for (double x = -2; x <= s.w + 2; x += 0.5) {
        cairo_line_to(cr, x, crest(x));
    }
    c.stroke(p::white.withAlpha(0.9), 1.6);
    for (int copy = -1; copy <= 1; ++copy) {
        for (int i = 0; i < s.waves * 2; ++i) {
            double x = copy * period + (i + 0.3) * period / (s.waves * 2);
            double y = 13 + (i % 2) * 7;
            if (y > s.h - 3) {
                continue;
            }
            cairo_new_path(cr);
            cairo_move_to(cr, x - 5, y);
            cairo_curve_to(cr, x - 2, y - 2.2, x + 2, y - 2.2, x + 5, y);
            c.stroke(p::white.withAlpha(0.55), 1.2);
        }
    }
}

void drawShip(Canvas& c) {
    cairo_t* cr = c.cr();
    // Masts and sails.
    c.rect(47, 10, 3.5, 64);
    c.fillInk(p::woodDark, 1.0);
    c.rect(22, 30, 3, 44);
    c.fillInk(p::woodDark, 1.0);
    auto sail = [&](double x, double y, double w, double h) {
        cairo_new_path(cr);
        cairo_move_to(cr, x, y);
        cairo_curve_to(cr, x + w * 0.5, y - 3, x + w * 0.5, y - 3, x + w, y);
        cairo_curve_to(cr, x + w + 3, y + h * 0.5, x + w + 3, y + h * 0.5, x + w, y + h);
        cairo_line_to(cr, x, y + h);
        cairo_curve_to(cr, x + 3, y + h * 0.5, x + 3, y + h * 0.5, x, y);
        cairo_close_path(cr);
        c.fillInk(Rgb::hex(0xf7f0dc));
    };
    sail(33, 18, 32, 22);
    sail(31, 44, 36, 22);
    sail(12, 36, 23, 26);
    c.circle(49.5, 55, 5.5);
    c.fill(p::ink.withAlpha(0.85));
    c.circle(47.7, 54.4, 1.2);
    c.fill(p::white);
    c.circle(51.3, 54.4, 1.2);
    c.fill(p::white);
    c.polygon({{51, 10}, {68, 13}, {51, 17}});
    c.fillInk(p::black, 1.0);
    c.circle(57, 13.3, 1.6);
    c.fill(p::white);
    // The hull.
    cairo_new_path(cr);
    cairo_move_to(cr, 2, 68);
    cairo_line_to(cr, 96, 66);
    cairo_curve_to(cr, 92, 82, 84, 92, 70, 94);
    cairo_line_to(cr, 22, 94);
    cairo_curve_to(cr, 12, 90, 6, 80, 2, 68);
    cairo_close_path(cr);
    c.fillInk(p::wood);
    c.rect(6, 74, 86, 3);
    c.fill(p::woodDark);
    c.rect(10, 82, 78, 3);
    c.fill(p::gold);
    for (double x = 24; x < 80; x += 14) {
        c.circle(x, 78.5, 2.4);
        c.fillInk(p::ink, 0.8);
    }
}

void drawBeach(Canvas& c) {
    cairo_t* cr = c.cr();
    auto edge = [](double x) {
        return 22 + 6 * std::sin(x / 480 * 2 * M_PI * 2 + 0.6) + 8 * std::cos(x / 160);
    };
    // The nearest water strip ends at design height 106, 22 units below this picture's top; where the
    // shore line dips lower, the sea goes on down to it in the strip's own colour.
    c.rect(0, 20, 480, 20);
    c.fill(strips[0].bottom);
    // The sand runs past the picture's sides and bottom, so that only the shore line gets the surf's
    // white edge: a stroke round the whole shape would draw a white frame along the screen's edges.
    cairo_new_path(cr);
    cairo_move_to(cr, -4, beachHeight + 4);
    for (double x = -4; x <= 484; x += 2) {
        cairo_line_to(cr, x, edge(x));
    }
    cairo_line_to(cr, 484, beachHeight + 4);
    cairo_close_path(cr);
    c.fillVertical(10, p::sandLight, beachHeight, p::sand);
    cairo_new_path(cr);
    for (double x = -4; x <= 484; x += 2) {
        cairo_line_to(cr, x, edge(x));
    }
    c.stroke(p::white, 2.6);
    cairo_new_path(cr);
    for (double x = -4; x <= 484; x += 2) {
        cairo_line_to(cr, x, edge(x) + 4);
    }
    c.stroke(p::sandDark.withAlpha(0.6), 1.2);
    // Rocks at the sides and things washed ashore.
    for (auto [x, y, r] : {std::tuple{18.0, 70.0, 17.0}, std::tuple{44.0, 88.0, 12.0},
                           std::tuple{458.0, 76.0, 18.0}, std::tuple{432.0, 96.0, 11.0}}) {
        c.ellipse(x, y, r, r * 0.75);
        c.fillInk(p::stone);
        c.ellipse(x - r * 0.3, y - r * 0.3, r * 0.35, r * 0.2);
        c.fill(p::white.withAlpha(0.45));
    }
    c.star(96, 100, 8, 3.4, 5, 0.3);
    c.fillInk(Rgb::hex(0xff7b45), 1.0);
    c.star(388, 112, 6, 2.6, 5, 0.1);
    c.fillInk(Rgb::hex(0xffa63d), 1.0);
    c.polygon({{340, 104}, {334, 99}, {336, 95}, {340, 94}, {344, 95}, {346, 99}});
    c.fillInk(Rgb::hex(0xffb3a3), 1.0);
    for (int i = 0; i < 40; ++i) {
        double x = std::fmod(i * 97.3, 480);
        double y = 40 + std::fmod(i * 37.1, 80);
        c.circle(x, y, 0.9);
        c.fill(p::sandDark);
    }
}

void drawPalm(Canvas& c) {
    // A palm leaning in from the left edge, its crown low enough that the picture's outer top corner
    // stays open sky: the exit button sits there over the mirrored palm at the right.
    cairo_t* cr = c.cr();
    const double cx = 72, cy = 40;
    cairo_new_path(cr);
    cairo_move_to(cr, -4, 66);
    cairo_curve_to(cr, 22, 60, 46, 52, cx - 2, cy - 2);
    cairo_line_to(cr, cx + 2, cy + 6);
    cairo_curve_to(cr, 54, 60, 28, 70, -4, 78);
    cairo_close_path(cr);
    c.fillInk(p::woodLight, 1.6);
    for (double t = 0.15; t < 0.9; t += 0.15) {
        double x = -4 + (cx - 2) * t, y = 72 - (72 - cy - 2) * t;
        cairo_new_path(cr);
        cairo_move_to(cr, x, y - 5);
        cairo_line_to(cr, x + 3, y + 5);
        c.stroke(p::woodDark, 1.0);
    }
    const double fronds[7][2] = {{-2.9, 30}, {-2.3, 41}, {-1.4, 47}, {-0.6, 50},
                                 {0.2, 48},  {0.9, 43},  {1.6, 32}};
    for (int i = 0; i < 7; ++i) {
        double a = fronds[i][0] + M_PI / 2, len = fronds[i][1];
        double ex = cx + std::cos(a) * len, ey = cy + std::sin(a) * len * 0.9 + 18;
        double mx = cx + std::cos(a) * len * 0.5, my = cy + std::sin(a) * len * 0.4 - 7;
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy);
        cairo_curve_to(cr, mx - 6, my, ex - 4, ey - 6, ex, ey);
        cairo_curve_to(cr, ex - 8, ey - 4, mx + 6, my + 12, cx, cy + 3);
        c.fillInk(i % 2 == 0 ? p::leaf : p::leaf.lighter(0.18), 1.4);
        cairo_new_path(cr);
        cairo_move_to(cr, cx, cy + 1);
        cairo_curve_to(cr, mx - 2, my + 4, ex - 4, ey - 4, ex, ey);
        c.stroke(p::leafDark, 0.9);
    }
    for (auto [x, y] : {std::pair{cx - 4, cy + 6}, std::pair{cx + 3, cy + 8}, std::pair{cx, cy + 12}}) {
        c.circle(x, y, 3.6);
        c.fillInk(p::woodDark, 1.0);
    }
}

void drawTitle(Canvas& c, double w, double h) {
    // The name in the game's font, sunny yellow on a dark outline, over a crossed-sabres badge.
    c.text("Quelvaro", w / 2 + 2.5, h / 2 + 4, 58, p::ink.withAlpha(0.55), p::ink.withAlpha(0.55), 7);
    c.text("Quelvaro", w / 2, h / 2, 58, p::gold, p::ink, 7);
    c.text("Quelvaro", w / 2, h / 2, 58, p::gold, p::ink, 0);
    c.save();
    cairo_push_group(c.cr());
    c.text("Quelvaro", w / 2, h / 2, 58, p::goldLight, p::ink, 0);
    cairo_pattern_t* letters = cairo_pop_group(c.cr());
    c.rect(0, 0, w, h / 2 - 4);
    cairo_clip(c.cr());
    cairo_set_source(c.cr(), letters);
    cairo_paint_with_alpha(c.cr(), 0.8);
    cairo_pattern_destroy(letters);
    c.restore();
    c.star(w - 26, 20, 7, 2.2, 4);
    c.fill(p::white);
    c.star(26, h - 20, 5, 1.6, 4);
    c.fill(p::white);
}

void drawPlank(Canvas& c, double w, double h, const Rgb& colour) {
    c.roundRect(1, 3, w - 2, h - 3.5, 10);
    c.fill(p::ink.withAlpha(0.45));
    c.roundRect(1, 1, w - 2, h - 4, 10);
    c.fill(colour, true);
    c.stroke(p::ink, 1.8);
    c.roundRect(5, 5, w - 10, h - 12, 7);
    c.stroke(colour.lighter(0.35), 1.2);
    for (double x : {9.0, w - 9}) {
        for (double y : {8.0, h - 11}) {
            c.circle(x, y, 1.5);
            c.fillInk(p::ironLight, 0.6);
        }
    }
}

}  // namespace

void MenuArt::draw() {
    drawBackground();
    drawButtons();
    drawFrames();
}

void MenuArt::drawBackground() {
    {
        Picture& pic = book_.add("SkyMenu", 480, skyHeight);
        Canvas c(pic, book_.scale(), book_.font());
        drawSky(c);
    }
    const double clouds[3][2] = {{80, 34}, {100, 40}, {64, 28}};
    for (int i = 0; i < 3; ++i) {
        Picture& pic = book_.add("Sky_" + std::to_string(i + 1), clouds[i][0], clouds[i][1]);
        Canvas c(pic, book_.scale(), book_.font());
        drawCloud(c, clouds[i][0], clouds[i][1]);
    }
    for (int i = 0; i < 5; ++i) {
        Picture& pic = book_.add("Water_Menu_" + std::to_string(i + 1), strips[i].w, strips[i].h);
        Canvas c(pic, book_.scale(), book_.font());
        drawWater(c, strips[i], (pic.width() - 1) / book_.scale());
    }
    {
        Picture& pic = book_.add("ShipPirate_2", shipW, shipH);
        book_.place(pic, shipX, shipY);
        Canvas c(pic, book_.scale(), book_.font());
        c.scaleBy(shipDrawn, shipDrawn);
        drawShip(c);
    }
    {
        Picture& pic = book_.add("BaseMenuElements", 480, beachHeight);
        Canvas c(pic, book_.scale(), book_.font());
        drawBeach(c);
    }
    {
        Picture& pic = book_.add("MenuPalm", palmW, palmH);
        Canvas c(pic, book_.scale(), book_.font());
        drawPalm(c);
    }
}

void MenuArt::drawButtons() {
    {
        Picture& pic = book_.add("TitleMenu", 320, 90);
        Canvas c(pic, book_.scale(), book_.font());
        drawTitle(c, 320, 90);
    }
    {
        Picture& pic = book_.add("button_play", 124, 60);
        Canvas c(pic, book_.scale(), book_.font());
        HudArt::drawButtonFace(c, 124, 60, Rgb::hex(0x3cbf45), 18);
        c.polygon({{20, 17}, {38, 28}, {20, 39}});
        c.fillInk(p::white, 1.6);
        c.text("PLAY", 78, 28, 24, p::white, p::ink, 4);
        c.text("PLAY", 78, 28, 24, p::white, p::ink, 0);
    }
    {
        Picture& pic = book_.add("button_trea", 136, 50);
        Canvas c(pic, book_.scale(), book_.font());
        HudArt::drawButtonFace(c, 136, 50, Rgb::hex(0xf0a020), 16);
        c.save();
        c.translate(2, 2);
        c.scaleBy(0.75, 0.75);
        AnimatedItemArt::drawTreasure(c, 1);
        c.restore();
        c.text("Treasures", 82, 23, 17, p::white, p::ink, 3.4);
        c.text("Treasures", 82, 23, 17, p::white, p::ink, 0);
    }
    {
        // The workshop: a hammer over a square of sand in the sea, a level being built.
        Picture& pic = book_.add("button_workshop", 120, 50);
        Canvas c(pic, book_.scale(), book_.font());
        HudArt::drawButtonFace(c, 120, 50, Rgb::hex(0x2f8fc4), 16);
        c.roundRect(9, 12, 24, 22, 3);
        c.fillInk(p::sand, 1.3);
        c.line(17, 12, 17, 34, p::sandDark, 0.8);
        c.line(25, 12, 25, 34, p::sandDark, 0.8);
        c.line(9, 19.3, 33, 19.3, p::sandDark, 0.8);
        c.line(9, 26.6, 33, 26.6, p::sandDark, 0.8);
        c.save();
        c.translate(27, 24);
        c.rotate(-0.75);
        c.roundRect(-2, -2, 4, 20, 1.5);
        c.fillInk(p::wood, 1.2);
        c.roundRect(-8, -8, 16, 7, 1.5);
        c.fillInk(p::ironLight, 1.2);
        c.restore();
        c.text("Workshop", 76, 23, 15, p::white, p::ink, 3.2);
        c.text("Workshop", 76, 23, 15, p::white, p::ink, 0);
    }
    {
        Picture& pic = book_.add("buttoMenu_1", 150, 48);
        Canvas c(pic, book_.scale(), book_.font());
        drawPlank(c, 150, 48, p::woodDark);
    }
    for (bool yes : {true, false}) {
        // The dialog centres the pictures 51 units in from its sides, which would put an 84-unit face
        // against the panel's inner border with half the panel between the two: each face is drawn
        // narrower and towards the middle of the dialog, so both margins and the gap between look alike.
        Picture& pic = book_.add(yes ? "Rate_Yes" : "Rate_No", 84, 40);
        Canvas c(pic, book_.scale(), book_.font());
        const double faceW = 70, inset = yes ? 84 - faceW : 0;
        c.translate(inset, 0);
        HudArt::drawButtonFace(c, faceW, 40, yes ? Rgb::hex(0x3cbf45) : p::red, 14);
        const char* label = yes ? "Yes" : "No";
        c.text(label, faceW / 2, 18.5, 19, p::white, p::ink, 3.6);
        c.text(label, faceW / 2, 18.5, 19, p::white, p::ink, 0);
    }
}

void MenuArt::drawFrames() {
    {
        Picture& pic = book_.add("TreasureFrame", 120, 78);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(1, 1, 118, 76, 10);
        c.fillInk(p::wood, 1.6);
        c.roundRect(7, 7, 106, 64, 6);
        c.fillRadial(60, 39, 60, Rgb::hex(0xfff4d2), Rgb::hex(0xf0d69c), true);
        c.stroke(p::woodDark, 1.4);
        for (double x : {5.0, 115.0}) {
            for (double y : {5.0, 73.0}) {
                c.circle(x, y, 2);
                c.fillInk(p::gold, 0.8);
            }
        }
    }
    {
        // The treasure screen's display case, behind its eight frames: dark velvet in a gilt rim, so
        // that the frames stand out and the sea, the ship and the palms stay behind it.
        const double w = 460, h = 274;
        Picture& pic = book_.add("TreasureBoard", w, h);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(3, 4, w - 4, h - 4, 16);
        c.fill(p::ink.withAlpha(0.4));
        c.roundRect(1, 1, w - 4, h - 4, 16);
        c.fillInk(p::goldDark, 1.8);
        c.roundRect(6, 6, w - 14, h - 14, 12);
        c.fillVertical(6, Rgb::hex(0x2b3f6e), h - 8, Rgb::hex(0x1b2748), true);
        c.stroke(p::ink.withAlpha(0.8), 1.4);
        c.save();
        c.roundRect(6, 6, w - 14, h - 14, 12);
        cairo_clip(c.cr());
        for (double x = 0; x < w; x += 18) {
            for (double y = 0; y < h; y += 18) {
                const double dx = static_cast<int>(y / 18) % 2 == 0 ? 0 : 9;
                c.star(x + dx, y, 2.2, 0.8, 4);
                c.fill(Rgb::hex(0x8fa8e0, 0.12));
            }
        }
        c.restore();
        for (double x : {12.0, w - 15}) {
            for (double y : {12.0, h - 15}) {
                c.circle(x, y, 2.6);
                c.fillInk(p::gold, 0.8);
            }
        }
    }
    {
        // The level map's own strip for its buttons along the bottom of the screen: a wooden deck of
        // three boards with staggered joints, a dark rim along its top edge where the map ends.
        const double w = 480, h = mapBandHeight, board = (h - 3) / 3;
        Picture& pic = book_.add("MapBand", w, h);
        Canvas c(pic, book_.scale(), book_.font());
        c.rect(0, 0, w, h);
        c.fillVertical(0, p::woodLight, h, p::wood);
        for (int i = 0; i < 3; ++i) {
            const double y = 3 + board * i;
            c.line(0, y + board, w, y + board, p::woodDark.withAlpha(0.55), 1);
            c.line(0, y + 1.2, w, y + 1.2, p::woodLight.lighter(0.3).withAlpha(0.5), 0.8);
            for (double x = (i % 2 == 0 ? 70.0 : 150.0); x < w; x += 160) {
                c.line(x, y, x, y + board, p::woodDark.withAlpha(0.6), 1);
                c.circle(x + 4, y + board / 2, 1);
                c.fill(p::ironDark.withAlpha(0.7));
            }
        }
        c.rect(0, 0, w, 3);
        c.fill(p::woodDark);
        c.line(0, 3.4, w, 3.4, p::ink.withAlpha(0.35), 0.8);
    }
    {
        Picture& pic = book_.add("DialogRate", 230, 150);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(4, 5, 224, 144, 16);
        c.fill(p::ink.withAlpha(0.4));
        c.roundRect(1, 1, 226, 144, 16);
        c.fillInk(p::wood, 2);
        c.roundRect(8, 8, 212, 130, 11);
        c.fillVertical(8, Rgb::hex(0xfff6da), 138, Rgb::hex(0xf2dca8), true);
        c.stroke(p::woodDark, 1.4);
        c.text("Enjoying Quelvaro?", 114, 28, 17, p::woodDark.darker(0.3), p::ink, 0);
        c.text("Please rate the game!", 114, 49, 13, p::woodDark, p::ink, 0);
        for (int i = 0; i < 5; ++i) {
            ItemArt::drawStar(c, 66 + i * 24, 71, 9, true);
        }
    }
}

void MenuArt::drawLoadingScene(Picture& picture, double scale, cairo_font_face_t* font) {
    Canvas c(picture, scale, font);
    // Layout positions are y up from the bottom of the 480 x 320 area.
    auto at = [&](double x, double yUp, double h) {
        c.save();
        c.translate(x, 320 - yUp - h);
    };
    at(0, 320 - skyHeight, skyHeight);
    drawSky(c);
    c.restore();
    // The clouds where the menu starts them, so that nothing jumps when the menu takes over.
    const struct {
        int picture;
        double x, y;
    } clouds[5] = {{0, 20, 260}, {1, 150, 235}, {2, 250, 250}, {0, 380, 240}, {1, 450, 265}};
    const double cloudSize[3][2] = {{80, 34}, {100, 40}, {64, 28}};
    for (const auto& cloud : clouds) {
        const double w = cloudSize[cloud.picture][0], h = cloudSize[cloud.picture][1];
        at(cloud.x, cloud.y, h);
        drawCloud(c, w, h);
        c.restore();
    }
    const double stripY[5] = {106, 124, 142, 160, 168};
    for (int i = 4; i >= 0; --i) {
        if (i == 2) {
            // The ship as the menu shows it on its first frame: the bobbing picture at its lowest.
            at(350 + shipX, 149 + shipY, shipH);
            c.scaleBy(shipDrawn, shipDrawn);
            drawShip(c);
            c.restore();
        }
        double w = strips[i].w;
        for (double x = 0; x < 480; x += w) {
            at(x, stripY[i], strips[i].h);
            c.rect(0, 0, w, strips[i].h);
            cairo_clip(c.cr());
            drawWater(c, strips[i], w);
            c.restore();
        }
    }
    at(0, 0, beachHeight);
    drawBeach(c);
    c.restore();
    at(0, 200, palmH);
    drawPalm(c);
    c.restore();
    at(480, 200, palmH);
    c.scaleBy(-1, 1);
    drawPalm(c);
    c.restore();
    // Centred at design height 200, as the menu places its title.
    at(80, 200 - 45, 90);
    drawTitle(c, 320, 90);
    c.restore();
    c.text("Loading...", 240, 290, 16, p::white, p::ink, 3);
    c.text("Loading...", 240, 290, 16, p::white, p::ink, 0);
}

}  // namespace artgen
