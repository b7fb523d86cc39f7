#pragma once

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
    int jobs = 0;  // 0: one per processor this process may use
    bool json = false;
    bool table = false;
    bool exhaustive = false;
    int maxSteps = 20000;

    static bool parse(const std::vector<std::string>& args, SolveOptions& out, std::string& error);
    static const char* usage();
    // The processors this process may run on.
    static int processors();
};
