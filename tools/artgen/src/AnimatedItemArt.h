#pragma once

namespace artgen {

class Canvas;
class Picture;
class PictureBook;

// The animated items: columns, gates and their buttons, doors, holes, skeletons, totems and their
// buttons, the eight treasures and the level-score stars. Each group of gates, buttons and totems
// has its own colour, so that a button and what it works visibly belong together.
class AnimatedItemArt {
  public:
    explicit AnimatedItemArt(PictureBook& book) : book_(book) {}
    void draw();

    // One treasure (0 cup, 1 chest, 2 diamond, 3 egg, 4 harp, 5 lamp, 6 staff, 7 crown) on a 48 x 48
    // canvas.
    static void drawTreasure(Canvas& c, int which);

  private:
    // A frame of an animation that stands on the map: the cell itself, 32 x 32 units round the cell
    // point.
    Picture& addCellFrame(const char* animation);
    void drawColumns();
    void drawGates();
    void drawDoors();
    void drawHoles();
    void drawSkeletons();
    void drawTotems();
    void drawTreasures();
    void drawStars();

    PictureBook& book_;
};

}  // namespace artgen
