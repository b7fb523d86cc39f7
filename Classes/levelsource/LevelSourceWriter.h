#pragma once

#include <string>
#include <vector>

#include "levelsource/LevelSource.h"

namespace levels {

// Writes a level back as source text, in the format the parser reads. A line of the source as read
// is written as it was wherever what it states is unchanged (so a level read and written unchanged
// gives the same bytes, its comments included); a changed element gets its line in the usual
// spelling in the same place, and a new one goes after the lines of its kind.
class LevelSourceWriter {
  public:
    static std::string write(const LevelSource& level);

    // Remembers, for each line the parser has read, what it states: the writer's spelling of it.
    static void noteAsRead(LevelSource& level);

    // Gives every object the map character it will be drawn with: its own where that still means
    // the same, else the one of an object with the same definition, else a free one. False when the
    // map would need more characters than there are.
    static bool assignSymbols(LevelSource& level);

    // "enemy down", "gate 2 up", "totem 1 right closed": what a definition line says after "C = ";
    // empty for the kinds that have a fixed character.
    static std::string definitionOf(const LevelSource& level, const LevelObject& object);
    // "none", or "gold 3 2, column 5 4".
    static std::string placementText(const std::vector<PlacedUnit>& placement);
    // "door 6", "goal egg".
    static std::string outcomeText(const IntendedSolution& solution);
    static const char* directionName(Direction direction);
};

}  // namespace levels
