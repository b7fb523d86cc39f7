// Speed of the game world: one go-phase tick of a busy level, a whole simulator run, and a step back
// through a long run.
#include "BenchRuns.h"
#include "SimOptions.h"
#include "Simulator.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "world/Map.h"
#include "world/TileManager.h"
#include "world/TotemItem.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>

// Counts every allocation of the process, so the benchmark can show what one tick allocates.
namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}
// The replacements pair malloc with free; the compiler cannot see that through the inlined calls.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {
const int kStepsPerEpisode = 100;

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
        SimOptions o;
        std::string error;
        SimOptions::parse({"--level", "1", "--resources", std::string(QUELVARO_FIXTURES) + "/levels/bench",
                           "--max-steps", "2000"},
                          o, error);
        ready = sim.setUp(o, error);
    }
    return sim;
}

// Corridors on rows 0, 4, 5 and 9 for the pirates; the rows between are closed ground, over which
// six arrows fly from totems on the left border and thirty items lie.
void buildBusyLevel() {
    Map* map = Map::getInstance();
    GameManager::getInstance()->stopAndDeleteAll();
    EntityPlayer::releasePlayer();
    map->clearCells();
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            const bool corridor = y == 0 || y == 4 || y == 5 || y == 9;
            map->addBaseCell(corridor ? CELL_OPEN : CELL_CLOSE);
        }
    }
    map->initPlayer(1, 0);
    const int rows[] = {9, 9, 4, 4, 4, 5, 5, 5};
    for (int i = 0; i < 8; ++i) {
        map->addEnemyPirate(EntityPirate::create(2 + i, rows[i], i % 2 == 0 ? 2 : 4));
    }
    int totems = 0;
    for (int y : {1, 2, 3, 6, 7, 8}) {
        map->addItem(0, y, TotemItem::create(false, 1, 2, 0, y));
        ++totems;
    }
    int items = totems;
    for (int y : {1, 2, 3, 6, 7, 8}) {
        for (int x = 3; x <= 11 && items < 30; x += 2) {
            map->addItem(x, y, (x + y) % 2 == 0 ? ITEM_GOLD : ITEM_KEY, false);
            ++items;
        }
    }
}

void BM_GoStep(benchmark::State& state) {
    simulator();
    buildBusyLevel();
    Map* map = Map::getInstance();
    AminManager* anims = AminManager::getInstance();
    long stepAllocations = 0;
    for (auto _ : state) {
        map->restart();
        map->reloadWayEntity();
        map->activateTotem(1);
        const long before = allocations.load(std::memory_order_relaxed);
        for (int i = 0; i < kStepsPerEpisode; ++i) {
            map->update(GameManager::FPS);
            anims->update(GameManager::FPS);
        }
        stepAllocations += allocations.load(std::memory_order_relaxed) - before;
        benchmark::DoNotOptimize(map->activeObjects.size());
    }
    // Stopped arrows get their fade behaviour; nothing else in a tick allocates.
    state.counters["allocs_per_step"] =
        static_cast<double>(stepAllocations) / (static_cast<double>(state.iterations()) * kStepsPerEpisode);
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kStepsPerEpisode,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    GameManager::getInstance()->stopAndDeleteAll();
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_GoStep)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(BenchRuns::repetitions(5))
    ->ReportAggregatesOnly(true);

// Load, walk in, place, press GO and run 2000 go-phase steps to the timeout, as quelvaro-sim does.
void BM_SimRun2000Steps(benchmark::State& state) {
    Simulator& sim = simulator();
    SimOptions o;
    std::string error;
    SimOptions::parse({"--level", "1", "--max-steps", "2000", "--gold", "6,0", "--column", "12,4"}, o, error);
    Simulator::Result result;
    for (auto _ : state) {
        result = sim.runLevel(o, nullptr);
        benchmark::DoNotOptimize(result.steps);
    }
    // The run must really reach its 2000th step, or the time means nothing.
    if (result.outcome != Simulator::kTimeout || result.steps != 2000) {
        state.SkipWithError(result.json().c_str());
    }
}
BENCHMARK(BM_SimRun2000Steps)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(5))
    ->ReportAggregatesOnly(true);

// A step back from step 2000 of a run: the level reset and the run made again to step 1999, silently
// and without drawing, as the paused game does for the Left key.
void BM_StepBackFrom2000(benchmark::State& state) {
    Simulator& sim = simulator();
    SimOptions o;
    std::string error;
    SimOptions::parse({"--level", "1", "--max-steps", "2000", "--gold", "6,0", "--column", "12,4"}, o, error);
    const std::string result = sim.run(o, nullptr);
    GameManager* game = GameManager::getInstance();
    if (!game->stateGo || game->goStep != 2000) {
        state.SkipWithError(result.c_str());
        return;
    }
    for (auto _ : state) {
        game->replayGo(1999);
        benchmark::DoNotOptimize(game->goStep);
    }
    if (!game->stateGo || game->goStep != 1999) {
        state.SkipWithError("the replay did not stop at step 1999");
    }
    GameManager::getInstance()->stopAndDeleteAll();
    engine::AutoreleasePool::getInstance().drain();
}
BENCHMARK(BM_StepBackFrom2000)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(5))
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
