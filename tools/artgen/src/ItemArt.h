#pragma once

namespace artgen {

class Canvas;
class PictureBook;

// The still pictures of the map: pick-ups, the goal, flying arrows and arrow cells, the placement
// previews, the tutorial pictures and the decorations for level designers.
class ItemArt {
  public:
    explicit ItemArt(PictureBook& book) : book_(book) {}
    void draw();

    // Shared icons, also used by the HUD and the hint panel; centred on (x, y), r the half size.
    static void drawCoin(Canvas& c, double x, double y, double r);
    static void drawCoinPile(Canvas& c, double x, double y, double r);
    static void drawColumnIcon(Canvas& c, double x, double y, double r);
    static void drawStar(Canvas& c, double x, double y, double r, bool lit);

  private:
    void drawPickups();
    void drawArrows();
    void drawPreviews();
    void drawHelp();
    void drawDecorations();

    PictureBook& book_;
};

}  // namespace artgen
