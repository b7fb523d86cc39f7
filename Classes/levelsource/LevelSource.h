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
    // The character the map draws it with; 0 for an object nobody has drawn yet (the writer picks one).
    char symbol = 0;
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

// One line of a source as it was read. The writer writes a line back as it was found wherever the
// element it states has not changed since, so that comments, spacing and the order of lines survive,
// and a source read and written unchanged is the same text.
struct SourceLine {
    enum class Role {
        Text,        // a comment, a blank line, anything the model does not hold
        Header,      // `key` is the header's name; `index` counts the "also" lines
        MapStart,    // "map:"
        MapRow,      // `index` is the row from the top
        MapEnd,      // the blank line that ends the map
        Definition,  // `key` is the character defined
        Decoration,  // `index` is the decoration's place in the list
    };
    Role role = Role::Text;
    std::string text;  // as read, without the line break
    std::string key;
    int index = 0;
    // What the writer makes of the element the line states, as it was read.
    std::string canonical;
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
    // The lines as read; empty for a level made in the game, which is written in the usual layout.
    std::vector<SourceLine> layout;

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
