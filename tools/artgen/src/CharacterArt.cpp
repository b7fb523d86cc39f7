/*
 * Draws jointed cartoon pirates from parameters and fills the book with their map animations.
 * draw() queues the cycles; addCycle() makes one frame and canvas per step, shrinks the pose
 * canvas into the cell and calls drawPose(), which picks the view, mirrors for Left and plays the
 * death. drawFigure() then turns the phase into foot, hand and body positions and paints the parts
 * from back to front, so the order of drawing decides what hides what. The helpers share the pose
 * canvas coordinates and a Colours set chosen by look.
 */
#include "CharacterArt.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Palette.h"
#include "Picture.h"
#include "PictureBook.h"

namespace artgen {

namespace p = palette;

namespace {

// A pose is drawn on a 40 x 46 canvas with the feet at y 40.
constexpr double frameW = 40;
constexpr double feetY = 40;
constexpr double midX = 20;
// On the map a pirate stays inside his cell: nothing of him reaches into the next row, where he would
// stand on the head of whoever is there, or past the top of the map. The pose canvas, from the hat at
// its top to the boots 3 units under the feet, is shrunk into the cell with half a unit to spare.
constexpr double cell = 32;
// 31 / 43, about 0.72: the 40 unit wide pose canvas becomes about 28.8 units wide on the map.
constexpr double mapScale = (cell - 1) / (feetY + 3);

// From the pose canvas to a map frame: the boots half a unit above the cell's lower edge.
void intoCell(Canvas& c) {
    // The shift comes before the scaling, so it is in cell units. The middle of the pose, x 20,
    // lands on 16, and y 43, the lowest point of the boots, on 31 + 0.5 = 31.5.
    c.translate(cell / 2 - midX * mapScale, 0.5);
    c.scaleBy(mapScale, mapScale);
}

// Left and Right share Side, which is drawn looking right; drawPose() mirrors it for Left.
enum class View { Front, Side, Back };

struct Colours {
    Rgb shirt, stripe, trousers, boots, skin, headwear;
};

// The braces fill Colours by position, so both lists must keep the order in which its fields are
// declared.
Colours coloursOf(CharacterArt::Look look) {
    if (look == CharacterArt::Look::Player) {
        return {p::white, p::blue, p::navy, p::woodDark, p::skin, p::red};
    }
    return {p::purple, p::purpleDark, Rgb::hex(0x5a5a66), p::black, p::skin.darker(0.08), p::black};
}

// (hx, hy) is the hand, the origin the blade turns about. At angle 0 the blade points straight up,
// and since y points down a positive angle leans it to the right, which is forwards in the side
// view.
void drawSaber(Canvas& c, double hx, double hy, double angle) {
    c.save();
    c.translate(hx, hy);
    c.rotate(angle);
    cairo_t* cr = c.cr();
    // A curved cutlass pointing along -y from the hand.
    cairo_new_path(cr);
    cairo_move_to(cr, -1.3, -1.5);
    cairo_curve_to(cr, -2.2, -7, -1.5, -11, 1.5, -15);
    cairo_curve_to(cr, 1.8, -10, 1.6, -6, 1.3, -1.5);
    cairo_close_path(cr);
    c.fillInk(p::ironLight, 0.9);
    // The guard and then the grip go over the blade's lower end, hiding where it starts.
    c.roundRect(-3.2, -2.2, 6.4, 1.8, 0.8);
    c.fillInk(p::gold, 0.8);
    c.roundRect(-0.9, -0.6, 1.8, 3.2, 0.6);
    c.fillInk(p::woodDark, 0.7);
    c.restore();
}

// dx pushes the boot ahead of the ankle: 1.2 in the side view, where the toes point forwards, 0
// from the front and back.
void drawBoot(Canvas& c, double x, double y, double dx, const Colours& k) {
    c.ellipse(x + dx, y, 3.4, 2.3);
    c.fillInk(k.boots, 1.0);
}

// The same line is stroked twice, 5.6 wide in ink and 3.6 in cloth, which leaves an outline of 1
// unit on either side. It stops 1.5 above the foot point, inside the boot, so the boot has to be
// drawn after it to cover the end.
void drawLeg(Canvas& c, double hipX, double hipY, double footX, double footY, const Colours& k) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, hipX, hipY);
    cairo_line_to(cr, footX, footY - 1.5);
    c.stroke(p::ink, 5.6);
    cairo_new_path(cr);
    cairo_move_to(cr, hipX, hipY);
    cairo_line_to(cr, footX, footY - 1.5);
    c.stroke(k.trousers, 3.6);
}

