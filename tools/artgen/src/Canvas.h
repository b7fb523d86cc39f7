#pragma once

#include <string>
#include <utility>
#include <vector>

#include "Rgb.h"

typedef struct _cairo cairo_t;
typedef struct _cairo_font_face cairo_font_face_t;

namespace artgen {

class Picture;

// Draws into a picture in design units (the 480 x 320 layout), y pointing down as in the image;
// the screen class's scale is applied underneath, so every picture is drawn once for all classes.
class Canvas {
  public:
    Canvas(Picture& picture, double scale, cairo_font_face_t* font);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return cr_; }
    double scale() const { return scale_; }
    // Width of outlines in design units.
    static constexpr double outline = 1.3;

    void save();
    void restore();
    void translate(double x, double y);
    void rotate(double radians);
    void scaleBy(double sx, double sy);

    // Path building; each starts a new path.
    void rect(double x, double y, double w, double h);
    void roundRect(double x, double y, double w, double h, double r);
    void ellipse(double cx, double cy, double rx, double ry);
    void circle(double cx, double cy, double r) { ellipse(cx, cy, r, r); }
    void polygon(const std::vector<std::pair<double, double>>& points);
    void star(double cx, double cy, double outer, double inner, int points, double turn = 0);
    // A rounded-corner rectangle added to the current path, for shapes made of several parts.
    void addRoundRect(double x, double y, double w, double h, double r);

    // Straight strokes: plain, and thick with the dark outline around them.
    void line(double x0, double y0, double x1, double y1, const Rgb& c, double width);
    void inkLine(double x0, double y0, double x1, double y1, const Rgb& c, double width);

    // Painting the current path.
    void fill(const Rgb& c, bool keep = false);
    void stroke(const Rgb& c, double width, bool keep = false);
    // Fill, then the dark outline: the cartoon look of every object.
    void fillInk(const Rgb& c, double width = outline);
    void fillVertical(double y0, const Rgb& top, double y1, const Rgb& bottom, bool keep = false);
    void fillRadial(double cx, double cy, double r, const Rgb& inner, const Rgb& outer, bool keep = false);

    // Text centred on (cx, cy), in the game's font, with an optional outline.
    void text(const std::string& s, double cx, double cy, double size, const Rgb& fill, const Rgb& edge,
              double outlineWidth);
    double textWidth(const std::string& s, double size);

  private:
    cairo_t* cr_;
    double scale_;
    cairo_font_face_t* font_;
};

}  // namespace artgen
