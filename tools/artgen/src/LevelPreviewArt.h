#pragma once

#include <vector>

#include "LevelSketch.h"

namespace artgen {

class PictureBook;

// The level previews of the level map: a miniature of each level of the level file, a numbered
// card for a level the file does not have yet, and the card of a closed level ("Level_No").
class LevelPreviewArt {
  public:
    static constexpr int levelCount = 61;
    static constexpr double width = 130;
    static constexpr double height = 100;

    LevelPreviewArt(PictureBook& book, const std::vector<LevelSketch>& levels)
        : book_(book), levels_(levels) {}
    void draw();

  private:
    PictureBook& book_;
    const std::vector<LevelSketch>& levels_;
};

}  // namespace artgen
