/*
 * Draws a group's mark as a white shape with a dark outline, alone or on a coin of the group's
 * colour. The mark number, fixed at construction, picks both the colour and the path. Both drawing
 * methods end in the same path builder, so a shape looks alike wherever it appears.
 */
#include "GroupMark.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Canvas.h"
#include "Palette.h"

namespace artgen {

namespace p = palette;

// colour() indexes the palette by mark, so a palette of another length must stop the build.
static_assert(sizeof(p::group) / sizeof(p::group[0]) == GroupMark::count);

// The clamp keeps mark_ - 1 a valid index: a mark of 0 becomes 1, and one above count becomes
// count.
GroupMark::GroupMark(int mark) : mark_(std::clamp(mark, 1, count)) {}

const Rgb& GroupMark::colour() const {
    return p::group[mark_ - 1];
}

void GroupMark::addShapePath(Canvas& c, double cx, double cy, double r) const {
    cairo_t* cr = c.cr();
    cairo_new_path(cr);
    switch (mark_) {
        case 1:  // circle
            cairo_arc(cr, cx, cy, r * 0.82, 0, 2 * M_PI);
            break;
        case 2: {  // triangle, point up; its centroid on the centre
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.95, cy + r * 0.62);
            cairo_line_to(cr, cx - r * 0.95, cy + r * 0.62);
            cairo_close_path(cr);
            break;
        }
        case 3:  // square
            cairo_rectangle(cr, cx - r * 0.72, cy - r * 0.72, r * 1.44, r * 1.44);
            break;
        case 4:  // diamond
            cairo_move_to(cr, cx, cy - r);
            cairo_line_to(cr, cx + r * 0.8, cy);
            cairo_line_to(cr, cx, cy + r);
            cairo_line_to(cr, cx - r * 0.8, cy);
            cairo_close_path(cr);
            break;
        case 5:  // five-pointed star
            // Ten points, 36 degrees apart from the top, alternate between the outer and inner
            // radius. On the empty path the first cairo_line_to acts as a move.
            for (int i = 0; i < 10; ++i) {
                double a = -M_PI / 2 + i * M_PI / 5;
                double radius = i % 2 == 0 ? r * 1.05 : r * 0.45;
                cairo_line_to(cr, cx + std::cos(a) * radius, cy + std::sin(a) * radius);
            }
            cairo_close_path(cr);
            break;
        default: {  // cross
            double a = r * 0.9, b = r * 0.32;
            cairo_move_to(cr, cx - b, cy - a);
            cairo_line_to(cr, cx + b, cy - a);
            cairo_line_to(cr, cx + b, cy - b);
            cairo_line_to(cr, cx + a, cy - b);
            cairo_line_to(cr, cx + a, cy + b);
            cairo_line_to(cr, cx + b, cy + b);
            cairo_line_to(cr, cx + b, cy + a);
            cairo_line_to(cr, cx - b, cy + a);
            cairo_line_to(cr, cx - b, cy + b);
            cairo_line_to(cr, cx - a, cy + b);
            cairo_line_to(cr, cx - a, cy - b);
            cairo_line_to(cr, cx - b, cy - b);
            cairo_close_path(cr);
            break;
        }
    }
}

void GroupMark::drawShape(Canvas& c, double cx, double cy, double r) const {
    // Outline under the fill, so that the white shape keeps its full size and the line stays thin
    // at the smallest cells.
    addShapePath(c, cx, cy, r);
    // Passing true keeps the path for the fill, which then covers the inner half of the line: at r
    // = 10 the stroke is 4.2 wide and 2.1 stays visible.
    c.stroke(p::ink, std::max(1.1, r * 0.42), true);
    c.fill(p::white);
}

void GroupMark::drawBadge(Canvas& c, double cx, double cy, double r) const {
    c.circle(cx, cy, r);
    c.fillInk(colour(), 1.0);
    drawShape(c, cx, cy, r * 0.62);
}

}  // namespace artgen