// Outlined like the legs, 5.0 under 3.0. The hand comes last and covers the end of the sleeve, and
// also the grip of a saber drawn just before the arm.
void drawArm(Canvas& c, double sx, double sy, double hx, double hy, const Colours& k) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, hx, hy);
    c.stroke(p::ink, 5.0);
    cairo_new_path(cr);
    cairo_move_to(cr, sx, sy);
    cairo_line_to(cr, hx, hy);
    c.stroke(k.shirt, 3.0);
    c.circle(hx, hy, 2.0);
    c.fillInk(k.skin, 0.9);
}

// Only the top follows the bob of the walk; the bottom stays put, so the body stretches by up to
// 1.2 units instead of lifting off the legs. The hips, at y 31 or a little higher, lie above the
// bottom edge at 32 or 34, so the torso hides the tops of the legs.
void drawTorso(Canvas& c, CharacterArt::Look look, View view, double top, const Colours& k) {
    double w = view == View::Side ? 12 : 15;
    double x = midX - w / 2;
    double bottom = look == CharacterArt::Look::Enemy ? 34 : 32;
    c.roundRect(x, top, w, bottom - top, 4);
    // The path is kept because the clip below is made from it.
    c.fill(k.shirt, true);
    c.save();
    cairo_clip_preserve(c.cr());
    if (look == CharacterArt::Look::Player) {
        // With top at 19 the stripes start at 21.5, 24.7, 27.9 and 31.1. The last would reach
        // 32.5, past the bottom at 32, and the clip cuts it off there.
        for (double y = top + 2.5; y < bottom; y += 3.2) {
            c.rect(x, y, w, 1.4);
            c.fill(k.stripe);
        }
    } else {
        // Coat lapels and a row of gold buttons.
        c.polygon({{midX - 3, top}, {midX, top + 6}, {midX + 3, top}});
        c.fill(p::purpleDark);
        if (view != View::Back) {
            for (double y = top + 5; y < bottom - 2; y += 3) {
                c.circle(view == View::Side ? midX + 3 : midX, y, 0.9);
                c.fill(p::gold);
            }
        }
    }
    // Ends the clip, which would otherwise shave the outer half off the outline. The stripes or
    // buttons have replaced the path, so the rectangle is built again for the stroke.
    c.restore();
    c.roundRect(x, top, w, bottom - top, 4);
    c.stroke(p::ink, Canvas::outline);
    // Belt.
    c.rect(x + 0.3, bottom - 5, w - 0.6, 2.2);
    c.fillInk(p::woodDark, 0.9);
    if (view == View::Front) {
        c.rect(midX - 1.6, bottom - 5.3, 3.2, 2.8);
        c.fillInk(p::gold, 0.8);
    }
}

// A dead eye is a cross of two separate segments painted by one stroke; a living one has its pupil
// slightly off centre.
void drawEye(Canvas& c, double x, double y, bool dead) {
    if (dead) {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        cairo_move_to(cr, x - 1.6, y - 1.6);
        cairo_line_to(cr, x + 1.6, y + 1.6);
        cairo_move_to(cr, x + 1.6, y - 1.6);
        cairo_line_to(cr, x - 1.6, y + 1.6);
        c.stroke(p::ink, 1.2);
        return;
    }
    c.ellipse(x, y, 1.9, 2.3);
    c.fillInk(p::white, 0.8);
    c.circle(x + 0.3, y + 0.3, 1.0);
    c.fill(p::ink);
}

