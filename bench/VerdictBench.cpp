// Speed of the workshop's verdict: how long a player waits, after a change, for the verdict on a level
// like the shipped ones. The engine's workers start once, when the editor opens (BM_VerdictStart);
// each verdict after that is the search alone (BM_Verdict: every shipped level judged as a workshop
// level, the median and the slowest; BM_VerdictHard: five of the synthetic mazes of bench/levels/hard
// that need four units, hard levels a player could build). The workers are forked: pin the benchmark
// (taskset -c 0,1) to measure two cores.
#include "SolveOptions.h"
#include "VerdictEngine.h"
#include "levelsource/LevelSourceParser.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

VerdictEngine::Settings settings() {
    VerdictEngine::Settings s;
    s.jobs = std::min(2, SolveOptions::processors());
    return s;
}

// The level sources of a folder, in the order of their names; with `units`, only the first `most` of
// those whose stated solution places that many.
std::vector<levels::LevelSource> levelsIn(const char* folder, std::size_t units = 0,
                                          std::size_t most = 1000) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() == ".txt") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    std::vector<levels::LevelSource> out;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        std::vector<levels::Diagnostic> problems;
        levels::LevelSource level;
        if (levels::LevelSourceParser(file.string(), problems).parse(text.str(), level) &&
            (units == 0 || (!level.solutions.empty() && level.solutions.front().placement.size() == units))) {
            out.push_back(level);
        }
        if (out.size() == most) {
            break;
        }
    }
    return out;
}

void BM_VerdictStart(benchmark::State& state) {
    for (auto _ : state) {
        VerdictEngine engine;
        std::string error;
        if (!engine.start(settings(), error)) {
            state.SkipWithError(error.c_str());
            return;
        }
    }
}
BENCHMARK(BM_VerdictStart)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3)->UseRealTime();

void judgeAll(benchmark::State& state, const std::vector<levels::LevelSource>& levels) {
    if (levels.empty()) {
        state.SkipWithError("no levels to judge");
        return;
    }
    VerdictEngine engine;
    std::string error;
    if (!engine.start(settings(), error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<double> times;
    for (auto _ : state) {
        times.clear();
        for (const levels::LevelSource& level : levels) {
            levels::LevelVerdict verdict;
            const Clock::time_point started = Clock::now();
            if (engine.judge(level, verdict, error) != VerdictEngine::kDone) {
                state.SkipWithError(error.c_str());
                return;
            }
            times.push_back(msSince(started));
        }
    }
    std::sort(times.begin(), times.end());
    state.counters["levels"] = static_cast<double>(times.size());
    state.counters["median_ms"] = times[times.size() / 2];
    state.counters["p90_ms"] = times[times.size() * 9 / 10];
    state.counters["slowest_ms"] = times.back();
}
void BM_Verdict(benchmark::State& state) {
    judgeAll(state, levelsIn(QUELVARO_LEVEL_SOURCES));
}
BENCHMARK(BM_Verdict)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->UseRealTime();

void BM_VerdictHard(benchmark::State& state) {
    judgeAll(state, levelsIn(QUELVARO_HARD_LEVELS, 4, 5));
}
BENCHMARK(BM_VerdictHard)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(1)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
