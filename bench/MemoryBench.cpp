// Peak memory of whole game runs: the real launcher, started as a child process as a player would
// start it, plays level 3 at 1200 x 800, presses GO and runs 3,000 more frames; the main menu for the
// same number of frames stands beside it. The peak resident size comes from the kernel (wait4's
// ru_maxrss), so it counts what the graphics driver holds as well as the game. Headless always; the
// windowed run too when a display is there (xvfb-run -a build/bench/MemoryBench), at the window's 60
// frames a second.
//
// Beside each peak: the bytes of the pictures that screen draws (4 a pixel: the loading picture and
// the class's atlas, sized from their files; for the level also the ground's render texture and the
// window-sized snapshot of a level change), and the floor, this program's own peak when all it does
// is start SDL, open the same window with its OpenGL renderer and show one frame.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include "BenchRuns.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const int kFramesAfterGo = BenchRuns::quick() ? 300 : 3000;
constexpr double kMB = 1024.0 * 1024.0;
// The GO button of the 1200 x 800 class, and a frame by which the pirate has walked in.
constexpr const char* kGoTap = "1117 402";
constexpr int kGoFrame = 150;

struct Run {
    bool ok;
    double peakMegabytes;
};

// Width x height x 4 of a PNG file, from its header; 0 when it cannot be read.
double pictureBytes(const fs::path& png) {
    unsigned char header[24] = {};
    std::ifstream in(png, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
        return 0;
    }
    auto big = [&](int at) {
        return static_cast<double>((std::uint32_t{header[at]} << 24) | (std::uint32_t{header[at + 1]} << 16) |
                                   (std::uint32_t{header[at + 2]} << 8) | header[at + 3]);
    };
    return big(16) * big(20) * 4;
}

double menuPictures() {
    const fs::path assets(QUELVARO_ASSETS);
    return pictureBytes(assets / "LoadScene/LoadScene_800.png") + pictureBytes(assets / "GrAll/Gr_800.png");
}

double levelPictures() {
    // The ground of 13 x 10 cells of 80 pixels, and a snapshot of the 1200 x 800 window.
    return menuPictures() + 1040.0 * 800 * 4 + 1200.0 * 800 * 4;
}

// SDL, the window with its OpenGL renderer, one frame: what any program showing it holds.
int floorChild() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, 1200, 800, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (renderer == nullptr) {
        return 1;
    }
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

double peakOf(std::vector<std::string> args, bool& ok) {
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    ok = false;
    double peak = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        rusage usage{};
        if (::wait4(pid, &status, 0, &usage) == pid) {
            ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
            peak = static_cast<double>(usage.ru_maxrss) / 1024;
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    return peak;
}

Run runLauncher(const std::vector<std::string>& extraArgs, const std::string& script) {
    const fs::path dir = fs::temp_directory_path() / ("quelvaro-memorybench-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path scriptFile = dir / "script.txt";
    // Settings of its own, so that neither the player's nor the last run's change the run measured.
    setenv("XDG_CONFIG_HOME", (dir / "config").c_str(), 1);
    std::ofstream(scriptFile) << script;
    std::vector<std::string> args = {QUELVARO_LAUNCHER, "--window", "1200x800",         "--writable",
                                     dir / "data",      "--script", scriptFile.string()};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    Run run{false, 0};
    run.peakMegabytes = peakOf(args, run.ok);
    fs::remove_all(dir);
    return run;
}

void report(benchmark::State& state, const std::vector<std::string>& args, const std::string& script,
            double pictures) {
    double peak = 0, floor = 0;
    for (auto _ : state) {
        const Run run = runLauncher(args, script);
        bool ok = false;
        floor = peakOf({"/proc/self/exe", "--floor"}, ok);
        if (!run.ok || !ok) {
            state.SkipWithError(run.ok ? "the floor failed" : "the launcher failed");
            return;
        }
        peak = run.peakMegabytes;
    }
    state.counters["peak_MB"] = peak;
    state.counters["pictures_MB"] = pictures / kMB;
    state.counters["floor_MB"] = floor;
    // The goal: at most one and a half times the pictures, and 60 MB for everything else.
    state.counters["goal_MB"] = 1.5 * pictures / kMB + 60;
    state.counters["over_floor_MB"] = peak - floor;
}

std::string levelScript() {
    return std::to_string(kGoFrame) + " tap " + kGoTap + "\n" + std::to_string(kGoFrame + kFramesAfterGo) +
           " quit\n";
}

void BM_LevelRunHeadless(benchmark::State& state) {
    report(state, {"--headless", "--level", "3"}, levelScript(), levelPictures());
}

void BM_MainMenuHeadless(benchmark::State& state) {
    report(state, {"--headless"}, std::to_string(kGoFrame + kFramesAfterGo) + " quit\n", menuPictures());
}

void BM_LevelRunWindowed(benchmark::State& state) {
    report(state, {"--level", "3"}, levelScript(), levelPictures());
}

}  // namespace

BENCHMARK(BM_LevelRunHeadless)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(BenchRuns::repetitions(3))
    ->ReportAggregatesOnly();
BENCHMARK(BM_MainMenuHeadless)
    ->Unit(benchmark::kSecond)
    ->Iterations(1)
    ->Repetitions(BenchRuns::repetitions(3))
    ->ReportAggregatesOnly();

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--floor") {
        return floorChild();
    }
    if (std::getenv("DISPLAY") != nullptr) {
        benchmark::RegisterBenchmark("BM_LevelRunWindowed", BM_LevelRunWindowed)
            ->Unit(benchmark::kSecond)
            ->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
