#pragma once

#include <cstdlib>

// How much each benchmark runs. The test suite runs every benchmark once, briefly, with
// QUELVARO_BENCH_QUICK=1, to keep them building, running and exiting cleanly; the figures come from a
// run without it.
class BenchRuns {
  public:
    static bool quick() {
        const char* v = std::getenv("QUELVARO_BENCH_QUICK");
        return v != nullptr && v[0] != '\0' && v[0] != '0';
    }
    static int repetitions(int normal) { return quick() ? 1 : normal; }
    static int iterations(int normal) { return quick() ? 1 : normal; }
};
