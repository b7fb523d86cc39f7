#pragma once

namespace artgen {

class Canvas;
struct Rgb;
class PictureBook;

// The in-game control strip at the right of the game area and its buttons, and the small round
// buttons of the main menu that share their classes.
class HudArt {
  public:
    explicit HudArt(PictureBook& book) : book_(book) {}
    void draw();

    // A glossy rounded button face filling w x h at the origin.
    static void drawButtonFace(Canvas& c, double w, double h, const Rgb& colour, double radius);

  private:
    void drawPanel();
    void drawToolButtons();
    void drawSmallButtons();

    PictureBook& book_;
};

}  // namespace artgen
