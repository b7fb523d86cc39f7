#include "AnimatedItemArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "GroupMark.h"
#include "ItemArt.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

// A wooden post standing on the ground at base, height h above the ground (0 is flush).
void drawPost(Canvas& c, double cx, double base, double h, double r) {
    // The socket is 2.5 wider than the post and is drawn even at height 0, so a flush post still
    // shows a dark ring around its top.
    c.ellipse(cx, base, r + 2.5, (r + 2.5) * 0.45);
    c.fillInk(p::woodDark.darker(0.35), 1.0);
    if (h > 0.2) {
        c.rect(cx - r, base - h, 2 * r, h);
        c.fill(p::wood, true);
        // The path kept by the fill above becomes the clip, which holds the light and dark bands
        // and the hoops inside the post. Without the restore below, the foot and the outline would
        // be cut too.
        cairo_save(c.cr());
        cairo_clip(c.cr());
        c.rect(cx - r, base - h, r * 0.55, h);
        c.fill(p::woodLight);
        c.rect(cx + r * 0.5, base - h, r * 0.5, h);
        c.fill(p::woodDark.withAlpha(0.6));
        // Hoops start 6 below the top and repeat every 9. With base 42 and h 32 they fall at 16,
        // 25 and 34.
        for (double y = base - h + 6; y < base - 1; y += 9) {
            c.rect(cx - r, y, 2 * r, 2);
            c.fill(p::ironDark);
        }
        cairo_restore(c.cr());
        c.ellipse(cx, base, r, r * 0.45);
        c.fill(p::wood);
        c.rect(cx - r, base - h, 2 * r, h);
        c.stroke(p::ink, Canvas::outline);
    }
    // The top comes last so that it covers the straight upper edge of the body; at height 0 it
    // lies directly in the socket.
    c.ellipse(cx, base - h, r, r * 0.45);
    c.fillInk(p::woodLight);
    c.ellipse(cx, base - h, r * 0.55, r * 0.24);
    c.stroke(p::woodDark, 0.8);
}

}  // namespace

void AnimatedItemArt::draw() {
    drawColumns();
    drawGates();
    drawDoors();
    drawHoles();
    drawSkeletons();
    drawTotems();
    drawTreasures();
    drawStars();
}

void AnimatedItemArt::drawColumns() {
    // The player's wooden column: flush with the ground (walkable) up to a post (blocking) that stays
    // inside its cell, its top just under the cell's upper edge.
    for (int i = 0; i < 6; ++i) {
        Canvas c(addCellFrame("column_9"), book_.scale(), book_.font());
        double h = std::pow(i / 5.0, 0.8) * 21;
        c.ellipse(16, 28.5, 11, 3);
        c.fill(p::shadow);
        drawPost(c, 16, 26.5, h, 7.5);
        if (i == 5) {
            c.star(11, 7.5, 2.2, 0.7, 4);
            c.fill(p::white.withAlpha(0.9));
        }
    }
}

