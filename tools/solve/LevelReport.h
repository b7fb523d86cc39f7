#pragma once

#include "Plan.h"

#include <string>
#include <vector>

class LevelSearch;

// What the search found for one level, as quelvaro-solve prints it: a JSON line, a few lines of text,
// or a row of the designers' table.
class LevelReport {
  public:
    struct Reached {
        bool door = true;
        int nextLevel = -1;  // door: the level it leads into (0 none, -1 unknown)
        int treasure = -1;   // goal
        Plan plan;
    };

    // `listCount`: how many minimal solutions to name.
    LevelReport(const LevelSearch& search, int listCount);

    std::string json() const;
    std::string text() const;
    static std::string tableHeader();
    std::string tableRow() const;

    int level = 0;
    bool solvable = false;
    int minUnits = -1;
    int countMin = 0;
    int maxStars = -1;  // -1: no door is reached
    Plan best;
    std::vector<Reached> outcomes;
    std::string noplace;
    int fragile = 0;
    long runs = 0;
    double ms = 0;
    std::vector<Plan> minimal;  // up to listCount of them
    bool listed = false;
    int openCells = 0;
    int units = 0;
    double randomShare = -1;  // -1: not sampled
    // Placements of the smallest solution's size that the counters allow, for each minimal solution:
    // how many a player trying sets of that size at random tries, on average, for one that works (-1:
    // not solvable).
    double tries = -1;
    // Of a scored level: the fewest stars of a solution through a door that needs every unit it
    // places, no part of it reaching that door at the search's class (-1: unscored, or no door), and
    // the first such solution. Below three, some way spends more gold than the one a three-star
    // player finds.
    int leastStars = -1;
    Plan hungriest;
};
