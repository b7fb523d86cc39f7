#include "IconArt.h"

#include <cairo.h>

#include "Canvas.h"
#include "CharacterArt.h"
#include "Palette.h"
#include "Picture.h"

namespace artgen {

namespace p = palette;

namespace {
// Drawn in a 64-unit square at every size.
constexpr double kSide = 64;
}  // namespace

const std::vector<int>& IconArt::sizes() {
    static const std::vector<int> all = {16, 32, 48, 64, 128, 256};
    return all;
}

Picture IconArt::draw(int size, cairo_font_face_t* font) {
    Picture icon("quelvaro_" + std::to_string(size), size, size);
    Canvas c(icon, size / kSide, font);
    // The tile, with a thin margin so the outline survives the smallest size.
    c.roundRect(2, 2, kSide - 4, kSide - 4, 12);
    c.fillVertical(2, p::skyHigh, kSide - 2, p::deep, true);
    cairo_save(c.cr());
    cairo_clip(c.cr());
    c.rect(0, 40, kSide, kSide - 40);
    c.fillVertical(40, p::shallow, kSide, p::deep);
    c.ellipse(32, 56, 26, 10);
    c.fillInk(p::sand, 1.6);
    cairo_restore(c.cr());
    c.roundRect(2, 2, kSide - 4, kSide - 4, 12);
    c.stroke(p::ink, 2.4);
    // The pirate's head fills the tile's upper middle, the coin sits on the sand beside him.
    CharacterArt::drawPortrait(c, CharacterArt::Look::Player, 29, 30, 34);
    c.circle(49, 49, 8.5);
    c.fillInk(p::gold, 1.6);
    c.circle(49, 49, 5.2);
    c.stroke(p::goldDark, 1.4);
    c.circle(46.5, 46.5, 1.6);
    c.fill(p::goldLight);
    return icon;
}

}  // namespace artgen