// cy is the centre of the face, not the top of the hat: the enemy's hat rises 14.5 units above it
// and spreads 12 to either side. Everything is placed relative to cx and cy, which lets
// drawPortrait() use the head without a body.
void drawHead(Canvas& c, CharacterArt::Look look, View view, double cy, bool dead, const Colours& k) {
    const double r = 8.5;
    double cx = midX + (view == View::Side ? 1 : 0);
    bool enemy = look == CharacterArt::Look::Enemy;
    // Bandana tails or hair behind the head.
    if (!enemy && view == View::Side) {
        c.polygon({{cx - 6, cy - 3}, {cx - 12, cy + 1}, {cx - 10.5, cy + 3.5}, {cx - 5, cy}});
        c.fillInk(k.headwear, 1.0);
    }
    if (view == View::Back) {
        // Seen from behind: ears at the sides, hair at the back, the headwear over the top.
        c.circle(cx - r + 0.3, cy + 1, 2.2);
        c.fillInk(k.skin, 1.0);
        c.circle(cx + r - 0.3, cy + 1, 2.2);
        c.fillInk(k.skin, 1.0);
    }
    // Painted over the inner part of the ears or the bandana tails, so that they seem to come from
    // behind the head.
    c.circle(cx, cy, r);
    c.fillInk(view == View::Back ? (enemy ? p::black : p::woodDark) : k.skin);
    if (view == View::Front) {
        if (enemy) {
            // Black beard round the chin, an eye patch.
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            // With y pointing down, increasing angles run from the right ear side through the chin
            // to the left, so the arc is the lower half of the face; the curve after it closes the
            // beard under the nose.
            cairo_arc(cr, cx, cy + 1, r - 0.4, 0.15, M_PI - 0.15);
            cairo_line_to(cr, cx - 4, cy + 3.5);
            cairo_curve_to(cr, cx - 2, cy + 5, cx + 2, cy + 5, cx + 4, cy + 3.5);
            cairo_close_path(cr);
            c.fillInk(p::black, 0.9);
            drawEye(c, cx + 3, cy - 0.5, dead);
            c.ellipse(cx - 3, cy - 0.5, 2.3, 2.1);
            c.fill(p::black);
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 7.5, cy - 4.5);
            cairo_line_to(cr, cx + 6, cy + 1.5);
            c.stroke(p::black, 0.9);
            c.roundRect(cx - 2, cy + 4, 4, 1.2, 0.6);
            c.fill(dead ? p::ink : p::red.darker(0.2));
        } else {
            drawEye(c, cx - 3, cy, dead);
            drawEye(c, cx + 3, cy, dead);
            c.circle(cx, cy + 2.5, 1.1);
            c.fill(p::skinDark);
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            if (dead) {
                cairo_move_to(cr, cx - 2.5, cy + 5.2);
                cairo_line_to(cr, cx + 2.5, cy + 5.2);
            } else {
                // The lower part of a circle, its ends higher than its middle, makes a smile; the
                // dead face has a flat line instead.
                cairo_arc(cr, cx, cy + 3.2, 2.6, 0.35, M_PI - 0.35);
            }
            c.stroke(p::ink, 1.0);
        }
    } else if (view == View::Side) {
        drawEye(c, cx + 4, cy - 0.5, dead);
        c.circle(cx + 8.2, cy + 1.8, 1.6);
        c.fillInk(k.skin, 0.9);
        if (enemy) {
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, cx + 8, cy + 3.2);
            cairo_curve_to(cr, cx + 7, cy + 9, cx - 1, cy + 9.5, cx - 3, cy + 4);
            cairo_line_to(cr, cx + 3, cy + 3);
            cairo_close_path(cr);
            c.fillInk(p::black, 0.9);
            cairo_new_path(cr);
            cairo_move_to(cr, cx + 6.5, cy - 4);
            cairo_line_to(cr, cx - 7.5, cy + 1);
            c.stroke(p::black, 0.9);
        } else {
            cairo_t* cr = c.cr();
            cairo_new_path(cr);
            cairo_move_to(cr, cx + 3.5, cy + 4.8);
            cairo_line_to(cr, cx + 6.5, cy + 4.6);
            c.stroke(p::ink, 1.0);
        }
    }
    // Headwear: the player's red bandana with its knot, the enemies' black hat with a skull.
    if (enemy) {
        double hy = cy - 4.5;
        c.polygon({{cx - 12, hy + 1},
                   {cx - 8, hy - 8},
                   {cx, hy - 10},
                   {cx + 8, hy - 8},
                   {cx + 12, hy + 1},
                   {cx, hy - 2}});
        c.fillInk(p::black);
        c.rect(cx - 12, hy - 0.5, 24, 1.2);
        c.fill(p::gold);
        if (view != View::Back) {
            // The skull moves 3 units forwards with the face in the side view.
            double sx = view == View::Side ? cx + 3 : cx;
            c.circle(sx, hy - 5.2, 2.2);
            c.fill(p::bone);
            c.rect(sx - 1.2, hy - 3.6, 2.4, 1.4);
            c.fill(p::bone);
            c.circle(sx - 0.8, hy - 5.4, 0.55);
            c.fill(p::black);
            c.circle(sx + 0.8, hy - 5.4, 0.55);
            c.fill(p::black);
        }
    } else {
        cairo_t* cr = c.cr();
        cairo_new_path(cr);
        // From just past pi to just short of 2 pi the arc passes over the crown. Its radius is 0.4
        // more than the head's, so the cloth covers the head's edge.
        cairo_arc(cr, cx, cy, r + 0.4, M_PI * 1.02, M_PI * 1.98);
        cairo_line_to(cr, cx + r, cy - 1.5);
        cairo_curve_to(cr, cx + 3, cy - 4, cx - 3, cy - 4, cx - r, cy - 1.5);
        cairo_close_path(cr);
        c.fillInk(k.headwear);
        c.circle(cx - 3, cy - 6, 1.0);
        c.fill(p::white);
        c.circle(cx + 2.5, cy - 6.5, 0.9);
        c.fill(p::white);
        if (view == View::Front) {
            c.polygon({{cx + 7, cy - 3}, {cx + 12, cy - 1}, {cx + 10.5, cy + 2.5}, {cx + 7.5, cy - 1}});
            c.fillInk(k.headwear, 1.0);
        } else if (view == View::Back) {
            // The bandana covers the back of the head down to the hair line; its knot and tails
            // hang at the back.
            cairo_new_path(cr);
            cairo_arc(cr, cx, cy, r + 0.4, M_PI * 0.95, M_PI * 2.05);
            cairo_curve_to(cr, cx + 4, cy + 3.5, cx - 4, cy + 3.5, cx - r - 0.3, cy + 0.6);
            cairo_close_path(cr);
            c.fillInk(k.headwear);
            c.circle(cx - 3.5, cy - 4.5, 1.0);
            c.fill(p::white);
            c.circle(cx + 3, cy - 5.5, 0.9);
            c.fill(p::white);
            c.polygon({{cx + 1, cy + 2}, {cx + 5.5, cy + 8}, {cx + 2.5, cy + 8.5}});
            c.fillInk(k.headwear, 0.9);
            c.polygon({{cx + 0.5, cy + 2.5}, {cx + 1.5, cy + 9}, {cx - 1.2, cy + 8}});
            c.fillInk(k.headwear, 0.9);
            c.circle(cx + 0.5, cy + 2, 2.2);
            c.fillInk(k.headwear, 1.0);
        }
    }
}

