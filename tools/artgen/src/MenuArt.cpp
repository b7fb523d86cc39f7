#include "MenuArt.h"

#include "PictureBook.h"

namespace artgen {

void MenuArt::draw() {}

void MenuArt::drawLoadingScene(Picture&, double, cairo_font_face_t*) {}

}  // namespace artgen