void AnimatedItemArt::drawGates() {
    // Gate group g: iron bars with the group's colour and its shape on a plate in the middle; frame 0
    // of the group lies flat in the ground (the plate on the slot), frame 5 stands up and blocks the way.
    for (int g = 1; g <= GroupMark::count; ++g) {
        GroupMark mark = GroupMark::ofGate(g);
        Rgb colour = mark.colour();
        for (int i = 0; i < 6; ++i) {
            Canvas c(addCellFrame("column_6"), book_.scale(), book_.font());
            // Drawn on a canvas 12 units taller than the cell, whose top 12 units stay empty: the
            // raised bars end just under the cell's upper edge.
            c.translate(0, -12);
            double t = i / 5.0;
            double h = t * 22;
            // The slot in the ground, in the group's colour.
            c.roundRect(2.5, 35, 27, 7, 3);
            c.fillInk(colour.darker(0.25), 1.0);
            c.roundRect(5, 37, 22, 3, 1.5);
            c.fill(p::ink.withAlpha(0.8));
            if (i == 0) {
                for (double x : {8.0, 24.0}) {
                    c.line(x, 37.5, x, 39.5, p::iron, 1.2);
                }
                mark.drawBadge(c, 16, 38.5, 5.6);
                continue;
            }
            double top = 38.5 - h;
            for (double x = 7; x <= 25; x += 4.5) {
                c.inkLine(x, 38.5, x, top + 2, p::iron, 1.6);
                c.polygon({{x - 1.8, top + 2.5}, {x, top - 1.5}, {x + 1.8, top + 2.5}});
                c.fillInk(p::ironLight, 0.8);
            }
            if (h > 8) {
                c.rect(5, top + 5, 22, 3);
                c.fillInk(colour, 1.0);
                c.rect(5, 38.5 - h * 0.35, 22, 2.4);
                c.fillInk(colour, 1.0);
            }
            for (double x : {4.0, 28.0}) {
                c.rect(x - 2, top + 1, 4, 38.5 - top);
                c.fillInk(p::ironDark, 1.0);
                c.circle(x, top + 1, 2.6);
                c.fillInk(colour, 1.0);
            }
            // The plate rises with the bars, from the slot to the middle of the raised gate.
            mark.drawBadge(c, 16, 38.5 - h * 0.5, 5.6 + t * 0.8);
        }
    }
    // Gate buttons: a round plate in the group's colour with its shape, pushed down over four frames.
    for (int g = 1; g <= GroupMark::count; ++g) {
        GroupMark mark = GroupMark::ofGate(g);
        Rgb colour = mark.colour();
        for (int i = 0; i < 4; ++i) {
            Picture& pic = book_.addFrame("Door_button_1", 28, 28);
            book_.centre(pic);
            Canvas c(pic, book_.scale(), book_.font());
            double press = i / 3.0;
            c.ellipse(14, 16, 12.5, 8.5);
            c.fillInk(p::stone, 1.2);
            c.ellipse(14, 16, 9, 5.8);
            c.fill(p::stoneDark);
            double lift = (1 - press) * 4;
            c.rect(5.5, 16 - lift, 17, lift);
            c.fill(colour.darker(0.3));
            c.ellipse(14, 16, 8.5, 5.4);
            c.fill(colour.darker(0.3));
            c.ellipse(14, 16 - lift, 8.5, 5.4);
            c.fillInk(press > 0.9 ? colour.darker(0.15) : colour, 1.1);
            c.save();
            // Seen from above at a slant, like the plate it lies on.
            c.translate(14, 16 - lift);
            c.scaleBy(1, 0.8);
            mark.drawShape(c, 0, 0, 4.6);
            c.restore();
        }
    }
}

Picture& AnimatedItemArt::addCellFrame(const char* animation) {
    // Whatever stands on the map stays inside its cell: a picture reaching into the row above would
    // hide what lies there (an arrow cell above a door, a key above a gate), and on the top row it
    // would be cut off by the edge of the map.
    Picture& pic = book_.addFrame(animation, 32, 32);
    book_.place(pic, -16, -16);
    return pic;
}

