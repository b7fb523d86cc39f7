#include "HudArt.h"

#include <cairo.h>

#include <cmath>

#include "Canvas.h"
#include "ItemArt.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

// Button centres on the strip, measured down from its top.
constexpr double buttonY[5] = {35, 99, 161, 235, 293};
// Width of GO and MAP: centred at 31 on the strip, clear of its rope.
constexpr double toolW = 52;

void speaker(Canvas& c, double x, double y) {
    c.polygon(
        {{x - 9, y - 4}, {x - 4, y - 4}, {x + 2, y - 10}, {x + 2, y + 10}, {x - 4, y + 4}, {x - 9, y + 4}});
    c.fillInk(p::white, 1.2);
}

}  // namespace

void HudArt::drawButtonFace(Canvas& c, double w, double h, const Rgb& colour, double radius) {
    c.roundRect(1.5, 3, w - 3, h - 3.5, radius);
    c.fill(colour.darker(0.45));
    c.roundRect(1.5, 1, w - 3, h - 4.5, radius);
    c.fillVertical(1, colour.lighter(0.25), h - 3.5, colour.darker(0.1), true);
    c.stroke(p::ink, 1.6);
    c.roundRect(5, 3.5, w - 10, (h - 4.5) * 0.38, radius * 0.7);
    c.fill(p::white.withAlpha(0.3));
}

void HudArt::draw() {
    drawPanel();
    drawToolButtons();
    drawSmallButtons();
}

void HudArt::drawPanel() {
    Picture& pic = book_.add("Gui_all", 64, 320);
    book_.place(pic, 0, -320);
    Canvas c(pic, book_.scale(), book_.font());
    // Planks of driftwood with a rope edge towards the map, and a round socket under every button.
    for (int i = 0; i < 3; ++i) {
        double x = 3 + i * 20.5;
        c.rect(x, 0, 20.5, 320);
        c.fill(i % 2 == 0 ? p::wood : p::wood.mix(p::woodLight, 0.3), true);
        c.stroke(p::woodDark, 1.0);
        for (double y = 20 + i * 37; y < 320; y += 83) {
            c.ellipse(x + 10, y, 2.6, 1.5);
            c.stroke(p::woodDark.withAlpha(0.7), 0.8);
        }
    }
    c.rect(0, 0, 4, 320);
    c.fill(p::woodDark);
    for (double y = 0; y < 320; y += 6) {
        c.ellipse(2.5, y + 3, 2.6, 3.4);
        c.fillInk(Rgb::hex(0xd7b77a), 0.7);
    }
    for (double y : buttonY) {
        c.roundRect(5.5, y - 29, 53, 58, 12);
        c.fill(p::woodDark.darker(0.25).withAlpha(0.75));
        for (double x : {8.0, 56.0}) {
            c.circle(x, y - 25, 1.4);
            c.fillInk(p::ironLight, 0.6);
        }
    }
}

void HudArt::drawToolButtons() {
    struct Tool {
        const char* name;
        int state;  // 0 normal, 1 active, 2 none left
        bool gold;
    };
    const Tool tools[] = {{"button_gold", 0, true},           {"button_gold_Active", 1, true},
                          {"button_gold_No", 2, true},        {"button_column", 0, false},
                          {"button_column_Active", 1, false}, {"button_column_No", 2, false}};
    // The picture is 56 units wide, centred at 31 on the 64-unit strip; its face starts 3 units in,
    // clear of the rope along the strip's left edge, and leaves room at the right for the count,
    // which the game writes 14 units right of the picture's centre.
    const double w = 56, h = 54, faceX = 3, faceW = w - faceX;
    for (const Tool& t : tools) {
        Picture& pic = book_.add(t.name, w, h);
        Canvas c(pic, book_.scale(), book_.font());
        Rgb face = t.state == 2 ? p::grey : (t.state == 1 ? Rgb::hex(0xffb31f) : Rgb::hex(0x3d8fe0));
        if (t.state == 1) {
            c.roundRect(faceX - 0.5, 0.5, faceW, h - 1, 13);
            c.fill(p::goldLight.withAlpha(0.9));
        }
        c.save();
        c.translate(faceX + (t.state == 1 ? 2 : 0), t.state == 1 ? 1.5 : 0);
        drawButtonFace(c, t.state == 1 ? faceW - 4 : faceW, t.state == 1 ? h - 3 : h, face, 12);
        c.restore();
        cairo_push_group(c.cr());
        if (t.gold) {
            ItemArt::drawCoinPile(c, 18, 25, 9.5);
        } else {
            ItemArt::drawColumnIcon(c, 18, 25, 11.5);
        }
        cairo_pop_group_to_source(c.cr());
        cairo_paint_with_alpha(c.cr(), t.state == 2 ? 0.45 : 1.0);
        const double badgeX = w / 2 + 14, badgeW = 20;
        c.roundRect(badgeX - badgeW / 2, 25.5 - 13, badgeW, 26, 9);
        c.fill(p::ink.withAlpha(t.state == 2 ? 0.35 : 0.55));
    }
}

