#pragma once

#include "LevelSearch.h"
#include "WorkerPool.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Runs level searches on a pool of run workers: several levels side by side, so that every worker
// has work while a level waits for the last answers of one of its layers.
class Solver {
  public:
    struct Settings {
        std::vector<WorkerPool::ScreenClass> classes;  // the first is where whole runs are made
        int jobs = 1;                                  // workers of the class the searches run at
        SimOptions base;                               // resources and step limit for every worker
    };

    bool start(const Settings& settings, std::string& error);
    int levelCount() const { return pool.levelCount(); }
    int classCount() const { return static_cast<int>(pool.classes().size()); }
    // Where the searches run: the first class at fast speed, whose runs take half the steps, or the
    // first class. Which class it is does not change what is found, only how fast.
    int searchClass() const { return searchAt; }
    const std::vector<WorkerPool::ScreenClass>& classes() const { return pool.classes(); }

    // Runs every search to its end; `finished` hears of each in the order given, as soon as it and all
    // before it are done. False (with a message) when a worker fails, or when `stop` (asked every few
    // milliseconds while the workers run) says so: the answers still out are then waited for and
    // dropped, so that the workers are free for the next run, and stopped() is true.
    bool run(const std::vector<LevelSearch*>& searches, const std::function<void(LevelSearch&)>& finished,
             std::string& error, const std::function<bool()>& stop = {});
    bool stopped() const { return wasStopped; }
    // The level file changed: every worker enters its levels afresh.
    bool forgetLevels(std::string& error);
    // Ends the workers and waits for them (done by the destructor otherwise).
    void stop() { pool.stop(); }

  private:
    WorkerPool pool;
    int jobs = 1;
    int searchAt = 0;
    bool wasStopped = false;
};
