#pragma once

#include <vector>

#include "base/WorldSize.h"
#include "levelsource/Diagnostic.h"
#include "levelsource/LevelSource.h"

namespace levels {

// Checks what only the whole set of levels can tell: that world positions are unique; that every door
// stands on the edge it leads off, into a level the game can find, whose start cell lies across from
// it; that the chapters follow one another, each ending in the goal of its own treasure; and that
// every level can be reached from level 1 without passing through a goal, where the journey ends.
class WorldChecker {
  public:
    // The game keeps progress for this many levels.
    static constexpr int kMaxLevels = WorldSize::levels;
    // One chapter per treasure; a world of kMaxLevels levels has them all.
    static constexpr int kChapters = 8;

    // Returns false when there are problems; they have been added to the list.
    static bool check(const std::vector<LevelSource>& levels, std::vector<Diagnostic>& problems);

    // The level (0-based index) at a world position, or -1.
    static int levelAt(const std::vector<LevelSource>& levels, int xLevel, int yLevel);

    // Whether a door stands on the edge it leads off: past it the pirate walks straight on until he is
    // off the map, so a door anywhere else would send him off whichever edge lies ahead.
    static bool onItsEdge(const LevelObject& door);

    // Each level's chapter: the one its source names, else the one of the level before it (1 for the
    // first level).
    static std::vector<int> chapters(const std::vector<LevelSource>& levels);
};

}  // namespace levels