void AnimatedItemArt::drawDoors() {
    // The exit door in its stone arch: closed and locked, swinging open to a bright way out.
    for (int i = 0; i < 6; ++i) {
        Canvas c(addCellFrame("Door_5"), book_.scale(), book_.font());
        // The arch is drawn from y 1 down to its shadow at 48, and fitted into the cell.
        c.translate(16, 0.5);
        c.scaleBy(0.82, 31.0 / 47);
        c.translate(-16, -1);
        double t = i / 5.0;
        c.ellipse(16, 44, 15, 4);
        c.fill(p::shadow);
        cairo_t* cr = c.cr();
        auto arch = [&](double inset) {
            cairo_new_path(cr);
            cairo_move_to(cr, 1 + inset, 44);
            cairo_line_to(cr, 1 + inset, 17);
            cairo_arc(cr, 16, 17, 15 - inset, M_PI, 2 * M_PI);
            cairo_line_to(cr, 31 - inset, 44);
            cairo_close_path(cr);
        };
        arch(0);
        c.fillInk(p::stone);
        for (int row = 0; row < 4; ++row) {
            c.line(1.5, 22 + row * 6, 5.5, 22 + row * 6, p::stoneDark, 0.8);
            c.line(26.5, 22 + row * 6, 30.5, 22 + row * 6, p::stoneDark, 0.8);
        }
        arch(4.5);
        c.fill(Rgb::hex(0x3a2a20));
        arch(4.5);
        c.save();
        cairo_clip(cr);
        // Daylight beyond the door.
        c.rect(5, 4, 22, 41);
        c.fillVertical(4, p::sky.withAlpha(t), 44, p::sand.withAlpha(t));
        double w = 22 * (1 - t * 0.85);
        c.rect(5.5, 5, w, 39);
        c.fill(p::wood, true);
        c.stroke(p::ink, 1.2);
        for (double x = 5.5 + w / 3; x < 5.5 + w - 1; x += w / 3) {
            c.line(x, 5, x, 44, p::woodDark, 0.9);
        }
        if (w > 6) {
            c.rect(5.5, 15, w, 2.4);
            c.fill(p::ironDark);
            c.rect(5.5, 33, w, 2.4);
            c.fill(p::ironDark);
        }
        c.restore();
        arch(4.5);
        c.stroke(p::ink, 1.2);
        if (i == 0) {
            // A padlock: it needs the key.
            c.roundRect(12.5, 24, 7, 6, 1.2);
            c.fillInk(p::gold, 1.0);
            cairo_new_path(cr);
            cairo_arc(cr, 16, 24, 2.5, M_PI, 2 * M_PI);
            c.stroke(p::ink, 2.6);
            cairo_new_path(cr);
            cairo_arc(cr, 16, 24, 2.5, M_PI, 2 * M_PI);
            c.stroke(p::ironLight, 1.2);
            c.circle(16, 26.5, 0.9);
            c.fill(p::ink);
        }
    }
}

void AnimatedItemArt::drawHoles() {
    // A pit in the sand; swallowing, sand swirls into it and a puff of dust rises and settles.
    for (int i = 0; i < 10; ++i) {
        Picture& pic = book_.addFrame("Hole_6", 32, 32);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        double t = i / 9.0;
        // Rises from 0 to nearly 1 around frames 4 and 5 and falls back to about 0 at frame 9, so
        // the pit widens and closes to its resting size without a jump.
        double open = i == 0 ? 0 : std::sin(t * M_PI);
        c.ellipse(16, 17, 13.5 + open, 9.5 + open * 0.7);
        c.fillInk(p::sandDark, 1.2);
        c.ellipse(16, 17.8, 10 + open * 1.5, 6.5 + open);
        c.fillRadial(16, 19, 10, Rgb::hex(0x120c08), Rgb::hex(0x4a3422));
        // Five stones on an ellipse just inside the rim. Steps of 1.25 radians make 6.25 for five,
        // close enough to a full turn of 6.28 to look even.
        for (int k = 0; k < 5; ++k) {
            double a = k * 1.25 + 0.3;
            c.circle(16 + std::cos(a) * 12, 17 + std::sin(a) * 8.4, 1.4);
            c.fillInk(p::rock, 0.7);
        }
        if (i > 0) {
            cairo_t* cr = c.cr();
            for (int k = 0; k < 3; ++k) {
                // Three arcs about a third of a turn apart. The start angle advances 8 radians
                // over the animation, roughly 0.9 per frame, and the opacity follows the opening,
                // so the swirl fades in and out with it.
                double a = t * 8 + k * 2.1;
                cairo_new_path(cr);
                cairo_arc(cr, 16, 17.8, 6 + k * 1.5, a, a + 1.6);
                c.stroke(p::sandLight.withAlpha(0.8 * open), 1.2);
            }
            // The dust waits until t passes 0.35: frame 3 (0.33) clamps to 0 and frame 4 (0.44)
            // gives about 0.15. By frame 9 it is about 1, where the opacity reaches 0 and the dust
            // has settled.
            double puff = std::clamp((t - 0.35) / 0.65, 0.0, 1.0);
            if (puff > 0) {
                for (int k = 0; k < 4; ++k) {
                    // The four puffs spread from the centre line as they rise and grow, with the
                    // second and fourth 2 lower to break up the row.
                    double x = 16 + (k - 1.5) * 6 * (0.6 + puff);
                    double y = 12 - puff * 7 + (k % 2) * 2;
                    c.circle(x, y, 2.5 + puff * 2.5);
                    c.fill(p::sandLight.withAlpha(0.85 * (1 - puff)), true);
                    c.stroke(p::sandDark.withAlpha(0.6 * (1 - puff)), 0.8);
                }
            }
        }
    }
}