void HudArt::drawSmallButtons() {
    {
        // One face for GO and MAP, drawn white: each button tints it with its own colour, so the two
        // never look alike though the picture is the same.
        Picture& pic = book_.add("button_go", toolW, 50);
        Canvas c(pic, book_.scale(), book_.font());
        drawButtonFace(c, toolW, 50, Rgb::hex(0xf4f4f4), 14);
    }
    for (bool fast : {false, true}) {
        // Fast-forward, not "play": at normal speed a blue button with the double arrow; at double
        // speed it lights up orange with a glow and shows "x2" under a sharper arrow.
        Picture& pic = book_.add(fast ? "SpeedButton_2" : "SpeedButton", 50, 44);
        Canvas c(pic, book_.scale(), book_.font());
        if (fast) {
            c.roundRect(0.5, 0.5, 49, 43, 12);
            c.fill(p::goldLight.withAlpha(0.9));
            c.save();
            c.translate(2, 1.5);
            drawButtonFace(c, 46, 41, Rgb::hex(0xff8a1e), 11);
            c.restore();
        } else {
            drawButtonFace(c, 50, 44, Rgb::hex(0x3d8fe0), 12);
        }
        const double y = fast ? 16 : 20.5, size = fast ? 7.5 : 9.5;
        for (int i = 0; i < (fast ? 3 : 2); ++i) {
            const double x = (fast ? 12.5 : 12) + i * (fast ? 8.5 : 12);
            c.polygon({{x, y - size}, {x + size * 1.25, y}, {x, y + size}});
            c.fillInk(p::white, 1.3);
        }
        if (fast) {
            c.text("x2", 25, 31.5, 11, p::white, p::ink, 3);
            c.text("x2", 25, 31.5, 11, p::white, p::ink, 0);
        }
    }
    for (bool on : {true, false}) {
        Picture& pic = book_.add(on ? "button_sound" : "button_sound_no", 44, 44);
        Canvas c(pic, book_.scale(), book_.font());
        drawButtonFace(c, 44, 44, Rgb::hex(0x3d8fe0), 20);
        speaker(c, 19, 20.5);
        if (on) {
            for (int i = 0; i < 2; ++i) {
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), 21, 20.5, 6 + i * 5, -0.8, 0.8);
                c.stroke(p::ink, 4, true);
                c.stroke(p::white, 2);
            }
        } else {
            c.line(25, 14, 35, 27, p::ink, 5);
            c.line(35, 14, 25, 27, p::ink, 5);
            c.line(25, 14, 35, 27, p::red, 2.6);
            c.line(35, 14, 25, 27, p::red, 2.6);
        }
    }
    {
        Picture& pic = book_.add("ButtonExit", 40, 40);
        Canvas c(pic, book_.scale(), book_.font());
        drawButtonFace(c, 40, 40, p::red, 18);
        cairo_new_path(c.cr());
        cairo_arc(c.cr(), 20, 19.5, 8, -M_PI / 2 + 0.7, 3 * M_PI / 2 - 0.7);
        c.stroke(p::ink, 5, true);
        c.stroke(p::white, 2.6);
        c.line(20, 9, 20, 18, p::ink, 5);
        c.line(20, 9, 20, 18, p::white, 2.6);
    }
}

}  // namespace artgen
