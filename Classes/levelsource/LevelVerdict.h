#pragma once

#include <string>
#include <vector>

#include "levelsource/LevelSource.h"

namespace levels {

// What the level solver says of one level source: whether and how it can be won, and what the
// level check would hold against it. The workshop's verdict program writes it as one line of JSON,
// and the game reads it back.
struct LevelVerdict {
    // A set of units that wins at some cell sizes or speeds and not at others, and what it reaches
    // where, in words.
    struct Unfair {
        std::vector<PlacedUnit> placement;
        std::string reaches;
    };

    bool solvable = false;
    int minUnits = -1;  // of the smallest solution; -1 when there is none
    int countMin = 0;   // solutions of that size
    int maxStars = -1;  // the most a solution through a door earns; -1 without one
    // The share of random placements within the counters that win (0 to 1), as the solver's table
    // draws them.
    double randomShare = 0;
    // Sets met by the search that win at its class and not at every other, as quelvaro-solve counts them.
    int fragile = 0;
    // The level check's rule: sets no larger than the smallest intended (or found) solution that win
    // on some screens and not on others.
    std::vector<Unfair> unfair;
    // What GO with nothing placed comes to: "door", "goal", "death", "timeout" (as quelvaro-sim names
    // outcomes), and whether it wins somewhere.
    std::string goAlone;
    bool goAloneWins = false;
    // Empty, or what is wrong with the walk in: it must end in the wait phase.
    std::string walkIn;
    // A smallest solution (empty when none, or when GO alone wins), and what it reaches: a door, or
    // the goal of `solutionTreasure`.
    std::vector<PlacedUnit> solution;
    bool solutionDoor = true;
    int solutionTreasure = -1;
    // The intended solution, when the source states one: whether it reaches what it says everywhere,
    // else what it reaches; and a set with fewer units that wins (a shortcut).
    bool hasIntended = false;
    bool intendedWorks = false;
    std::string intendedProblem;
    bool hasShortcut = false;
    std::vector<PlacedUnit> shortcut;
    long runs = 0;
    double milliseconds = 0;

    // One line of JSON, and back; false for text that is not a verdict.
    std::string toJson() const;
    static bool fromJson(const std::string& text, LevelVerdict& out);
    // The verdict in a few words for the workshop's list: "Winnable with 2 units", "Not winnable", ...
    std::string summary() const;
};

}  // namespace levels
