#pragma once

#include <vector>

#include "LevelSketch.h"
#include "base/WorldSize.h"

namespace artgen {

class PictureBook;

// The level previews of the level map: a miniature of each level of the level file ("Level_N"), a
// numbered card for a level the file does not have yet, and for a closed level the sea with a faint
// outline of its island ("LevelClosed_N"), or plain sea ("Level_No"), which is also the map's sea
// between the islands ("LevelMapSea"). A found treasure shows on its goal ("LevelTreasure_ID"), and a
// door not walked through yet on its edge ("LevelDoorMark").
//
// The previews are made for the largest screen class: at 1200 x 800 and scale 1 a chapter of three
// or four previews across fills well over a third of the screen, and a cell is 16 pixels, big
// enough to see every object. Smaller classes show the map zoomed out.
class LevelPreviewArt {
  public:
    static constexpr int levelCount = WorldSize::levels;
    static constexpr double width = 208;
    static constexpr double height = 160;
    static constexpr double cell = 16;
    static constexpr double treasureSize = 48;
    static constexpr double doorMarkSize = 40;

    LevelPreviewArt(PictureBook& book, const std::vector<LevelSketch>& levels)
        : book_(book), levels_(levels) {}
    void draw();

  private:
    PictureBook& book_;
    const std::vector<LevelSketch>& levels_;
};

}  // namespace artgen
