#pragma once

#include <string>
#include <vector>

// The graded hints: for each level, the designer's intended solution, written beside the level file
// by the level tools once the solver has played it. The game only reads it, each time a level starts;
// a missing or damaged file, or a level it gets wrong, simply has no hints.
class LevelHints {
  public:
    // One unit of a solution, on a cell as the game counts them: x from the left, y from the bottom.
    struct Unit {
        bool gold = true;  // otherwise a column
        int x = 0;
        int y = 0;
    };

    static std::string _hintsXml;

    // The units of `level`'s solution, the one the first hint points at first. Empty when there is
    // nothing to hint: no file, a file that does not parse, no entry for the level, or an entry with
    // any unit that is not a gold or column on a cell of the grid, or two units on one cell.
    static std::vector<Unit> forLevel(int level);
};
