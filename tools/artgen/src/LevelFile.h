#pragma once

#include <string>
#include <vector>

#include "LevelSketch.h"

namespace artgen {

// Reads the level file for drawing the previews only: the ground and where the main objects
// stand. The game's own loader decides everything else; nothing here is a rule of the game.
class LevelFile {
  public:
    // False with a message when the file cannot be read or parsed.
    bool read(const std::string& path, std::string& error);
    const std::vector<LevelSketch>& levels() const { return levels_; }

  private:
    std::vector<LevelSketch> levels_;
};

}  // namespace artgen