void AnimatedItemArt::drawSkeletons() {
    // Idle: the skeleton sways and clacks its jaw; struck, it falls apart into a pile of bones.
    auto bone = [](Canvas& c, double x0, double y0, double x1, double y1) {
        c.inkLine(x0, y0, x1, y1, p::bone, 1.8);
        c.circle(x0, y0, 1.3);
        c.fillInk(p::bone, 0.7);
        c.circle(x1, y1, 1.3);
        c.fillInk(p::bone, 0.7);
    };
    auto skull = [](Canvas& c, double x, double y, double jaw, double angle) {
        c.save();
        c.translate(x, y);
        c.rotate(angle);
        c.roundRect(-4, 2.5 + jaw, 8, 3.2, 1.2);
        c.fillInk(p::boneDark, 0.9);
        c.circle(0, 0, 6.4);
        c.fillInk(p::bone);
        c.ellipse(-2.4, 0.2, 1.8, 2.1);
        c.fill(p::ink);
        c.ellipse(2.4, 0.2, 1.8, 2.1);
        c.fill(p::ink);
        c.circle(-2.2, 0.2, 0.6);
        c.fill(p::red);
        c.circle(2.6, 0.2, 0.6);
        c.fill(p::red);
        c.polygon({{-0.8, 3}, {0, 1.8}, {0.8, 3}});
        c.fill(p::ink);
        c.restore();
    };
    for (int i = 0; i < 15; ++i) {
        Canvas c(addCellFrame("Enemy_Skeleton_5"), book_.scale(), book_.font());
        // Drawn 36 x 46 from its sword's tip at y 2.5 to its shadow at 43.5, and fitted into the cell.
        constexpr double k = 31.0 / 41;
        c.translate(16 - 19 * k, 0.5);
        c.scaleBy(k, k);
        c.translate(0, -2.5);
        c.ellipse(18, 40.5, 11, 2.8);
        c.fill(p::shadow);
        if (i < 8) {
            double s = std::sin(i / 8.0 * 2 * M_PI);
            double sway = s * 1.2;
            double jaw = std::abs(std::sin(i / 8.0 * 4 * M_PI)) * 1.6;
            bone(c, 14.5, 29, 13.5 + sway * 0.3, 39);
            bone(c, 21.5, 29, 22.5 + sway * 0.3, 39);
            c.ellipse(18, 28.5, 5, 2.2);
            c.fillInk(p::bone, 0.9);
            c.inkLine(18 + sway * 0.5, 28, 18 + sway, 16, p::bone, 1.6);
            for (int r = 0; r < 3; ++r) {
                double y = 18 + r * 3;
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), 18 + sway * 0.8, y - 2.5, 5.5 - r * 0.6, 0.35, M_PI - 0.35);
                c.stroke(p::ink, 2.6, true);
                c.stroke(p::bone, 1.2);
            }
            bone(c, 13 + sway, 16.5, 8, 25 - s);
            bone(c, 23 + sway, 16.5, 28, 23 + s);
            // A rusty sword raised in the right hand.
            c.inkLine(28, 23 + s, 31, 8 + s, Rgb::hex(0xb08a6a), 1.6);
            c.line(26, 21.5 + s, 30.5, 23.5 + s, p::ink, 2.2);
            skull(c, 18 + sway, 10, jaw, sway * 0.05);
        } else {
            double t = (i - 8) / 6.0;
            double fall = t * t;
            bone(c, 14.5 - fall * 3, 29 + fall * 9, 13 - fall * 5, 39);
            bone(c, 21.5 + fall * 2, 29 + fall * 9, 24 + fall * 5, 39);
            c.ellipse(18 - fall * 1, 28.5 + fall * 10, 5, 2.2);
            c.fillInk(p::bone, 0.9);
            bone(c, 12 - fall * 2, 17 + fall * 20, 8 - fall * 1, 25 + fall * 13);
            bone(c, 24 + fall * 3, 17 + fall * 20, 28 + fall * 2, 23 + fall * 14);
            for (int r = 0; r < 2; ++r) {
                double y = 18 + r * 3 + fall * (18 - r * 2);
                cairo_new_path(c.cr());
                cairo_arc(c.cr(), 18, y - 2.5, 5 - r, 0.35, M_PI - 0.35);
                c.stroke(p::ink, 2.6, true);
                c.stroke(p::bone, 1.2);
            }
            c.inkLine(28 + fall * 3, 23 + fall * 15, 31 - fall * 2, 8 + fall * 28, Rgb::hex(0xb08a6a), 1.6);
            double sx = 18 + fall * 5, sy = 10 + fall * 25;
            skull(c, sx, sy, 1.5 * (1 - t), fall * 1.2);
            if (i == 14) {
                c.star(9, 30, 2.4, 0.8, 4);
                c.fill(p::white);
            }
        }
    }
}

