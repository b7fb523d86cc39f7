/*
 * Wraps a cairo context on a picture's surface, so that shapes, gradients and text given in design
 * units land there scaled. Shapes take two steps: a path method builds the current path, then a
 * painting method uses it up, or leaves it for the next one when keep is true. The line and text
 * methods do both steps themselves. Save and restore cover transform, clip, colour, line width and
 * font, but not the path.
 */
#include "Canvas.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "Palette.h"
#include "Picture.h"

namespace artgen {

namespace {
void setSource(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}
}  // namespace

// The font face is stored as a plain pointer without a reference of its own, so it must outlive
// the use of the canvas.
Canvas::Canvas(Picture& picture, double scale, cairo_font_face_t* font)
    : cr_(cairo_create(picture.surface())), scale_(scale), font_(font) {
    cairo_scale(cr_, scale, scale);
    cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
    // Unhinted outlines: text looks the same at every scale and on every machine.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(cr_);
}

void Canvas::save() {
    cairo_save(cr_);
}
void Canvas::restore() {
    cairo_restore(cr_);
}
void Canvas::translate(double x, double y) {
    cairo_translate(cr_, x, y);
}
void Canvas::rotate(double radians) {
    cairo_rotate(cr_, radians);
}
void Canvas::scaleBy(double sx, double sy) {
    cairo_scale(cr_, sx, sy);
}

void Canvas::rect(double x, double y, double w, double h) {
    cairo_new_path(cr_);
    cairo_rectangle(cr_, x, y, w, h);
}

void Canvas::roundRect(double x, double y, double w, double h, double r) {
    cairo_new_path(cr_);
    addRoundRect(x, y, w, h, r);
}

// A radius above half the shorter side is cut: 10 x 4 with r = 3 uses 2. The new sub-path keeps
// the first arc from being joined to an earlier point, while cairo_arc itself draws the straight
// sides between the corners.
void Canvas::addRoundRect(double x, double y, double w, double h, double r) {
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr_);
    cairo_arc(cr_, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr_, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr_, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr_, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr_);
}

void Canvas::line(double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    cairo_new_path(cr_);
    cairo_move_to(cr_, x0, y0);
    cairo_line_to(cr_, x1, y1);
    stroke(c, width);
}

void Canvas::inkLine(double x0, double y0, double x1, double y1, const Rgb& c, double width) {
    line(x0, y0, x1, y1, palette::ink, width + 2 * Canvas::outline);
    line(x0, y0, x1, y1, c, width);
}

void Canvas::ellipse(double cx, double cy, double rx, double ry) {
    cairo_new_path(cr_);
    // The scaling holds only while the points are laid down; restoring it before painting keeps a
    // later stroke equally thick all round. A radius of zero would make the matrix impossible to
    // invert and put the context into an error state, hence the tiny minimum.
    cairo_save(cr_);
    cairo_translate(cr_, cx, cy);
    cairo_scale(cr_, std::max(rx, 1e-6), std::max(ry, 1e-6));
    cairo_arc(cr_, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr_);
    cairo_close_path(cr_);
}

void Canvas::polygon(const std::vector<std::pair<double, double>>& points) {
    cairo_new_path(cr_);
    for (const auto& [x, y] : points) {
        cairo_line_to(cr_, x, y);
    }
    cairo_close_path(cr_);
}

void Canvas::star(double cx, double cy, double outer, double inner, int points, double turn) {
    cairo_new_path(cr_);
    for (int i = 0; i < points * 2; ++i) {
        // Starts straight up and alternates outer and inner corners; five points give ten corners
        // 36 degrees apart.
        double a = turn - M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr_, cx + r * std::cos(a), cy + r * std::sin(a));
    }
    cairo_close_path(cr_);
}

void Canvas::fill(const Rgb& c, bool keep) {
    setSource(cr_, c);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
}

void Canvas::stroke(const Rgb& c, double width, bool keep) {
    setSource(cr_, c);
    cairo_set_line_width(cr_, width);
    keep ? cairo_stroke_preserve(cr_) : cairo_stroke(cr_);
}

// The stroke is centred on the edge, so half of width lies outside the shape and half covers the
// fill.
void Canvas::fillInk(const Rgb& c, double width) {
    fill(c, true);
    stroke(palette::ink, width);
}

// Above y0 and below y1 the end colours simply continue, since cairo pads gradients by default.
void Canvas::fillVertical(double y0, const Rgb& top, double y1, const Rgb& bottom, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_linear(0, y0, 0, y1);
    cairo_pattern_add_color_stop_rgba(p, 0, top.r, top.g, top.b, top.a);
    cairo_pattern_add_color_stop_rgba(p, 1, bottom.r, bottom.g, bottom.b, bottom.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

void Canvas::fillRadial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool keep) {
    cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    cairo_pattern_add_color_stop_rgba(p, 0, inner.r, inner.g, inner.b, inner.a);
    cairo_pattern_add_color_stop_rgba(p, 1, outer.r, outer.g, outer.b, outer.a);
    cairo_set_source(cr_, p);
    keep ? cairo_fill_preserve(cr_) : cairo_fill(cr_);
    cairo_pattern_destroy(p);
}

// Returns the advance, side bearings included, which can differ from the inked width that text
// centres by.
double Canvas::textWidth(const std::string& s, double size) {
    cairo_set_font_face(cr_, font_);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    return ext.x_advance;
}

void Canvas::text(const std::string& s, double cx, double cy, double size, const Rgb& fill, const Rgb& edge,
                  double outlineWidth) {
    cairo_set_font_face(cr_, font_);
    cairo_set_font_size(cr_, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr_, s.c_str(), &ext);
    cairo_new_path(cr_);
    // Centres the inked box: with ink 20 wide, a left bearing of 1 and cx = 100, the origin is 89
    // and the ink runs from 90 to 110.
    cairo_move_to(cr_, cx - ext.x_bearing - ext.width / 2, cy - ext.y_bearing - ext.height / 2);
    cairo_text_path(cr_, s.c_str());
    // Stroking first lets the fill hide the inner half of the outline, so about outlineWidth / 2
    // shows around the letters.
    if (outlineWidth > 0) {
        setSource(cr_, edge);
        cairo_set_line_width(cr_, outlineWidth);
        cairo_stroke_preserve(cr_);
    }
    setSource(cr_, fill);
    cairo_fill(cr_);
}

}  // namespace artgen
