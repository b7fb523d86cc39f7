#pragma once

namespace artgen {

class Canvas;
class Picture;
class PictureBook;

// The walking characters: the player's pirate and the enemy pirates, every walk, saber walk and
// death frame in every direction.
class CharacterArt {
  public:
    enum class Look { Player, Enemy };
    enum class Facing { Down, Right, Up, Left };

    explicit CharacterArt(PictureBook& book) : book_(book) {}
    void draw();

    // One pose on a 40 x 46 canvas with the feet at y 40: a walk at phase 0..1, or a death at
    // progress 0..1.
    static void drawPose(Canvas& c, Look look, Facing facing, double phase, bool saber, bool dying);
    // The head alone, seen from the front, centred on (cx, cy) and `size` units across its face.
    static void drawPortrait(Canvas& c, Look look, double cx, double cy, double size);

  private:
    // A frame of a map animation: the cell itself, 32 x 32 units round the cell point.
    Picture& addMapFrame(const char* animation);
    void addCycle(const char* animation, Look look, Facing facing, bool saber, bool dying);

    PictureBook& book_;
};

}  // namespace artgen
