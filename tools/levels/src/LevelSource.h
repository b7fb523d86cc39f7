#pragma once

#include "base/WorldSize.h"

#include <array>
#include <string>
#include <vector>

// One level as its source describes it, already checked on its own: the ground, the objects on it and
// the decorations. Rows count from the top, as the map is drawn and as the level file stores them.
namespace levels {

constexpr int kColumns = WorldSize::columns;
constexpr int kRows = WorldSize::rows;

// The level file's direction codes.
enum class Direction { Up = 1, Right = 2, Down = 3, Left = 4 };

enum class ObjectKind {
    Start,  // the player's start cell with its entrance column
    Key,
    Saber,
    Gold,
    Column,
    Hole,
    Skeleton,
    Door,
    Goal,
    Enemy,
    Gate,
    GateButton,
    Totem,
    TotemButton,
    Arrow,
};

struct LevelObject {
    ObjectKind kind = ObjectKind::Key;
    int column = 0;
    int row = 0;   // from the top
    int line = 0;  // source line of the map row that draws it
    // Door: the side the pirate leaves by; enemy: start heading; totem: shooting direction; arrow:
    // the heading that triggers it.
    Direction direction = Direction::Up;
    int group = 0;          // gate, gate button, totem and totem button group; the goal's treasure id
    bool raised = false;    // gate starts up, blocking the way
    bool turnLeft = false;  // arrow turns left instead of right
};

struct Decoration {
    std::string picture;
    int x = 0;  // pixels of the 480 x 320 layout, y from the top
    int y = 0;
    int line = 0;
};

// One unit the player places, on a cell named as the game counts them: x from the left, y from the
// bottom.
struct PlacedUnit {
    bool gold = true;  // otherwise a column
    int x = 0;
    int y = 0;
};

// An outcome the designer means a placement to reach: the exit door into a level, or a goal.
struct IntendedSolution {
    std::vector<PlacedUnit> placement;  // empty: nothing placed
    bool door = true;                   // otherwise the goal
    int target = 0;                     // the next level's number, or the treasure id
    int line = 0;                       // the source line that states it
};

struct LevelSource {
    std::string file;
    std::string title;
    int numChest = 0;
    int numColumn = 0;
    int xLevel = 0;
    int yLevel = 0;
    bool scored = true;
    // 0 when the source names none: the level then belongs to the chapter of the level before it.
    int chapter = 0;
    int worldLine = 0;
    int chapterLine = 0;
    std::array<std::array<bool, kColumns>, kRows> closed{};  // [row from the top][column]
    std::vector<LevelObject> objects;                        // in map order: rows from the top, then columns
    std::vector<Decoration> decorations;
    // The designer's solutions: "solution:" with "reaches:" first, then each "also:" line. Empty when
    // the source states none.
    std::vector<IntendedSolution> solutions;

    const LevelObject* start() const {
        for (const LevelObject& o : objects) {
            if (o.kind == ObjectKind::Start) {
                return &o;
            }
        }
        return nullptr;
    }
};

}  // namespace levels
