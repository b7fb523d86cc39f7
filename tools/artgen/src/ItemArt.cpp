/*
 * Paints the small pictures of the playing field: pickups, arrows, placement previews, help
 * pictures and beach scenery. Each picture is added to the book by name, in most cases given its
 * anchor, and then drawn through its own Canvas in design units, where later shapes cover earlier
 * ones. The coin, heap, column and star routines take a centre and a radius and keep no state, so
 * they serve at several sizes. HudArt puts the same heap and column on its tool buttons, so a
 * change to their proportions shows there too.
 */
#include "ItemArt.h"

#include <cairo.h>

#include <cmath>
#include <string>

#include "Canvas.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

void groundShadow(Canvas& c, double x, double y, double rx, double ry) {
    c.ellipse(x, y, rx, ry);
    c.fill(p::shadow);
}

// The origin is the arrow's middle, so a caller can turn it in place. At len 24 the tip is at -12
// and the feathers end at 12.5.
void drawFlyingArrow(Canvas& c, double len) {
    // Drawn pointing up along x = 0 from y = -len/2 (tip) to len/2 (feathers).
    double h = len / 2;
    c.polygon({{-3.2, h - 1}, {0, h - 6}, {3.2, h - 1}, {3.2, h + 0.5}, {0, h - 3}, {-3.2, h + 0.5}});
    c.fillInk(p::red, 0.9);
    // The shaft starts at -h + 5, just below the notch of the head at -h + 4.8; the head is drawn
    // after it and covers the joint.
    c.inkLine(0, -h + 5, 0, h - 2, p::woodLight, 1.6);
    c.polygon({{0, -h}, {3.4, -h + 6}, {0, -h + 4.8}, {-3.4, -h + 6}});
    c.fillInk(p::ironLight, 0.9);
}

}  // namespace

// Everything scales with r except the outline, which stops thinning at 0.8, reached at r of about
// 6.7, so that small coins keep a visible edge.
void ItemArt::drawCoin(Canvas& c, double x, double y, double r) {
    c.circle(x, y, r);
    c.fillInk(p::gold, std::max(0.8, r * 0.12));
    c.circle(x, y, r * 0.68);
    c.stroke(p::goldDark, r * 0.13);
    c.ellipse(x - r * 0.3, y - r * 0.35, r * 0.25, r * 0.16);
    c.fill(p::goldLight);
}

void ItemArt::drawCoinPile(Canvas& c, double x, double y, double r) {
    // A heap of coins lying flat, one standing on edge, and a glint.
    for (int i = 0; i < 4; ++i) {
        // The coins go from the bottom up, each overlapping the one before: at r = 10 their
        // centres lie at +5.5, +2.3, -0.9 and -4.1 from y, swaying a little left and right.
        double cy = y + r * 0.55 - i * r * 0.32;
        double cx = x + (i % 2 == 0 ? -r * 0.12 : r * 0.14);
        c.ellipse(cx, cy, r * 0.85, r * 0.38);
        c.fillInk(i % 2 == 0 ? p::goldDark : p::gold, std::max(0.8, r * 0.1));
    }
    // The top coin lies almost level with the loop's last one (-0.42 r against -0.41 r) but
    // further left, covering most of it; only this one carries the inner ring.
    c.ellipse(x - r * 0.15, y - r * 0.42, r * 0.85, r * 0.38);
    c.fillInk(p::gold, std::max(0.8, r * 0.1));
    c.ellipse(x - r * 0.15, y - r * 0.42, r * 0.5, r * 0.2);
    c.stroke(p::goldDark, r * 0.08);
    drawCoin(c, x + r * 0.55, y - r * 0.1, r * 0.55);
    c.star(x - r * 0.55, y - r * 0.75, r * 0.32, r * 0.1, 4);
    c.fill(p::white);
}

