#pragma once

#include <vector>

#include "Diagnostic.h"
#include "LevelSource.h"

namespace levels {

// Checks what only the whole set of levels can tell: that world positions are unique, and that every
// door leads to a level the game can find, whose start cell lies on the edge the pirate walks in from.
class WorldChecker {
  public:
    // The game keeps progress for this many levels.
    static constexpr int kMaxLevels = 61;

    // Returns false when there are problems; they have been added to the list.
    static bool check(const std::vector<LevelSource>& levels, std::vector<Diagnostic>& problems);

    // The level (0-based index) at a world position, or -1.
    static int levelAt(const std::vector<LevelSource>& levels, int xLevel, int yLevel);
};

}  // namespace levels
