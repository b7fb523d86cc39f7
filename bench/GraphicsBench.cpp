// Start-up and level-load costs of the graphics resources at the largest screen class: building the
// atlas manager (both description files parsed), building the animation prototypes, and drawing and
// baking the ground of a busy level.
#include "BenchRuns.h"
#include "base/Global.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include "engine/AutoreleasePool.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/TextureCache.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::unique_ptr<engine::GLView> gView;

bool haveAssets(benchmark::State& state) {
    if (!std::filesystem::exists(std::string(QUELVARO_ASSETS) + "/GrAll/Gr_800.xml")) {
        state.SkipWithError("no generated assets under " QUELVARO_ASSETS);
        return false;
    }
    return true;
}

void setUp() {
    engine::FileUtils::getInstance().setSearchPaths({QUELVARO_ASSETS});
    Global::_heightGame = 800;
    Global::_widthGame = 1200;
    Map::CELL_W = Map::CELL_H = 80;
    Global::_useRenderTexture = true;
}

void BM_TextureManagerConstruction(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    setUp();
    // The atlas image is decoded once and stays cached, as it does in the game.
    TextureManager::getInstance();
    for (auto _ : state) {
        TextureManager::destroyInstance();
        benchmark::DoNotOptimize(TextureManager::getInstance());
    }
    state.counters["pictures"] = static_cast<double>(TextureManager::getInstance()->textures.size());
}

// The same with the atlas images decoded and uploaded again, as on the first start.
void BM_TextureManagerColdStart(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    setUp();
    for (auto _ : state) {
        TextureManager::destroyInstance();
        engine::TextureCache::getInstance().removeAllTextures();
        benchmark::DoNotOptimize(TextureManager::getInstance());
    }
}

void BM_AminManagerConstruction(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    setUp();
    TextureManager::getInstance();
    for (auto _ : state) {
        AminManager::destroyInstance();
        benchmark::DoNotOptimize(AminManager::getInstance());
    }
}

// A level with islands, single rocks, thin bands and deep sea: every list and ring is busy.
const char* kBusyLevel[10] = {
    "#####...#####", "##.......#.##", "#..##.#....##", "#..##...##..#", "##....#.##..#",
    "#.#.......#.#", "#...###.....#", "##..#.#..#..#", "###......####", "######.######",
};

void BM_DrawTilesBaked(benchmark::State& state) {
    if (!haveAssets(state)) {
        return;
    }
    setUp();
    TextureManager::getInstance();
    TileManager* tiles = TileManager::getInstance();
    for (auto _ : state) {
        tiles->clearTileLoad();
        for (int x = 0; x < 13; ++x) {
            for (int row = 0; row < 10; ++row) {
                tiles->addTileLoad(kBusyLevel[row][x] == '#' ? 1 : 0);
            }
        }
        tiles->addArrow("ArrowCell", PointInt(3, 4), 2);
        tiles->drawTiles();
        // As at the end of a frame: what the redraw replaced is freed.
        engine::AutoreleasePool::getInstance().drain();
    }
}

BENCHMARK(BM_TextureManagerConstruction)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_TextureManagerColdStart)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_AminManagerConstruction)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_DrawTilesBaked)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(BenchRuns::repetitions(5))
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    engine::GLView::Options options;
    options.headless = true;
    options.width = 1200;
    options.height = 800;
    std::string error;
    gView = engine::GLView::create(options, error);
    if (!gView) {
        std::fprintf(stderr, "no OpenGL renderer: %s\n", error.c_str());
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    TileManager::destroyInstance();
    AminManager::destroyInstance();
    TextureManager::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
    engine::TextureCache::getInstance().removeAllTextures();
    gView.reset();
    return 0;
}