// The body runs from y - 0.7 r to y + 0.8 r, and an ellipse as wide as the body is centred on each
// of those edges. They come after the body to hide its straight ends, so a change to the body's
// height has to move them too.
void ItemArt::drawColumnIcon(Canvas& c, double x, double y, double r) {
    double w = r * 0.9;
    c.rect(x - w / 2, y - r * 0.7, w, r * 1.5);
    c.fillInk(p::wood, std::max(0.8, r * 0.1));
    c.rect(x - w / 2, y + r * 0.2, w, r * 0.25);
    c.fill(p::ironDark);
    c.ellipse(x, y - r * 0.7, w / 2, r * 0.22);
    c.fillInk(p::woodLight, std::max(0.8, r * 0.1));
    c.ellipse(x, y + r * 0.8, w / 2, r * 0.22);
    c.fill(p::woodDark);
}

// An unlit star is plain darkened grey; a lit one adds a smaller pale star, shifted up and left as
// a highlight. Below r = 10 the outline stays at 1.0.
void ItemArt::drawStar(Canvas& c, double x, double y, double r, bool lit) {
    c.star(x, y, r, r * 0.48, 5);
    c.fillInk(lit ? p::gold : p::grey.darker(0.2), std::max(1.0, r * 0.1));
    if (lit) {
        c.star(x - r * 0.12, y - r * 0.12, r * 0.45, r * 0.22, 5);
        c.fill(p::goldLight.withAlpha(0.8));
    }
}

void ItemArt::draw() {
    drawPickups();
    drawArrows();
    drawPreviews();
    drawHelp();
    drawDecorations();
}

void ItemArt::drawPickups() {
    {
        Picture& pic = book_.add("Key_1", 28, 28);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        // The shadow is drawn before the turn, so that it stays flat under the slanting key.
        groundShadow(c, 14, 21, 10, 3);
        c.save();
        c.translate(14, 14);
        // The key is built along the x axis, bow at the left and bit at the right. The turn of -45
        // degrees lifts the bit: the shaft's end at (10, 0) lands near (21, 7) of the picture.
        c.rotate(-M_PI / 4);
        c.inkLine(-3, 0, 10, 0, p::gold, 2.6);
        c.rect(5.5, 0.5, 2.2, 4.2);
        c.fillInk(p::gold, 1.0);
        c.rect(9, 0.5, 2, 3.2);
        c.fillInk(p::gold, 1.0);
        c.circle(-6.5, 0, 4.6);
        c.fillInk(p::gold);
        c.circle(-6.5, 0, 1.9);
        c.fillInk(p::goldDark.darker(0.3), 0.9);
        c.ellipse(-7.5, -2.3, 1.6, 0.9);
        c.fill(p::goldLight);
        c.restore();
    }
    {
        Picture& pic = book_.add("Saber_1", 30, 30);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        groundShadow(c, 15, 23, 11, 3);
        c.save();
        c.translate(10, 21);
        // The saber is built upright with its hilt at the origin. Turned by 45 degrees, the
        // blade's point at (2.5, -20) lands near (26, 9), still inside the 30-unit picture.
        c.rotate(M_PI / 4);
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, -1.8, -2);
        // One curve climbs the left edge to the point and the other comes back down the right. The
        // guard, painted later from y = -3, hides the blade's flat base at y = -2.
        cairo_curve_to(cr, -3.2, -9, -2, -15, 2.5, -20);
        cairo_curve_to(cr, 2.8, -13, 2.4, -7, 1.8, -2);
        cairo_close_path(cr);
        c.fillInk(p::ironLight);
        c.line(0.6, -4, 1.2, -15, p::white, 0.7);
        c.roundRect(-4.5, -3, 9, 2.4, 1.1);
        c.fillInk(p::gold);
        c.roundRect(-1.2, -0.8, 2.4, 5, 0.8);
        c.fillInk(p::woodDark);
        c.circle(0, 4.6, 1.5);
        c.fillInk(p::gold, 0.9);
        c.restore();
    }
    {
        Picture& pic = book_.add("Chest_5", 28, 28);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        groundShadow(c, 14, 21, 11, 3.2);
        drawCoinPile(c, 13.5, 15, 9);
    }
    {
        // The goal: the spot where the treasure is buried.
        Picture& pic = book_.add("goal_1", 32, 32);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        c.ellipse(16, 17, 13, 9);
        c.fill(p::sandDark.withAlpha(0.8));
        c.ellipse(16, 17, 13, 9);
        c.stroke(p::woodDark.withAlpha(0.5), 1.0);
        c.inkLine(9, 11, 23, 23, p::red, 3.2);
        c.inkLine(23, 11, 9, 23, p::red, 3.2);
        // The first bar is painted again without its outline, because the second bar's dark edge
        // would otherwise cut across it where they cross.
        c.line(9, 11, 23, 23, p::red, 3.2);
        c.star(25, 7, 3.6, 1.3, 4);
        c.fill(p::white);
        c.star(7, 25, 2.4, 0.9, 4);
        c.fill(p::goldLight);
    }
    {
        // The offset given to place is that of the bottom left corner, with y upwards: -8 centres
        // the 16-unit width, and 17 - 50 = -33 leaves the bottom edge 17 units above the cell
        // point.
        Picture& pic = book_.add("Interjectional", 16, 22);
        // The game holds the mark 50 units above the pirate's cell point; the picture comes down from
        // there to float just over his hat, at the top of his cell.
        book_.place(pic, -8, 17 - 50);
        Canvas c(pic, book_.scale(), book_.font());
        c.star(8, 11, 9, 6, 9);
        c.fillInk(p::gold, 1.0);
        c.roundRect(6.6, 4.5, 2.8, 8.5, 1.4);
        c.fill(p::red);
        c.circle(8, 16, 1.6);
        c.fill(p::red);
    }
}