// (x, y) is the centre of the round head; the wavy hem hangs about 6 units below. alpha scales
// every colour, so the whole ghost fades as one.
void drawGhost(Canvas& c, double x, double y, double alpha) {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    cairo_arc(cr, x, y, 4.5, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 4.5, y + 6);
    cairo_curve_to(cr, x + 3, y + 4.5, x + 2, y + 7.5, x, y + 6);
    cairo_curve_to(cr, x - 2, y + 7.5, x - 3, y + 4.5, x - 4.5, y + 6);
    cairo_close_path(cr);
    c.fill(p::white.withAlpha(0.85 * alpha), true);
    c.stroke(p::ink.withAlpha(0.6 * alpha), 0.8);
    c.circle(x - 1.6, y, 0.8);
    c.fill(p::ink.withAlpha(alpha));
    c.circle(x + 1.6, y, 0.8);
    c.fill(p::ink.withAlpha(alpha));
}

// The standing or walking figure; the caller has already mirrored the canvas for Left.
void drawFigure(Canvas& c, CharacterArt::Look look, View view, double phase, bool walking, bool saber,
                bool dead) {
    Colours k = coloursOf(look);
    // Standing sets both waves to zero, so phase has no effect and both feet are on the ground.
    double s = walking ? std::sin(2 * M_PI * phase) : 0;
    double co = walking ? std::cos(2 * M_PI * phase) : 0;
    double bob = walking ? -std::abs(s) * 1.2 : 0;
    double top = 19 + bob;
    double hipY = 31 + bob;

    // Shadow on the ground.
    c.ellipse(midX, feetY + 0.5, 10, 2.6);
    c.fill(p::shadow);

    if (view == View::Side) {
        // At phase 0.25 the feet are furthest apart, at x 25.5 and 14.5, and both down. At phase 0
        // foot A passes under the body, lifted 2.6 and moving forwards; at 0.5 it is foot B's
        // turn.
        double footA = midX + 5.5 * s, footB = midX - 5.5 * s;
        double liftA = std::max(0.0, co) * 2.6, liftB = std::max(0.0, -co) * 2.6;
        drawLeg(c, midX - 1, hipY, footB, feetY - liftB, k);
        drawBoot(c, footB, feetY - liftB, 1.2, k);
        // The far arm swings with the near leg.
        drawArm(c, midX - 1, top + 4, midX - 1 + 4 * s, top + 10, k);
        drawLeg(c, midX + 1, hipY, footA, feetY - liftA, k);
        drawBoot(c, footA, feetY - liftA, 1.2, k);
        drawTorso(c, look, view, top, k);
        drawHead(c, look, view, top - 6, dead, k);
        // The near hand swings against the near leg, foot A.
        double hx = midX + 1 - 4.5 * s, hy = top + 10.5;
        if (saber) {
            drawSaber(c, hx + 1, hy, 0.9);
        }
        drawArm(c, midX + 1, top + 4, hx, hy, k);
        return;
    }
    // Seen from the front or back the stride shows only as lift: at phase 0.25 the left foot is up
    // 2.6, at 0.75 the right.
    double liftL = std::max(0.0, s) * 2.6, liftR = std::max(0.0, -s) * 2.6;
    drawLeg(c, midX - 3.5, hipY, midX - 4.2, feetY - liftL, k);
    drawLeg(c, midX + 3.5, hipY, midX + 4.2, feetY - liftR, k);
    drawBoot(c, midX - 4.2, feetY - liftL, 0, k);
    drawBoot(c, midX + 4.2, feetY - liftR, 0, k);
    // Walking towards or away from us he rocks from foot to foot.
    c.save();
    // Turns the upper body about the hips, by at most 0.06 radians. The legs are already drawn, so
    // the feet don't slide.
    c.translate(midX, hipY);
    c.rotate(-s * 0.06);
    c.translate(-midX, -hipY);
    bool back = view == View::Back;
    // From behind, the saber is in front of him, so the body is painted over it.
    if (saber && back) {
        drawSaber(c, midX + 10, top + 9 + 1.5 * s, 0.35);
    }
    drawTorso(c, look, view, top, k);
    drawArm(c, midX - 7, top + 3, midX - 9.5, top + 10 - 1.6 * s, k);
    drawArm(c, midX + 7, top + 3, midX + 9.5, top + 10 + 1.6 * s, k);
    // The arm is drawn a second time over the saber so that the hand closes round the grip.
    if (saber && !back) {
        drawSaber(c, midX + 9.7, top + 10 + 1.6 * s, 0.45);
        drawArm(c, midX + 7, top + 3, midX + 9.5, top + 10 + 1.6 * s, k);
    }
    drawHead(c, look, view, top - 6, dead, k);
    c.restore();
}

}  // namespace

