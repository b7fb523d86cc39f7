#pragma once

#include <vector>

typedef struct _cairo_font_face cairo_font_face_t;

namespace artgen {

class Picture;

// The program's icon, for the window and the desktop's menus: the player's pirate on his island
// with a gold coin, on a rounded tile of sea and sky.
class IconArt {
  public:
    // The square sizes the desktop's icon themes look for.
    static const std::vector<int>& sizes();
    static Picture draw(int size, cairo_font_face_t* font);
};

}  // namespace artgen
