#pragma once

#include <string>

typedef struct _cairo_font_face cairo_font_face_t;

namespace artgen {

class Picture;
class PictureBook;

// One PNG with every picture and animation frame of a book, each with its name, on a chequered
// ground so that transparency shows: for looking at the art as a player would.
class ContactSheet {
  public:
    static bool write(const PictureBook& book, const std::string& path, cairo_font_face_t* font,
                      const std::string& title);
    static bool writePng(const Picture& picture, const std::string& path);
};

}  // namespace artgen
