#pragma once

#include "Picture.h"

typedef struct _cairo_font_face cairo_font_face_t;

namespace artgen {

class PictureBook;
struct ScreenClass;

// A game screen put together from the book's pictures the way the game places them (offsets,
// anchors, y up): the sample ground, items and characters on their cells, the control strip and
// a tutorial pointer. For judging sizes, placement and readability at a glance.
class ScreenSample {
  public:
    static Picture compose(const PictureBook& book, const ScreenClass& screen, cairo_font_face_t* font);
    // The main menu over its seaside background, laid out as the menu scene lays it out.
    static Picture composeMenu(const PictureBook& book, const ScreenClass& screen);
};

}  // namespace artgen
