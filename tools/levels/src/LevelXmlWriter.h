#pragma once

#include <vector>

#include "LevelSource.h"

namespace pugi {
class xml_document;
}

namespace levels {

// Turns checked level sources into the game's level file and the shipped progress file.
class LevelXmlWriter {
  public:
    // The editor layout the level file's coordinates are given in.
    static constexpr int kEditorCell = 32;
    // The progress file always lists this many levels.
    static constexpr int kProgressLevels = 61;

    static void writeLevels(const std::vector<LevelSource>& levels, pugi::xml_document& doc);
    static void writeProgress(const std::vector<LevelSource>& levels, pugi::xml_document& doc);
};

}  // namespace levels
