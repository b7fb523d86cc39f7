// Speed of the level solver's runs, in-process: one candidate placed on an entered level, run from GO
// to its first event and reset, as the solver's workers make them by the hundred thousand.
#include "BenchRuns.h"
#include "Simulator.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "game/GameManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Plan = std::vector<SimOptions::Placement>;

// Made on first use and torn down by main() before the program's statics (the label cache the
// simulator's scenes still reach among them) are destroyed.
std::unique_ptr<Simulator> gSimulator;

Simulator& simulator() {
    static bool ready = false;
    if (!gSimulator) {
        gSimulator = std::make_unique<Simulator>();
    }
    Simulator& sim = *gSimulator;
    if (!ready) {
        // As the solver's workers do.
        Simulator::scratchInMemory();
        SimOptions o;
        o.level = 1;
        std::string error;
        ready = sim.setUp(o, error);
    }
    return sim;
}

// Random placements within the level's counters, as the solver's table draws them.
std::vector<Plan> plans(const Simulator::LevelFacts& facts, int count) {
    std::vector<int> cells;
    for (int bit = 0; bit < 130; ++bit) {
        if (facts.freeCells.test(static_cast<std::size_t>(bit))) {
            cells.push_back(bit);
        }
    }
    std::mt19937 random(7);
    std::vector<Plan> out;
    for (int i = 0; i < count; ++i) {
        std::shuffle(cells.begin(), cells.end(), random);
        const int gold = std::uniform_int_distribution<int>(0, facts.gold)(random);
        const int columns = std::uniform_int_distribution<int>(0, facts.columns)(random);
        Plan plan;
        for (int u = 0; u < gold + columns && u < static_cast<int>(cells.size()); ++u) {
            const int cell = cells[static_cast<std::size_t>(u)];
            plan.push_back({u < gold ? ITEM_GOLD : ITEM_COLUMN, cell / 10, cell % 10});
        }
        out.push_back(plan);
    }
    return out;
}

// One run of a random candidate on a shipped level, at the 32-pixel class and fast speed, where the
// solver searches (and at normal speed, for comparison).
void BM_SolverRun(benchmark::State& state) {
    Simulator& sim = simulator();
    SimOptions o;
    o.stopAtLoop = true;
    o.fast = state.range(1) != 0;
    const int level = static_cast<int>(state.range(0));
    if (level > sim.levelCount()) {
        state.SkipWithError("no such level");
        return;
    }
    // The speed is the game's own switch: the step length and the speeds derived from it.
    GameManager::FPS = o.fast ? LogicStep::kFast : LogicStep::kNormal;
    Global::initSpeed(1);
    const Simulator::LevelFacts facts = sim.enterLevel(level, o);
    const std::vector<Plan> candidates = plans(facts, 256);
    std::size_t next = 0;
    long steps = 0;
    for (auto _ : state) {
        const Simulator::Probe p = sim.probe(candidates[next], o);
        steps += p.steps;
        next = (next + 1) % candidates.size();
    }
    state.counters["runs_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["steps_per_run"] = static_cast<double>(steps) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SolverRun)
    ->ArgsProduct({{1, 2, 3, 4, 5, 6}, {1, 0}})
    ->ArgNames({"level", "fast"})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(BenchRuns::repetitions(3))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    gSimulator.reset();
    benchmark::Shutdown();
    return 0;
}
