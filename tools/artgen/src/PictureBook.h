#pragma once

#include <deque>
#include <string>

#include "Picture.h"

typedef struct _cairo_font_face cairo_font_face_t;

namespace artgen {

// The pictures of one atlas, in drawing order. Sizes and offsets are given in design units and
// rounded to whole pixels of the book's scale.
class PictureBook {
  public:
    PictureBook(double scale, cairo_font_face_t* font) : scale_(scale), font_(font) {}

    double scale() const { return scale_; }
    cairo_font_face_t* font() const { return font_; }
    int px(double design) const;

    Picture& add(const std::string& name, double w, double h);
    // The next frame of animation; frames are numbered from 0 in the order they are added.
    Picture& addFrame(const std::string& animation, double w, double h);

    // Offsets in design units (lower-left corner relative to the holder, y up).
    void place(Picture& p, double x, double y) const;
    // Centred on the holder's origin: the placement of items, arrows and markers.
    void centre(Picture& p) const;

    const std::deque<Picture>& pictures() const { return pictures_; }
    const Picture* find(const std::string& name) const;
    int frameCount(const std::string& animation) const;

  private:
    double scale_;
    cairo_font_face_t* font_;
    std::deque<Picture> pictures_;
};

}  // namespace artgen