void AnimatedItemArt::drawTotems() {
    // Totem group g, direction d (1 up, 2 right, 3 down, 4 left): a carved pole in the group's
    // colour, the group's shape on its chest and a big arrow showing where it shoots.
    for (int g = 1; g <= GroupMark::count; ++g) {
        GroupMark mark = GroupMark::ofTotem(g);
        Rgb colour = mark.colour();
        for (int d = 1; d <= 4; ++d) {
            Canvas c(addCellFrame("Totem_3"), book_.scale(), book_.font());
            // Drawn 32 x 52 from its band at y 1.5 to its shadow at 47.5, and fitted into the cell.
            c.translate(16, 0.5);
            c.scaleBy(0.9, 31.0 / 46);
            c.translate(-16, -1.5);
            c.ellipse(16, 44, 12, 3.6);
            c.fill(p::shadow);
            c.roundRect(7, 9, 18, 35, 4);
            c.fillInk(p::wood);
            c.rect(7, 9, 5, 35);
            c.fill(p::woodLight.withAlpha(0.6));
            // The face: angry eyes and a mouth that shoots.
            c.polygon({{9.5, 12}, {14.5, 14}, {9.5, 16}});
            c.fillInk(p::white, 0.8);
            c.polygon({{22.5, 12}, {17.5, 14}, {22.5, 16}});
            c.fillInk(p::white, 0.8);
            c.roundRect(11, 17, 10, 3.6, 1.5);
            c.fillInk(p::ink, 0.6);
            c.roundRect(5, 2, 22, 8, 3);
            c.fillInk(colour);
            c.polygon({{5, 3}, {1, 8}, {7, 9}});
            c.fillInk(colour.darker(0.2), 1.0);
            c.polygon({{27, 3}, {31, 8}, {25, 9}});
            c.fillInk(colour.darker(0.2), 1.0);
            mark.drawBadge(c, 16, 26.5, 5.8);
            c.save();
            c.translate(16, 38);
            c.rotate((d - 1) * M_PI / 2);
            c.scaleBy(0.8, 0.8);
            c.polygon({{0, -6.5}, {5.5, 0}, {2, 0}, {2, 5}, {-2, 5}, {-2, 0}, {-5.5, 0}});
            c.fillInk(p::goldLight, 1.3);
            c.restore();
        }
    }
    // Totem buttons: a square stone plate in the group's colour with its shape. Frames 0 and 1 of a
    // group are at rest; pressed it sinks and comes back up.
    for (int g = 1; g <= GroupMark::count; ++g) {
        GroupMark mark = GroupMark::ofTotem(g);
        Rgb colour = mark.colour();
        const double depth[7] = {0, 0, 0.5, 1, 1, 0.6, 0.2};
        for (int i = 0; i < 7; ++i) {
            Picture& pic = book_.addFrame("ButtonTottem_5", 28, 28);
            book_.centre(pic);
            Canvas c(pic, book_.scale(), book_.font());
            double press = depth[i];
            c.roundRect(2, 5, 24, 20, 4);
            c.fillInk(p::stone, 1.2);
            c.roundRect(5, 8, 18, 14, 3);
            c.fill(p::stoneDark);
            double lift = (1 - press) * 3.5;
            c.roundRect(5, 8 - lift, 18, 14, 3);
            c.fillInk(press > 0.9 ? colour.darker(0.2) : colour, 1.1);
            mark.drawShape(c, 14, 15 - lift, 4.8);
        }
    }
}

