#pragma once

namespace artgen {

class Canvas;
class PictureBook;

// What playing without a mouse needs: the cell cursor of the planning phase, the focus corners of
// the menus, and the settings panel with its button on the main menu.
class ControlsArt {
  public:
    explicit ControlsArt(PictureBook& book) : book_(book) {}
    void draw();

  private:
    void drawCursor();
    void drawFocus();
    void drawSettings();

    PictureBook& book_;
};

}  // namespace artgen
