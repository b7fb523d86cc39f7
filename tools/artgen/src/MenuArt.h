#pragma once

typedef struct _cairo_font_face cairo_font_face_t;

namespace artgen {

class Canvas;
class Picture;
class PictureBook;

// The menus: title, menu buttons, the seaside background with its clouds, water strips, ship and
// palms, the treasure frame, the level map's button strip and the rating dialog; also the loading pictures,
// composed from the same drawings.
class MenuArt {
  public:
    explicit MenuArt(PictureBook& book) : book_(book) {}
    void draw();

    // The level map's button strip, "MapBand", in design units high (the map stretches it to fit).
    static constexpr double mapBandHeight = 48;

    // The loading picture: the seaside with the title, the size of the class's game area.
    static void drawLoadingScene(Picture& picture, double scale, cairo_font_face_t* font);

  private:
    void drawBackground();
    void drawButtons();
    void drawFrames();

    PictureBook& book_;
};

}  // namespace artgen
