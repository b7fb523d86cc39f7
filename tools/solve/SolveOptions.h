#pragma once

#include "CommandLine.h"
#include "WorkerPool.h"

#include <string>
#include <vector>

// The command line of quelvaro-solve, checked for form (the level numbers against the level file
// only once the workers have read it).
struct SolveOptions {
    std::vector<std::string> resources;
    int level = 0;  // 0 with `all`
    bool all = false;
    int maxUnits = -1;
    std::vector<WorkerPool::ScreenClass> classes;  // cells × speeds, the first cell and speed first
    int list = 0;
    int jobs = 0;  // workers of the search's class: as asked, or one per processor, within workerLimit
    bool json = false;
    bool table = false;
    bool exhaustive = false;
    int maxSteps = 20000;

    // The most workers --jobs may ask for.
    static constexpr int kMaxJobs = 256;
    // What one worker's game world takes, with room to spare: measured at 9 to 12 MB for a worker of
    // any class (it makes no pictures).
    static constexpr long kWorkerKiB = 32 * 1024;
    static constexpr long kOtherWorkerKiB = 32 * 1024;

    // Fills `out`; any outcome but Run ends the program with its text.
    static CommandLine::Outcome parse(const std::vector<std::string>& args, SolveOptions& out);
    // The processors this process may run on.
    static int processors();
    // How many workers of the search's class fit beside `otherWorkers` (one for each other class) in
    // `availableKiB` of memory: at least one, at most kMaxJobs. An unknown amount (negative) bounds
    // only the count.
    static int workerLimit(long availableKiB, int otherWorkers);
    // The memory the machine can still give (MemAvailable in /proc/meminfo), or -1.
    static long availableMemoryKiB();
};