// Paints one treasure with no glow or shadow, so that drawTreasures can also use the bare shape as
// a mask. Coordinates assume a 48 x 48 design area, and a value outside 0 to 6 draws the crown.
void AnimatedItemArt::drawTreasure(Canvas& c, int which) {
    cairo_t* cr = c.cr();
    switch (which) {
        case 0: {  // cup
            c.ellipse(24, 42, 11, 3);
            c.fillInk(p::goldDark);
            c.rect(21, 30, 6, 11);
            c.fillInk(p::gold);
            cairo_new_path(cr);
            cairo_move_to(cr, 11, 10);
            cairo_curve_to(cr, 11, 26, 16, 31, 24, 31);
            cairo_curve_to(cr, 32, 31, 37, 26, 37, 10);
            cairo_close_path(cr);
            c.fillInk(p::gold);
            for (double x : {9.0, 39.0}) {
                cairo_new_path(cr);
                // Each handle is the outward half of a circle: the left arc runs through pi and
                // the right one through 0.
                cairo_arc(cr, x, 17, 5, x < 20 ? M_PI / 2 : -M_PI / 2, x < 20 ? 3 * M_PI / 2 : M_PI / 2);
                c.stroke(p::ink, 4.4, true);
                c.stroke(p::gold, 2);
            }
            c.ellipse(24, 10, 13, 3.5);
            c.fillInk(p::goldDark);
            c.circle(24, 20, 3.5);
            c.fillInk(p::red, 1.0);
            c.rect(14, 12, 3, 12);
            c.fill(p::goldLight.withAlpha(0.8));
            break;
        }
        case 1: {  // chest
            c.roundRect(6, 20, 36, 22, 3);
            c.fillInk(p::wood);
            cairo_new_path(cr);
            cairo_move_to(cr, 6, 22);
            cairo_curve_to(cr, 6, 8, 42, 8, 42, 22);
            cairo_close_path(cr);
            c.fillInk(p::woodLight);
            // The bands run over lid and body alike, and the seam and lock are painted across them
            // afterwards.
            for (double x : {12.0, 36.0}) {
                c.rect(x - 2, 12, 4, 30);
                c.fillInk(p::gold, 1.0);
            }
            c.rect(6, 21, 36, 3);
            c.fillInk(p::goldDark, 1.0);
            c.roundRect(20.5, 22, 7, 8, 1.5);
            c.fillInk(p::gold);
            c.circle(24, 25.5, 1.2);
            c.fill(p::ink);
            ItemArt::drawCoin(c, 17, 19, 3.2);
            ItemArt::drawCoin(c, 31, 18.5, 3.2);
            break;
        }
        case 2: {  // diamond
            c.polygon({{12, 18}, {18, 10}, {30, 10}, {36, 18}, {24, 40}});
            c.fillInk(Rgb::hex(0x7fe9ff));
            c.polygon({{12, 18}, {36, 18}, {24, 40}});
            c.fill(Rgb::hex(0x3fbde8));
            c.polygon({{18, 18}, {24, 10}, {30, 18}, {24, 40}});
            c.fill(Rgb::hex(0xb8f6ff));
            // The same outline again, because the facets have painted over the inner half of the
            // first ink line.
            c.polygon({{12, 18}, {18, 10}, {30, 10}, {36, 18}, {24, 40}});
            c.stroke(p::ink, Canvas::outline);
            c.line(12, 18, 36, 18, p::ink, 0.9);
            c.star(33, 9, 4, 1.2, 4);
            c.fill(p::white);
            break;
        }
        case 3: {  // egg
            cairo_new_path(cr);
            cairo_move_to(cr, 24, 7);
            cairo_curve_to(cr, 34, 7, 39, 22, 39, 29);
            cairo_curve_to(cr, 39, 37, 32, 42, 24, 42);
            cairo_curve_to(cr, 16, 42, 9, 37, 9, 29);
            cairo_curve_to(cr, 9, 22, 14, 7, 24, 7);
            cairo_close_path(cr);
            c.fillInk(p::gold);
            c.rect(9, 24, 30, 5);
            c.fill(p::red);
            // Four dots along the band, at 13, 19, 25 and 31.
            for (double x = 13; x < 37; x += 6) {
                c.circle(x, 26.5, 1.3);
                c.fill(p::white);
            }
            c.ellipse(18, 16, 3, 5);
            c.fill(p::goldLight);
            break;
        }
        case 4: {  // harp
            cairo_new_path(cr);
            cairo_move_to(cr, 12, 42);
            cairo_line_to(cr, 12, 12);
            cairo_curve_to(cr, 20, 4, 30, 20, 38, 12);
            cairo_line_to(cr, 36, 42);
            cairo_close_path(cr);
            // The frame is stroked and not filled, so the space between the strings stays open;
            // the path is kept for the narrower gold line.
            c.stroke(p::ink, 5.6, true);
            c.stroke(p::gold, 3.2);
            for (double x = 16; x < 36; x += 4) {
                // Approximates the curved upper edge of the frame, so the strings start near it:
                // about 13.3 at x = 16 and 15.3 at x = 32. Their lower ends lean left by a tenth
                // of the distance from x = 12.
                double top = 12 + std::sin((x - 12) / 26 * M_PI) * 2 + (x - 12) * 0.1;
                c.line(x, top, x - 0.1 * (x - 12), 41, p::white, 0.8);
            }
            c.circle(12, 12, 3);
            c.fillInk(p::red, 1.0);
            break;
        }
        case 5: {  // lamp
            c.ellipse(24, 37, 15, 5);
            c.fillInk(p::goldDark);
            cairo_new_path(cr);
            cairo_move_to(cr, 9, 34);
            cairo_curve_to(cr, 10, 24, 30, 22, 38, 30);
            cairo_line_to(cr, 46, 24);
            cairo_line_to(cr, 43, 33);
            cairo_curve_to(cr, 36, 38, 14, 40, 9, 34);
            cairo_close_path(cr);
            c.fillInk(p::gold);
            cairo_new_path(cr);
            cairo_arc(cr, 8, 30, 4.5, M_PI / 2, 3 * M_PI / 2);
            c.stroke(p::ink, 4.2, true);
            c.stroke(p::gold, 1.8);
            c.ellipse(22, 24, 6, 2.5);
            c.fillInk(p::goldDark, 1.0);
            c.circle(22, 19.5, 2.6);
            c.fillInk(p::gold, 1.0);
            c.polygon({{44, 22}, {46, 14}, {48, 22}});
            c.fill(Rgb::hex(0xff9a2e));
            break;
        }
        case 6: {  // staff
            c.inkLine(14, 44, 30, 14, p::woodLight, 3);
            c.circle(31, 12, 7);
            c.fillInk(p::purple);
            c.circle(29, 10, 2.5);
            c.fill(Rgb::hex(0xd6b0ff));
            cairo_new_path(cr);
            // Nearly half a turn of gold at radius 9, clear of the orb's radius of 7, running over
            // its upper right side.
            cairo_arc(cr, 31, 12, 9, -2.4, 0.6);
            c.stroke(p::ink, 3.6, true);
            c.stroke(p::gold, 1.6);
            c.star(40, 6, 3.5, 1.1, 4);
            c.fill(p::white);
            break;
        }
        default: {  // crown
            c.polygon({{8, 36}, {6, 14}, {16, 24}, {24, 9}, {32, 24}, {42, 14}, {40, 36}});
            c.fillInk(p::gold);
            c.rect(8, 32, 32, 7);
            c.fillInk(p::goldDark);
            for (auto [x, colour] :
                 {std::pair{14.0, p::red}, std::pair{24.0, p::blue}, std::pair{34.0, p::green}}) {
                c.circle(x, 35.5, 2.2);
                c.fillInk(colour, 0.8);
            }
            // These points repeat the three spike tips of the crown's polygon and must move with
            // them.
            for (auto [x, y] : {std::pair{6.0, 14.0}, std::pair{24.0, 9.0}, std::pair{42.0, 14.0}}) {
                c.circle(x, y, 2.2);
                c.fillInk(p::goldLight, 0.9);
            }
            break;
        }
    }
}