void ItemArt::drawArrows() {
    // Flying arrows, 1 up, 2 right, 3 down, 4 left.
    for (int d = 1; d <= 4; ++d) {
        // Odd directions stand upright and even ones lie flat, so the picture's sides and the
        // centre used as origin swap together.
        bool vertical = d % 2 == 1;
        Picture& pic = book_.add("Arrow_" + std::to_string(d), vertical ? 10 : 26, vertical ? 26 : 10);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        c.translate(vertical ? 5 : 13, vertical ? 13 : 5);
        // Each step of d is a quarter turn clockwise from pointing up, so d = 2 points right and d
        // = 4, three quarter turns on, points left.
        c.rotate((d - 1) * M_PI / 2);
        drawFlyingArrow(c, 24);
    }
    // Arrow cells, drawn for an entry upward: in from the bottom, out to the right (or left).
    for (bool left : {false, true}) {
        Picture& pic = book_.add(left ? "ArrowCellLeft" : "ArrowCell", 32, 32);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        if (left) {
            // Together these map x to 32 - x, so the arrow's tip at 27.5 moves to 4.5. The stone
            // tile is symmetrical and stays where it was.
            c.translate(32, 0);
            c.scaleBy(-1, 1);
        }
        c.roundRect(2.5, 2.5, 27, 27, 6);
        c.fill(p::stone.withAlpha(0.85), true);
        c.stroke(p::stoneDark, 1.2);
        cairo_t* cr = c.cr();
        // A plain stroke uses up the path, so it is built anew for each of the two strokes. The
        // white line of 4.6 over the dark one of 7.2 leaves an edge of 1.3 on either side.
        auto path = [&] {
            cairo_new_path(cr);
            cairo_move_to(cr, 12, 27);
            cairo_line_to(cr, 12, 19);
            cairo_curve_to(cr, 12, 13, 15, 11.5, 20, 11.5);
        };
        path();
        c.stroke(p::ink, 7.2);
        path();
        c.stroke(p::white, 4.6);
        // The head begins at x = 19, one unit before the shaft ends, and is drawn last so that it
        // covers the shaft's end.
        c.polygon({{19, 5.5}, {27.5, 11.5}, {19, 17.5}});
        c.fillInk(p::white, 1.2);
    }
}

