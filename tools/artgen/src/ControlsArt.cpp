#include "ControlsArt.h"

#include <cairo.h>

#include <cmath>

#include "Canvas.h"
#include "HudArt.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

// An L of two strokes with the dark outline, its corner at (x, y), its arms `len` long towards
// (dx, dy).
void bracket(Canvas& c, double x, double y, double dx, double dy, double len, const Rgb& colour,
             double width) {
    for (int pass = 0; pass < 2; ++pass) {
        cairo_new_path(c.cr());
        cairo_move_to(c.cr(), x + dx * len, y);
        cairo_line_to(c.cr(), x, y);
        cairo_line_to(c.cr(), x, y + dy * len);
        cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
        c.stroke(pass == 0 ? p::ink : colour, pass == 0 ? width + 2.2 : width);
    }
}

// A cog wheel of `teeth` teeth around (cx, cy).
void cog(Canvas& c, double cx, double cy, double outer, double inner, int teeth) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        const double a = 2 * M_PI * i / steps;
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const double x = cx + r * std::cos(a), y = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, x, y);
        } else {
            cairo_line_to(cr, x, y);
        }
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, cx, cy, inner * 0.42, 2 * M_PI, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    c.fillInk(p::white, 1.2);
}

}  // namespace

void ControlsArt::draw() {
    drawCursor();
    drawFocus();
    drawSettings();
}

void ControlsArt::drawCursor() {
    // A little larger than a cell, so that it frames the cell and the preview on it rather than
    // covering them: four gold corners with the dark outline, readable on sand, rock and sea.
    Picture& pic = book_.add("CellCursor", 40, 40);
    book_.centre(pic);
    Canvas c(pic, book_.scale(), book_.font());
    c.roundRect(3, 3, 34, 34, 7);
    c.stroke(p::white.withAlpha(0.55), 1.2);
    const double len = 10, in = 3.2;
    bracket(c, in, in, 1, 1, len, p::gold, 2.6);
    bracket(c, 40 - in, in, -1, 1, len, p::gold, 2.6);
    bracket(c, in, 40 - in, 1, -1, len, p::gold, 2.6);
    bracket(c, 40 - in, 40 - in, -1, -1, len, p::gold, 2.6);
}

void ControlsArt::drawFocus() {
    // The corners put round whatever has the focus in a menu, at each corner of its box: the corner
    // of the L lies on the picture's corner of the same name.
    const struct {
        const char* name;
        double x, y, dx, dy;
    } corners[] = {
        {"FocusCorner_tl", 2.5, 2.5, 1, 1},
        {"FocusCorner_tr", 13.5, 2.5, -1, 1},
        {"FocusCorner_bl", 2.5, 13.5, 1, -1},
        {"FocusCorner_br", 13.5, 13.5, -1, -1},
    };
    for (const auto& k : corners) {
        Picture& pic = book_.add(k.name, 16, 16);
        Canvas c(pic, book_.scale(), book_.font());
        bracket(c, k.x, k.y, k.dx, k.dy, 10, p::goldLight, 2.8);
    }
}

void ControlsArt::drawSettings() {
    {
        // Beside the sound button on the main menu, its look.
        Picture& pic = book_.add("button_settings", 44, 44);
        Canvas c(pic, book_.scale(), book_.font());
        HudArt::drawButtonFace(c, 44, 44, Rgb::hex(0x3d8fe0), 20);
        cog(c, 22, 20.5, 13, 9.5, 8);
    }
    {
        // The board the settings stand on, with its title; the rows are the game's own labels.
        Picture& pic = book_.add("SettingsPanel", 300, 200);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(4, 5, 294, 194, 18);
        c.fill(p::ink.withAlpha(0.4));
        c.roundRect(1, 1, 296, 194, 18);
        c.fillInk(p::wood, 2);
        c.roundRect(8, 8, 282, 180, 12);
        c.fillVertical(8, Rgb::hex(0xfff6da), 188, Rgb::hex(0xf2dca8), true);
        c.stroke(p::woodDark, 1.4);
        c.text("Settings", 149, 28, 20, p::woodDark.darker(0.3), p::ink, 0);
        c.line(40, 44, 258, 44, p::woodDark.withAlpha(0.5), 1.2);
    }
    for (bool plus : {false, true}) {
        Picture& pic = book_.add(plus ? "button_plus" : "button_minus", 30, 30);
        Canvas c(pic, book_.scale(), book_.font());
        HudArt::drawButtonFace(c, 30, 30, plus ? Rgb::hex(0x3cbf45) : Rgb::hex(0xf0a020), 12);
        c.line(8.5, 13.5, 21.5, 13.5, p::ink, 5.2);
        c.line(8.5, 13.5, 21.5, 13.5, p::white, 3);
        if (plus) {
            c.line(15, 7, 15, 20, p::ink, 5.2);
            c.line(8.5, 13.5, 21.5, 13.5, p::white, 3);
            c.line(15, 7, 15, 20, p::white, 3);
        }
    }
    for (bool on : {false, true}) {
        // Ten of these side by side are a volume; each a tenth of it.
        Picture& pic = book_.add(on ? "VolumeStep_on" : "VolumeStep_off", 11, 20);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(1, 1, 9, 18, 3);
        if (on) {
            c.fillVertical(1, p::goldLight, 19, p::goldDark, true);
        } else {
            c.fill(p::woodDark.withAlpha(0.22), true);
        }
        c.stroke(on ? p::ink : p::woodDark.withAlpha(0.6), 1.2);
    }
    for (bool on : {false, true}) {
        Picture& pic = book_.add(on ? "Check_on" : "Check_off", 30, 30);
        Canvas c(pic, book_.scale(), book_.font());
        HudArt::drawButtonFace(c, 30, 30, on ? Rgb::hex(0x3cbf45) : p::grey, 12);
        // An empty box when off, ticked when on: a switch, not a button.
        c.roundRect(8, 6.5, 14, 14, 3.5);
        c.fill(on ? p::white.withAlpha(0.0) : p::white.withAlpha(0.35), true);
        c.stroke(p::white, 1.6);
        if (on) {
            cairo_new_path(c.cr());
            cairo_move_to(c.cr(), 8, 13.5);
            cairo_line_to(c.cr(), 13, 19);
            cairo_line_to(c.cr(), 22.5, 8);
            cairo_set_line_cap(c.cr(), CAIRO_LINE_CAP_ROUND);
            cairo_set_line_join(c.cr(), CAIRO_LINE_JOIN_ROUND);
            c.stroke(p::ink, 5.4, true);
            c.stroke(p::white, 3.2);
        }
    }
}

}  // namespace artgen
