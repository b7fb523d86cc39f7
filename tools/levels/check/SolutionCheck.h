#pragma once

#include <string>
#include <vector>

#include "LevelConverter.h"
#include "levelsource/Diagnostic.h"

namespace levels {

// Plays every level in the game world with the level solver and refuses, naming the file and line, a
// level whose walk in does not end in the wait phase, whose intended solutions do not reach what they
// say at every cell size and speed, which GO alone solves (level 1 aside), which has a shortcut (a
// solution with fewer units than the intended one), on which a scored level's three stars cannot
// be earned, or where a placement no larger than the intended one wins on some screens and not on
// others.
class SolutionCheck {
  public:
    struct Settings {
        std::vector<std::string> resources;  // searched before the built-in assets, after the levels
        int jobs = 1;
    };

    // `converter` has loaded sources without problems. False when it added problems (or could not
    // run, with a problem saying why).
    static bool check(const LevelConverter& converter, const Settings& settings,
                      std::vector<Diagnostic>& problems);
};

}  // namespace levels