void ItemArt::drawPreviews() {
    struct Preview {
        const char* name;
        Rgb colour;
        int icon;  // 0 coin, 1 column, 2 removal
        bool crossed;
    };
    const Preview previews[] = {
        {"Item_gold_yes", p::green, 0, false},        {"Item_gold_no", p::red, 0, true},
        {"Item_column_yes", p::green, 1, false},      {"Item_column_no", p::red, 1, true},
        {"ItemDelete", Rgb::hex(0xff8a1e), 2, false},
    };
    for (const Preview& pv : previews) {
        Picture& pic = book_.add(pv.name, 32, 32);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(1.5, 1.5, 29, 29, 6);
        // The tint is mostly transparent, so what lies under the previewed cell still shows
        // through.
        c.fill(pv.colour.withAlpha(0.35), true);
        c.stroke(pv.colour.darker(0.15), 2.2);
        if (pv.icon == 0) {
            c.save();
            // The icon is drawn opaque into a group and faded once as a whole. Fading each shape
            // by itself would let the hidden parts of overlapping shapes show through.
            cairo_push_group(c.cr());
            drawCoin(c, 16, 16, 8);
            cairo_pop_group_to_source(c.cr());
            cairo_paint_with_alpha(c.cr(), pv.crossed ? 0.6 : 0.9);
            c.restore();
        } else if (pv.icon == 1) {
            c.save();
            cairo_push_group(c.cr());
            drawColumnIcon(c, 16, 16, 9);
            cairo_pop_group_to_source(c.cr());
            cairo_paint_with_alpha(c.cr(), pv.crossed ? 0.6 : 0.9);
            c.restore();
        }
        // ItemDelete has no icon of its own, so its white cross is the whole sign; on the refused
        // previews the red cross goes over an icon faded to 0.6 instead of 0.9.
        if (pv.crossed || pv.icon == 2) {
            c.inkLine(9, 9, 23, 23, pv.icon == 2 ? p::white : p::red, 2.8);
            c.inkLine(23, 9, 9, 23, pv.icon == 2 ? p::white : p::red, 2.8);
        }
    }
}

void ItemArt::drawHelp() {
    {
        // A fat pointer whose tip ends just left of the button it points at.
        Picture& pic = book_.add("Help_Goal", 60, 36);
        book_.place(pic, 4, -23);
        Canvas c(pic, book_.scale(), book_.font());
        // The shadow is the pointer's own outline moved 2 units right and about as far down, so
        // both polygons have to change together.
        c.polygon({{4, 11}, {36, 11}, {36, 3}, {58, 18}, {36, 33}, {36, 25}, {4, 25}});
        c.fill(p::shadow, false);
        c.polygon({{2, 9}, {34, 9}, {34, 1.5}, {56, 16.5}, {34, 31.5}, {34, 23.5}, {2, 23.5}});
        c.fillInk(p::gold, 1.8);
        c.polygon({{5, 11.5}, {34, 11.5}, {34, 6}, {48, 15.5}, {5, 15.5}});
        c.fill(p::goldLight.withAlpha(0.8));
    }
    {
        Picture& pic = book_.add("Help_goal_cell", 40, 40);
        book_.centre(pic);
        Canvas c(pic, book_.scale(), book_.font());
        c.circle(20, 20, 16);
        cairo_t* cr = c.cr();
        double dash[] = {5, 3};
        // The solid dark ring stays on the path for the gold one, so ink shows in the gaps between
        // the dashes and one unit wide along both sides.
        c.stroke(p::ink, 4.6, true);
        cairo_set_dash(cr, dash, 2, 0);
        c.stroke(p::gold, 2.6);
        // The dash pattern belongs to the cairo context and outlasts the stroke; left set, it
        // would also break up any outline stroked for the triangles below.
        cairo_set_dash(cr, nullptr, 0, 0);
        for (int i = 0; i < 4; ++i) {
            c.save();
            c.translate(20, 20);
            c.rotate(i * M_PI / 2);
            // The triangle sits at the top of the ring and points inwards, its base at radius 19.5
            // and its tip at 13, astride the ring at 16. Quarter turns about the centre give the
            // other three.
            c.polygon({{-3.5, -19.5}, {3.5, -19.5}, {0, -13}});
            c.fillInk(p::gold, 1.0);
            c.restore();
        }
    }
    {
        // Gold still in hand at the end becomes stars: the gold button with its count, then stars.
        Picture& pic = book_.add("Help_NumGold", 200, 80);
        Canvas c(pic, book_.scale(), book_.font());
        c.roundRect(3, 3, 194, 74, 12);
        c.fill(p::shadow);
        c.roundRect(1, 1, 194, 74, 12);
        c.fill(p::sandLight, true);
        c.stroke(p::woodDark, 2.4);
        c.roundRect(6, 6, 184, 64, 9);
        c.stroke(p::sandDark, 1.2);
        // This is the heap the gold tool button carries, with the count beside it, so the two have
        // to stay recognisable as the same thing.
        drawCoinPile(c, 32, 38, 15);
        c.circle(56, 52, 9);
        c.fillInk(p::woodDark, 1.2);
        c.text("2", 56, 52, 12, p::white, p::ink, 0);
        c.polygon({{72, 32}, {92, 32}, {92, 25}, {106, 38}, {92, 51}, {92, 44}, {72, 44}});
        c.fillInk(p::green, 1.4);
        drawStar(c, 126, 40, 13, true);
        drawStar(c, 152, 34, 15, true);
        drawStar(c, 178, 40, 13, true);
    }
}

