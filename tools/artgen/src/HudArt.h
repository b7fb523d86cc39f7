#pragma once

namespace artgen {

class PictureBook;

// The in-game control strip at the right of the game area and its buttons.
class HudArt {
  public:
    explicit HudArt(PictureBook& book) : book_(book) {}
    void draw();

  private:
    PictureBook& book_;
};

}  // namespace artgen