void CharacterArt::drawPose(Canvas& c, Look look, Facing facing, double phase, bool saber, bool dying) {
    View view = facing == Facing::Down ? View::Front : facing == Facing::Up ? View::Back : View::Side;
    c.save();
    if (facing == Facing::Left) {
        // Maps x to 40 - x, which leaves the middle at 20 where it was.
        c.translate(frameW, 0);
        c.scaleBy(-1, 1);
    }
    if (!dying) {
        drawFigure(c, look, view, phase, true, saber, false);
        c.restore();
        return;
    }
    // A death: the hit makes him jump, then he topples over and lies still while his ghost rises.
    double t = phase;
    // The fall runs from t 0.2 to 0.65 and squaring makes it speed up: at t 0.425 half the time is
    // gone but only a quarter of the turn, 22.5 degrees.
    double fall = std::clamp((t - 0.2) / 0.45, 0.0, 1.0);
    fall = fall * fall;
    // From the front he falls to the right, from behind to the left. In the side view he falls
    // backwards, away from where he looks, and the mirroring keeps that so for Left.
    double angle = fall * M_PI / 2 * (facing == Facing::Up ? -1 : 1) * (view == View::Side ? -1 : 1);
    double jump = t < 0.2 ? -std::sin(t / 0.2 * M_PI) * 3 : 0;
    // The body point (20, 23) is carried here and he turns about it; it sinks from 23 to 31.5 as
    // he goes down.
    double pivotY = 23 + fall * 8.5 + jump;
    if (saber) {
        // The saber drops to the ground beside him.
        drawSaber(c, midX + 12 - fall * 2, feetY - 1 - (1 - fall) * 8, M_PI / 2 * (0.5 + fall * 0.5));
    }
    c.save();
    c.translate(midX, pivotY);
    c.rotate(angle);
    // Lying down he has to fit across the frame.
    c.scaleBy(1 - 0.12 * fall, 1 - 0.12 * fall);
    c.translate(-midX, -23);
    // The figure is drawn without its saber, which is already on its own way down outside this
    // rotation.
    drawFigure(c, look, view, 0, false, false, t >= 0.1);
    c.restore();
    if (t > 0.6) {
        // The ghost is drawn after the rotation is undone, so it stays upright. It climbs from y
        // 22 to 8 and is at full strength halfway up.
        double rise = (t - 0.6) / 0.4;
        drawGhost(c, midX + 4, 22 - rise * 14, std::min(1.0, rise * 2));
    }
    c.restore();
}

