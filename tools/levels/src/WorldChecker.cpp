/*
 * Checks how levels join on the world grid, where a level's index in the list is its identity. It
 * looks for too many levels and shared positions, then follows each door one grid step in its exit
 * direction and tests the level found there. Everything found is appended to the caller's list,
 * and one problem does not stop the remaining checks. World y grows upwards while rows inside a
 * level count downwards, so the two must not be mixed.
 */
#include "WorldChecker.h"

#include <string>

namespace levels {

namespace {

// The grid step a door causes, with the words for reporting it; dx and dy are in whole levels.
struct Side {
    int dx;
    int dy;
    const char* walksOff;  // how the pirate leaves this level
    const char* comesIn;   // the edge of the next level he appears on
};

// The entry edge is the one opposite the exit. A door facing right in the level at (2, 3) leads to
// (3, 3), where the pirate appears on the left.
Side sideOf(Direction exit) {
    switch (exit) {
        case Direction::Up:
            return {0, 1, "off the top", "bottom"};
        case Direction::Down:
            return {0, -1, "off the bottom", "top"};
        case Direction::Left:
            return {-1, 0, "off the left side", "right"};
        case Direction::Right:
            return {1, 0, "off the right side", "left"};
    }
    // Reached only by a value outside the four enumerators.
    return {0, 0, "", ""};
}

// Takes the direction of the door in the level being left, not of anything in the level entered.
// Leaving upwards means arriving at the bottom, which is row kRows - 1 because rows count from the
// top.
bool onEntryEdge(const LevelObject& start, Direction exit) {
    switch (exit) {
        case Direction::Up:
            return start.row == kRows - 1;
        case Direction::Down:
            return start.row == 0;
        case Direction::Left:
            return start.column == kColumns - 1;
        case Direction::Right:
            return start.column == 0;
    }
    return false;
}

std::string position(int x, int y) {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}

}  // namespace

// The lowest index wins when several levels share a position; the duplicate check in check()
// relies on that.
int WorldChecker::levelAt(const std::vector<LevelSource>& levels, int xLevel, int yLevel) {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].xLevel == xLevel && levels[i].yLevel == yLevel) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool WorldChecker::check(const std::vector<LevelSource>& levels, std::vector<Diagnostic>& problems) {
    const size_t before = problems.size();
    if (static_cast<int>(levels.size()) > kMaxLevels) {
        // Blames the first level beyond the limit: with 61 allowed, index 61 is the 62nd source.
        problems.push_back({levels[kMaxLevels].file, 1,
                            "there are " + std::to_string(levels.size()) + " level sources; the game keeps " +
                                std::to_string(kMaxLevels) + " levels"});
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // A level finds itself unless an earlier one holds the same position, so the result is
        // never -1 here. If three levels share a position, the second and third are reported, both
        // naming the first.
        const int first = levelAt(levels, levels[i].xLevel, levels[i].yLevel);
        if (first != static_cast<int>(i)) {
            problems.push_back({levels[i].file, levels[i].worldLine,
                                "world position " + position(levels[i].xLevel, levels[i].yLevel) +
                                    " is already taken by " + levels[first].file});
        }
    }
    for (const LevelSource& level : levels) {
        for (const LevelObject& door : level.objects) {
            if (door.kind != ObjectKind::Door) {
                continue;
            }
            const Side side = sideOf(door.direction);
            const int x = level.xLevel + side.dx;
            const int y = level.yLevel + side.dy;
            // The row is flipped to count from the bottom, as the game names cells: row 0 becomes
            // kRows - 1.
            const std::string where = "the door at cell (" + std::to_string(door.column) + ", " +
                                      std::to_string(kRows - 1 - door.row) + ") sends the pirate " +
                                      side.walksOff + " to world position " + position(x, y);
            const int next = levelAt(levels, x, y);
            if (next < 0) {
                problems.push_back({level.file, door.line, where + ", where there is no level"});
                continue;
            }
            // The search by world position starts at the second level, so the first is never found
            // there (and a search for (0, 0) ends past the last level, loading the first by accident).
            if (next == 0) {
                problems.push_back({level.file, door.line,
                                    where + ", which is the first level's; the first level cannot be "
                                            "entered from another"});
                continue;
            }
            const LevelObject* start = levels[next].start();
            // Reported against the level entered, at its start cell, since that is what is out of
            // place. Every door into a level is tested, so one entered by both an upward and a
            // rightward door needs its start in the bottom left corner.
            if (start && !onEntryEdge(*start, door.direction)) {
                problems.push_back({levels[next].file, start->line,
                                    std::string("the start cell is not on the ") + side.comesIn +
                                        " edge, where the pirate walks in from " + level.file});
            }
        }
    }
    // Compares counts, so problems already in the list before the call do not make this check
    // fail.
    return problems.size() == before;
}

}  // namespace levels
