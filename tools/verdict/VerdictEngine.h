#pragma once

#include "Solver.h"
#include "levelsource/LevelSource.h"
#include "levelsource/LevelVerdict.h"

#include <functional>
#include <string>
#include <vector>

// Judges one level source at a time with the level solver, as the level check and quelvaro-solve
// do: the workers start once and play every source given afterwards (each is written as a level
// file of its own into a scratch folder the workers read first), so that a verdict costs the search
// alone. A search can be stopped from outside, for the next source.
class VerdictEngine {
  public:
    struct Settings {
        std::vector<std::string> resources;  // the game's assets, searched after the scratch folder
        int jobs = 1;                        // workers of the search's class
        int maxSteps = 20000;
    };
    // Where a search stands: the size of the sets it runs now, of how many at most, and the runs made.
    struct Progress {
        int units = 0;
        int of = 0;
        long runs = 0;
    };
    enum Result { kDone, kStopped, kFailed };
    // Random placements the share of winning ones is counted on, as the solver's table draws them.
    static constexpr int kSamples = 1000;

    VerdictEngine() = default;
    VerdictEngine(const VerdictEngine&) = delete;
    VerdictEngine& operator=(const VerdictEngine&) = delete;
    ~VerdictEngine();

    bool start(const Settings& settings, std::string& error);
    // The verdict on a source that has read without problems. `stop` is asked every few
    // milliseconds; `progress` hears of the search as it goes.
    Result judge(const levels::LevelSource& level, levels::LevelVerdict& out, std::string& error,
                 const std::function<bool()>& stop = {},
                 const std::function<void(const Progress&)>& progress = {});

  private:
    bool writeLevel(const levels::LevelSource& level, std::string& error);

    Solver solver;
    std::string scratch;
};
