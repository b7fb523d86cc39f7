// Speed of the level solver as the build and the designers use it: `quelvaro-solve --all` and
// `quelvaro-levels --check` on the shipped levels, and the check of a synthetic world of 60 harder
// levels (random mazes needing up to four units, bench/levels/hard). The workers are forked, one per
// processor this process may use: pin the benchmark (taskset -c 0,1) to measure two cores.
#include "BenchRuns.h"
#include "LevelConverter.h"
#include "LevelReport.h"
#include "LevelSearch.h"
#include "SolutionCheck.h"
#include "SolveOptions.h"
#include "Solver.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

std::vector<WorkerPool::ScreenClass> allClasses() {
    std::vector<WorkerPool::ScreenClass> classes;
    for (int cell : {32, 48, 64, 72, 80}) {
        for (bool fast : {false, true}) {
            classes.push_back({cell, fast});
        }
    }
    return classes;
}

// quelvaro-solve --all on the shipped levels, the workers' start included.
// The CPU time the workers (child processes) have used so far, in seconds.
double childSeconds() {
    rusage u{};
    getrusage(RUSAGE_CHILDREN, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// How well every core given is used: the wall time against the workers' CPU time spread over the
// cores (1 would be every core busy from start to end).
void BM_SolveAllShipped(benchmark::State& state) {
    int levels = 0;
    long runs = 0;
    double wall = 0, cpu = 0;
    const Clock::time_point started = Clock::now();
    for (auto _ : state) {
        const double cpuBefore = childSeconds();
        const Clock::time_point begun = Clock::now();
        Solver::Settings settings;
        settings.classes = allClasses();
        settings.jobs = SolveOptions::processors();
        settings.base.stopAtLoop = true;
        Solver solver;
        std::string error;
        if (!solver.start(settings, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        std::vector<std::unique_ptr<LevelSearch>> owned;
        std::vector<LevelSearch*> searches;
        for (int level = 1; level <= solver.levelCount(); ++level) {
            owned.push_back(std::make_unique<LevelSearch>(level, LevelSearch::Settings{}, solver.classCount(),
                                                          solver.searchClass(), std::vector<Plan>{}));
            searches.push_back(owned.back().get());
        }
        levels = solver.levelCount();
        runs = 0;
        if (!solver.run(
                searches, [&runs](LevelSearch& s) { runs += s.runs(); }, error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        solver.stop();
        wall += msSince(begun) / 1000;
        cpu += childSeconds() - cpuBefore;
    }
    state.counters["levels"] = levels;
    state.counters["runs"] = static_cast<double>(runs);
    const double cores = SolveOptions::processors();
    state.counters["cpu_per_core_s"] = cpu / cores / static_cast<double>(state.iterations());
    state.counters["wall_over_cpu_per_core"] = cpu > 0 ? wall / (cpu / cores) : 0;
    state.counters["ms_per_level"] = msSince(started) / levels / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolveAllShipped)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(BenchRuns::repetitions(3))
    ->UseRealTime();

void check(benchmark::State& state, const std::string& sources) {
    int levels = 0;
    const Clock::time_point started = Clock::now();
    for (auto _ : state) {
        levels::LevelConverter converter;
        if (!converter.load(sources)) {
            state.SkipWithError(("cannot read " + sources).c_str());
            return;
        }
        levels = static_cast<int>(converter.levels().size());
        levels::SolutionCheck::Settings settings;
        settings.jobs = SolveOptions::processors();
        std::vector<levels::Diagnostic> problems;
        if (!levels::SolutionCheck::check(converter, settings, problems)) {
            state.SkipWithError(problems.front().text().c_str());
            return;
        }
    }
    state.counters["levels"] = levels;
    state.counters["ms_per_level"] = msSince(started) / levels / static_cast<double>(state.iterations());
}

void BM_CheckShipped(benchmark::State& state) {
    check(state, QUELVARO_LEVEL_SOURCES);
}
BENCHMARK(BM_CheckShipped)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(BenchRuns::repetitions(3))
    ->UseRealTime();

void BM_CheckHardWorld(benchmark::State& state) {
    check(state, QUELVARO_HARD_LEVELS);
}
BENCHMARK(BM_CheckHardWorld)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(BenchRuns::repetitions(1))
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
