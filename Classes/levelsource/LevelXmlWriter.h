#pragma once

#include <vector>

#include "base/WorldSize.h"
#include "levelsource/LevelSource.h"

namespace pugi {
class xml_document;
}

namespace levels {

// Turns checked level sources into the game's level file, the shipped progress file and the hints file.
class LevelXmlWriter {
  public:
    // The editor layout the level file's coordinates are given in.
    static constexpr int kEditorCell = 32;
    // The progress file always lists this many levels.
    static constexpr int kProgressLevels = WorldSize::levels;

    static void writeLevels(const std::vector<LevelSource>& levels, pugi::xml_document& doc);
    static void writeProgress(const std::vector<LevelSource>& levels, pugi::xml_document& doc);
    // The graded hints: each level's intended solution ("solution:"), its units in the order the
    // source gives them, so that the first hint points at the unit the designer names first.
    static void writeHints(const std::vector<LevelSource>& levels, pugi::xml_document& doc);
};

}  // namespace levels