void ItemArt::drawDecorations() {
    // Each decoration stands with the middle of its foot on the point a level gives for it.
    struct Decor {
        const char* name;
        double w, h, foot;
    };
    auto add = [&](const Decor& d) -> Picture& {
        Picture& pic = book_.add(d.name, d.w, d.h);
        // The foot is measured up from the picture's bottom edge: Decor_palm is 52 tall with a
        // foot of 4, which puts y = 48 of the drawing, the base of its trunk, on the level's
        // point. Moving a drawing's base means changing its foot as well.
        book_.place(pic, -d.w / 2, -d.foot);
        return pic;
    };
    auto palm = [&](Canvas& c, double x, double base, double height, double lean) {
        c.ellipse(x, base, 9, 2.6);
        c.fill(p::shadow);
        cairo_t* cr = c.cr();
        // This is the crown, where trunk, fronds and nuts meet: for Decor_palm it is (16 + 5, 48 -
        // 36) = (21, 12).
        double tx = x + lean, ty = base - height;
        for (int pass = 0; pass < 2; ++pass) {
            cairo_new_path(cr);
            cairo_move_to(cr, x - 2.2, base);
            cairo_curve_to(cr, x - 1, base - height * 0.5, tx - 2, ty + 6, tx - 1.5, ty);
            cairo_line_to(cr, tx + 1.5, ty);
            cairo_curve_to(cr, tx + 1, ty + 6, x + 2, base - height * 0.5, x + 2.2, base);
            cairo_close_path(cr);
            if (pass == 0) {
                c.fillInk(p::woodLight);
            }
        }
        for (double t = 0.15; t < 0.9; t += 0.17) {
            double yy = base - height * t;
            // The square of t makes the bark rings follow the trunk's bend, little at the base and
            // more towards the crown: with a lean of 5, halfway up shifts by only 1.25.
            double xx = x + lean * t * t;
            c.line(xx - 1.8, yy, xx + 1.8, yy - 0.6, p::woodDark, 0.7);
        }
        for (int i = 0; i < 6; ++i) {
            // Six fronds, 0.62 radians apart, fan over nearly a half circle from left to right.
            // The + 4 on the tip's height makes them droop, so the outermost end below the crown.
            double a = -M_PI / 2 + (i - 2.5) * 0.62;
            double ex = tx + std::cos(a) * 13, ey = ty + std::sin(a) * 7 + 4;
            cairo_new_path(cr);
            cairo_move_to(cr, tx, ty);
            cairo_curve_to(cr, tx + std::cos(a) * 6, ty + std::sin(a) * 7 - 3, ex - std::cos(a), ey - 3, ex,
                           ey);
            cairo_curve_to(cr, ex - std::cos(a) * 4, ey - 1, tx + std::cos(a) * 3, ty + 1, tx, ty);
            c.fillInk(i % 2 == 0 ? p::leaf : p::leaf.lighter(0.15), 1.0);
        }
        c.circle(tx - 1.5, ty + 1.5, 1.8);
        c.fillInk(p::woodDark, 0.8);
        c.circle(tx + 1.8, ty + 1.2, 1.8);
        c.fillInk(p::woodDark, 0.8);
    };
    {
        Picture& pic = add({"Decor_palm", 36, 52, 4});
        Canvas c(pic, book_.scale(), book_.font());
        palm(c, 16, 48, 36, 5);
    }
    {
        Picture& pic = add({"Decor_palm_small", 30, 38, 4});
        Canvas c(pic, book_.scale(), book_.font());
        palm(c, 14, 34, 22, 3);
    }
    auto boulder = [&](Canvas& c, double x, double y, double rx, double ry) {
        c.ellipse(x + 1, y + ry * 0.6, rx, ry * 0.4);
        c.fill(p::shadow);
        c.ellipse(x, y, rx, ry);
        c.fillInk(p::stone);
        c.ellipse(x - rx * 0.3, y - ry * 0.35, rx * 0.4, ry * 0.25);
        c.fill(p::white.withAlpha(0.45));
    };
    {
        Picture& pic = add({"Decor_rock", 26, 22, 5});
        Canvas c(pic, book_.scale(), book_.font());
        boulder(c, 13, 12, 10, 7.5);
    }
    {
        Picture& pic = add({"Decor_rocks", 32, 22, 5});
        Canvas c(pic, book_.scale(), book_.font());
        // The stones go from back to front, with centres at y = 11, 14 and 16, so that the nearer
        // ones overlap those behind.
        boulder(c, 11, 11, 8, 6.5);
        boulder(c, 22, 14, 6, 4.5);
        boulder(c, 6, 16, 3.5, 2.8);
    }
    {
        Picture& pic = add({"Decor_shell", 16, 14, 4});
        Canvas c(pic, book_.scale(), book_.font());
        c.polygon({{8, 11}, {2, 6}, {4, 2.5}, {8, 1.5}, {12, 2.5}, {14, 6}});
        c.fillInk(Rgb::hex(0xffb3a3), 1.0);
        // The ribs fan out from the hinge at (8, 11), the lowest corner of the shell.
        for (double x : {5.0, 8.0, 11.0}) {
            c.line(8, 11, x, 3, Rgb::hex(0xd9786a), 0.8);
        }
    }
    {
        Picture& pic = add({"Decor_starfish", 18, 18, 9});
        Canvas c(pic, book_.scale(), book_.font());
        c.star(9, 9.5, 8, 3.4, 5, 0.2);
        c.fillInk(Rgb::hex(0xff7b45), 1.0);
        c.circle(9, 9.5, 1.2);
        c.fill(Rgb::hex(0xffd3a0));
    }
    // Wreckage washed up: weathered grey wood lying flat, with a soft outline, so that it reads as
    // part of the ground and not as the wooden column, the chest or a door a player can use.
    const Rgb driftwood = Rgb::hex(0xa89c88), driftwoodLight = Rgb::hex(0xc9bfac);
    const Rgb driftwoodEdge = p::ink.withAlpha(0.55);
    auto plank = [&](Canvas& c, double x0, double y0, double x1, double y1, double width) {
        // The edge line is 1.2 wider than the wood, which leaves 0.6 of soft outline on each side.
        // The light streak is shifted straight up whatever way the plank lies, so that all the
        // wreckage seems lit from above.
        c.line(x0, y0, x1, y1, driftwoodEdge, width + 1.2);
        c.line(x0, y0, x1, y1, driftwood, width);
        c.line(x0, y0 - width * 0.18, x1, y1 - width * 0.18, driftwoodLight, width * 0.3);
    };
    auto seaweed = [&](Canvas& c, double x, double y) {
        for (int i = 0; i < 3; ++i) {
            // The three blades lean left, stand straight and lean right; the middle one is 4 high
            // and the others 5.5.
            double lean = (i - 1) * 2.4;
            c.polygon({{x - 1.1 + i * 1.4, y},
                       {x + lean + i * 1.4, y - 5.5 + (i % 2) * 1.5},
                       {x + 1.1 + i * 1.4, y}});
            c.fill(p::leafDark.withAlpha(0.9));
        }
    };
    {
        // The staves of a broken barrel and its rusted hoop, sunk in the ground.
        Picture& pic = add({"Decor_barrel", 28, 16, 5});
        Canvas c(pic, book_.scale(), book_.font());
        c.ellipse(14, 11, 12, 3.6);
        c.fill(p::shadow);
        // The hoop comes before the staves, so that they lie across it.
        c.ellipse(13, 10, 9, 3.2);
        c.stroke(Rgb::hex(0x8a5a3c).withAlpha(0.9), 1.4);
        plank(c, 3, 12.5, 16, 6, 2.6);
        plank(c, 10, 13, 25, 9.5, 2.6);
        plank(c, 18, 5, 26, 12, 2.2);
        seaweed(c, 4, 13);
    }
    {
        // The planks of a broken crate, fallen crosswise.
        Picture& pic = add({"Decor_crate", 28, 16, 5});
        Canvas c(pic, book_.scale(), book_.font());
        c.ellipse(14, 11.5, 12, 3.4);
        c.fill(p::shadow);
        plank(c, 3, 9, 23, 12.5, 3.2);
        plank(c, 7, 13.5, 21, 4.5, 3.2);
        c.circle(14.2, 9.4, 0.7);
        c.fill(p::ironDark.withAlpha(0.8));
        seaweed(c, 21, 14);
    }
    {
        // A fish's bones on the beach: scenery, not a skeleton a pirate could meet.
        Picture& pic = add({"Decor_bones", 26, 16, 6});
        Canvas c(pic, book_.scale(), book_.font());
        c.ellipse(13, 11.5, 11, 2.6);
        c.fill(p::shadow);
        const Rgb edge = p::ink.withAlpha(0.5);
        c.line(7, 9, 21, 9, edge, 2.4);
        c.line(7, 9, 21, 9, p::bone, 1.2);
        for (int i = 0; i < 4; ++i) {
            // The ribs get shorter towards the tail, from a reach of 3.6 down to 2.25, and their
            // ends slant 1.2 units that way.
            const double x = 9.5 + i * 2.8, reach = 3.6 - i * 0.45;
            for (double side : {-1.0, 1.0}) {
                c.line(x, 9, x + 1.2, 9 + side * reach, edge, 1.8);
                c.line(x, 9, x + 1.2, 9 + side * reach, p::bone, 0.8);
            }
        }
        c.polygon({{21, 9}, {25, 5.5}, {24, 9}, {25, 12.5}});
        c.fill(p::bone, true);
        c.stroke(edge, 0.7);
        // The skull is drawn after the spine and covers its front end, which starts at x = 7
        // inside this outline.
        c.polygon({{7.5, 6}, {1.5, 9}, {7.5, 12}, {8.5, 9}});
        c.fill(p::bone, true);
        c.stroke(edge, 0.7);
        c.circle(5.2, 8.6, 0.8);
        c.fill(p::ink.withAlpha(0.7));
    }
    {
        Picture& pic = add({"Decor_grass", 22, 16, 3});
        Canvas c(pic, book_.scale(), book_.font());
        for (int i = 0; i < 7; ++i) {
            double x = 4 + i * 2.3;
            // The middle blade, i = 3, stands upright and the others lean further outwards the
            // further they are from it; odd blades end 3 units lower, which makes the tuft uneven.
            double lean = (i - 3) * 1.4;
            c.polygon({{x - 1.4, 13}, {x + lean, 2.5 + (i % 2) * 3}, {x + 1.4, 13}});
            c.fillInk(i % 2 == 0 ? p::grass : p::leaf, 0.8);
        }
    }
    {
        Picture& pic = add({"Decor_flower", 16, 18, 3});
        Canvas c(pic, book_.scale(), book_.font());
        c.inkLine(8, 15, 8, 8, p::leaf, 1.2);
        for (int i = 0; i < 5; ++i) {
            double a = i * 2 * M_PI / 5;
            // Petal centres lie about 3.5 apart, less than the 4.6 of a petal's width, so
            // neighbours overlap. The gold centre comes last and covers the small gap left in the
            // middle.
            c.circle(8 + std::cos(a) * 3, 6 + std::sin(a) * 3, 2.3);
            c.fillInk(Rgb::hex(0xff6fae), 0.8);
        }
        c.circle(8, 6, 1.8);
        c.fillInk(p::gold, 0.8);
    }
}

}  // namespace artgen