void AnimatedItemArt::drawTreasures() {
    // The position in this list is the number passed to drawTreasure, so its order must match the
    // cases there.
    const char* names[8] = {"Trea_cup_1",  "Treasure_Shest_1", "trea_diamond_1", "trea_egg_1",
                            "trea_harp_1", "trea_lamp_1",      "trea_staf",      "Trea_crown_1"};
    for (int t = 0; t < 8; ++t) {
        for (int frame = 0; frame < 2; ++frame) {
            Picture& pic = book_.addFrame(names[t], 48, 48);
            book_.centre(pic);
            Canvas c(pic, book_.scale(), book_.font());
            if (frame == 0) {
                // The glow fades to fully transparent at the circle's own radius of 22, so it
                // shows no edge.
                c.circle(24, 25, 22);
                c.fillRadial(24, 25, 22, p::goldLight.withAlpha(0.7), p::goldLight.withAlpha(0));
                drawTreasure(c, t);
            } else {
                // Not found yet: a dim silhouette of the same shape.
                cairo_push_group(c.cr());
                drawTreasure(c, t);
                // The treasure was drawn into a separate group, and the mask uses just its
                // opacity: one flat colour is painted where the shape is, so its own colours
                // vanish. Popping the group restores the earlier drawing state, so the colour has
                // to be set after it. The caller owns the returned pattern and must destroy it.
                cairo_pattern_t* shape = cairo_pop_group(c.cr());
                cairo_set_source_rgba(c.cr(), 0.16, 0.2, 0.32, 0.55);
                cairo_mask(c.cr(), shape);
                cairo_pattern_destroy(shape);
            }
        }
    }
}

void AnimatedItemArt::drawStars() {
    // One, two and three stars; the middle one larger.
    for (int n = 1; n <= 3; ++n) {
        Picture& pic = book_.addFrame("Star_1", 84, 30);
        // Centred high on the map in the game, and still inside a level preview of the map.
        pic.offsetX = -pic.width() / 4;
        pic.offsetY = -pic.height() / 2;
        Canvas c(pic, book_.scale(), book_.font());
        // The flags fill from left to right: n = 1 turns on the left star, n = 2 adds the middle
        // one and n = 3 the right one.
        ItemArt::drawStar(c, 15, 17, 12, n >= 1);
        ItemArt::drawStar(c, 69, 17, 12, n >= 3);
        ItemArt::drawStar(c, 42, 15, 14, n >= 2);
    }
}

}  // namespace artgen
