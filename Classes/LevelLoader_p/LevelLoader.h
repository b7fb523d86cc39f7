#pragma once

#include "base/WorldSize.h"
#include "base/tagEntityGoType.h"

#include <pugixml.hpp>

#include <vector>

class LevelBuilder;

// Turns one level of the level file into game content, finds a level by its world position, and
// keeps the open marks of the progress file. Made on the stack for each use; it owns nothing. What
// a level holds, and what the loader learns on the way, go to the builder; without one it only reads.
class LevelLoader {
  public:
    explicit LevelLoader(LevelBuilder* into = nullptr);

    // Loads level `level` (1-based); writes its world position; returns `level`.
    int load(int level, int& xLevel, int& yLevel);
    // Loads the level at a world position; returns its number, or 0 when none is found.
    int load(int xLevel, int yLevel);
    // Loads a level that is not one of the level file's (a level of the workshop): `level` is a
    // "Level" element as the level file holds them, scored as given. Nothing of it goes into the
    // progress file.
    void loadOwn(const pugi::xml_node& level, bool scored, int& xLevel, int& yLevel);
    // The search of load(xLevel, yLevel) without loading: the number it returns, and in `ee` the
    // index of the level it would load.
    int find(int xLevel, int yLevel, int& ee);
    // The level load(xLevel, yLevel) would fill: 0 when the position holds none, or the level found
    // there points past the file (only a hand-made level file can hold either).
    int levelAt(int xLevel, int yLevel);
    // How many levels the level file holds.
    int countLevels();
    // Whether the last load found its level in the level file (an unreadable file holds none).
    bool levelFound() const { return found; }

    // An exit door: its cell (x from the left, y from the bottom), the edge the pirate leaves by, and
    // the level he walks into (0 when none lies that way).
    struct Door {
        int x = 0;
        int y = 0;
        tagEntityGoType side = GO_RIGHT;
        int target = 0;
    };
    // The doors of levels 1 to `count` of a parsed level file, each with the level behind it as the
    // game finds it when the pirate walks off that edge. A door off the border leads off no edge
    // that can be told beforehand and is left out.
    static std::vector<std::vector<Door>> worldDoors(const pugi::xml_document& levels, int count);
    void setOpen(int level);
    // The gold bonus of the level (2 when scored, else 0); tells the builder whether it is scored.
    int getToChest(int level);
    // A level's "xLevel" or "yLevel" as every reader takes it: bounded to a world far larger than
    // any level file's, so the neighbour of a level (one more or less) and a position on the level
    // map (a preview size times it) cannot overflow.
    static int worldCoordinate(const pugi::xml_attribute& attribute);

    int editorCellSize;

    static const int kTileCount = WorldSize::cells;
    static const int kSearchCandidates = 99;

  private:
    void loadContent(const pugi::xml_node& level, LevelBuilder& to);

    LevelBuilder* builder;
    bool found = false;
};