Picture& CharacterArt::addMapFrame(const char* animation) {
    Picture& pic = book_.addFrame(animation, cell, cell);
    // The frame is the cell.
    book_.place(pic, -cell / 2, -cell / 2);
    return pic;
}

void CharacterArt::addCycle(const char* animation, Look look, Facing facing, bool saber, bool dying) {
    for (int i = 0; i < 8; ++i) {
        Canvas c(addMapFrame(animation), book_.scale(), book_.font());
        intoCell(c);
        // A walk loops, so it stops at 7/8: phase 1 would repeat frame 0. A death plays to its
        // end, so its last frame is exactly 1, with the body down and the ghost at its highest.
        drawPose(c, look, facing, dying ? i / 7.0 : i / 8.0, saber, dying);
    }
}

void CharacterArt::drawPortrait(Canvas& c, Look look, double cx, double cy, double size) {
    // The head is drawn 17 units across, centred on (midX, 0).
    const double k = size / 17;
    c.save();
    // Puts the head's middle on cx: at size 34, k is 2 and the shift is cx - 40, so x 20 lands on
    // cx - 40 + 40. The headwear goes beyond `size`.
    c.translate(cx - midX * k, cy);
    c.scaleBy(k, k);
    drawHead(c, look, View::Front, 0, false, coloursOf(look));
    c.restore();
}

// The order of the calls is the order in which frames are added, so changing a loop or `order`
// renumbers the animation. The player gets 1 standing frame, 64 walking and 64 dying; the first
// saber walk frame facing Up comes after 1 + 32 + 16 = 49 others.
void CharacterArt::draw() {
    const Facing order[4] = {Facing::Down, Facing::Right, Facing::Up, Facing::Left};
    {
        Canvas c(addMapFrame("Player_3_mc"), book_.scale(), book_.font());
        intoCell(c);
        drawFigure(c, Look::Player, View::Front, 0, false, false, false);
    }
    for (bool saber : {false, true}) {
        for (Facing f : order) {
            addCycle("Player_3_mc", Look::Player, f, saber, false);
        }
    }
    for (bool saber : {false, true}) {
        for (Facing f : order) {
            addCycle("Player_3_mc", Look::Player, f, saber, true);
        }
    }
    // The enemies have no standing frame and no saber: 32 walking frames, then 32 dying.
    for (bool dying : {false, true}) {
        for (Facing f : order) {
            addCycle("Enemy_pirate_1_mc", Look::Enemy, f, false, dying);
        }
    }
}

}  // namespace artgen
