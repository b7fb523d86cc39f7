// Start-up of the real game at 1200 x 800, from starting the process to its first frame of the main
// menu, against the floor: a process of the same program that starts SDL, opens a window with its
// OpenGL renderer and shows one frame. Headless always; in a window too when a display is there
// (xvfb-run -a build/bench/StartupBench). Each run is a new process (this program started again), so
// nothing is warm but the system's file cache.
//
// The breakdown times the steps of a start one after the other in a new process: the window, each
// picture the game decodes and uploads, the descriptions and animations, the audio, the first label
// (the font) and the menu, and the first frame. The game overlaps some of them; the sum says what each
// costs.
#include "BenchRuns.h"
#include "DesktopLauncher.h"
#include "app/GameApp.h"
#include "app/LoadScene.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/ScreenClass.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "engine/TextureCache.h"
#include "engine/TransitionCrossFade.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "menus/MainMenuPirate.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kWindow = "1200x800";

double nowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// What a child tells its parent, one "name milliseconds" line each, on descriptor 3.
void tell(const char* name, double ms) {
    char line[128];
    const int n = std::snprintf(line, sizeof line, "%s %.3f\n", name, ms);
    if (n > 0 && write(3, line, static_cast<std::size_t>(n)) < 0) {
        std::_Exit(3);
    }
}

// ---- children ----

// SDL, a window with its OpenGL renderer, one frame shown and read back.
int floorChild(bool headless) {
    if (headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1200, 800,
                                          SDL_WINDOW_OPENGL | (headless ? SDL_WINDOW_HIDDEN : 0));
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1,
                                    SDL_RENDERER_ACCELERATED | (headless ? 0 : SDL_RENDERER_PRESENTVSYNC))
               : nullptr;
    if (renderer == nullptr) {
        return 1;
    }
    SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
    SDL_RenderClear(renderer);
    SDL_RenderPresent(renderer);
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    tell("first_frame", nowMs());
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

bool menuShows() {
    engine::Scene* running = engine::Director::getInstance().getRunningScene();
    if (running == nullptr || MainMenuPirate::_mainMenuPirate == nullptr) {
        return false;
    }
    if (auto* fade = dynamic_cast<engine::TransitionCrossFade*>(running)) {
        return fade->getInScene() == MainMenuPirate::_mainMenuPirate.get();
    }
    return running == MainMenuPirate::_mainMenuPirate.get();
}

// The real launcher, ended as soon as its first frame of the menu is drawn and read back.
int gameChild(bool headless, const std::string& writable) {
    engine::Director::getInstance().setAfterDrawCallback([] {
        if (menuShows()) {
            benchmark::DoNotOptimize(engine::GLView::getInstance()->readPixel(0, 0));
            tell("first_frame", nowMs());
            engine::Director::getInstance().end();
        }
    });
    std::vector<std::string> args = {
        "--window", kWindow, "--writable", writable, "--connection-url", "http://127.0.0.1:1/ip"};
    if (headless) {
        args.emplace_back("--headless");
    }
    return DesktopLauncher::run(args);
}

// The steps of a start, one after the other.
int breakdownChild(const std::string& writable) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({QUELVARO_ASSETS});
    files.prepareWritableDirectory(writable);
    files.setWritablePath(writable);
    Global::_connectionUrl = "http://127.0.0.1:1/ip";
    double t = nowMs();
    auto step = [&t](const char* name) {
        const double now = nowMs();
        tell(name, now - t);
        t = now;
    };
    engine::GLView::Options options;
    options.width = 1200;
    options.height = 800;
    options.headless = true;
    std::string error;
    std::unique_ptr<engine::GLView> view = engine::GLView::create(options, error);
    if (!view) {
        return 1;
    }
    auto& director = engine::Director::getInstance();
    director.setOpenGLView(view.get());
    director.setFixedClock(true);
    step("window");
    const ScreenClass& screen = screenClassFor(1200, 800);
    Global::_widthGame = screen.gameWidth;
    Global::_heightGame = screen.gameHeight;
    auto& cache = engine::TextureCache::getInstance();
    cache.addImage(LoadScene::getLoadStr());
    step("loading_picture");
    cache.addImage(screen.image);
    step("main_atlas");
    for (const char* page : {"GrAll/GrLevels.png", "GrAll/GrLevels_1.png", "GrAll/GrLevels_2.png"}) {
        cache.addImage(page);
    }
    step("level_atlases");
    TextureManager::getInstance();
    AminManager::getInstance();
    step("descriptions_and_animations");
    AudioManager::getInstance();
    step("audio");
    engine::Label* label = engine::Label::create("Menu", Global::_fontName, 40);
    label->retain();
    step("font");
    director.runWithScene(MainMenuPirate::getInstance());
    step("menu");
    director.mainLoop();
    benchmark::DoNotOptimize(view->readPixel(0, 0));
    step("first_frame");
    label->release();
    director.purge();
    GameApp::destroySingletons();
    director.setOpenGLView(nullptr);
    view.reset();
    return 0;
}

// ---- the parent ----

// Starts this program again as the child `mode`; its lines on descriptor 3 come back.
bool runChild(const std::vector<std::string>& mode, std::map<std::string, double>& told, double& started) {
    const fs::path writable =
        fs::temp_directory_path() / ("quelvaro-startupbench-" + std::to_string(::getpid()));
    fs::remove_all(writable);
    std::vector<std::string> args = {"/proc/self/exe"};
    args.insert(args.end(), mode.begin(), mode.end());
    args.push_back(writable.string() + "/");
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    int fds[2];
    if (pipe(fds) != 0) {
        return false;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    started = nowMs();
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        return false;
    }
    std::string text;
    char buffer[512];
    ssize_t n = 0;
    while ((n = read(fds[0], buffer, sizeof buffer)) > 0) {
        text.append(buffer, static_cast<std::size_t>(n));
    }
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    fs::remove_all(writable);
    char name[64];
    double value = 0;
    for (const char* p = text.c_str(); std::sscanf(p, "%63s %lf", name, &value) == 2;) {
        told[name] = value;
        p = std::strchr(p, '\n');
        if (p == nullptr) {
            break;
        }
        ++p;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && told.count("first_frame") != 0;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The game's start and the floor's in turn, so that both meet the same load on a shared machine.
void BM_Start(benchmark::State& state, bool headless) {
    std::vector<double> game, floor;
    for (auto _ : state) {
        for (const char* mode : {"floor", "game"}) {
            std::map<std::string, double> told;
            double started = 0;
            std::vector<std::string> args = {"--child", mode};
            if (!headless) {
                args.emplace_back("--windowed");
            }
            if (!runChild(args, told, started)) {
                state.SkipWithError((std::string("the ") + mode + " child failed").c_str());
                return;
            }
            (std::strcmp(mode, "game") == 0 ? game : floor).push_back(told["first_frame"] - started);
        }
    }
    state.counters["game_ms"] = median(game);
    state.counters["floor_ms"] = median(floor);
    state.counters["ratio"] = median(floor) > 0 ? median(game) / median(floor) : 0;
}

void BM_Breakdown(benchmark::State& state) {
    std::map<std::string, std::vector<double>> steps;
    for (auto _ : state) {
        std::map<std::string, double> told;
        double started = 0;
        if (!runChild({"--child", "breakdown"}, told, started)) {
            state.SkipWithError("the breakdown child failed");
            return;
        }
        for (const auto& [name, ms] : told) {
            steps[name].push_back(ms);
        }
    }
    for (auto& [name, values] : steps) {
        std::sort(values.begin(), values.end());
        state.counters[name + "_ms"] = values[values.size() / 2];
    }
}

// Keeps the figures for the summary.
class StartReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.counters.count("ratio") != 0) {
                char line[256];
                std::snprintf(line, sizeof line, "%s: game %.0f ms, floor %.0f ms, ratio %.2f",
                              run.run_name.function_name.c_str(), run.counters.at("game_ms").value,
                              run.counters.at("floor_ms").value, run.counters.at("ratio").value);
                lines.emplace_back(line);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::vector<std::string> lines;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 4 && std::strcmp(argv[1], "--child") == 0) {
        const std::string mode = argv[2];
        const bool windowed = argc >= 5 && std::strcmp(argv[3], "--windowed") == 0;
        const std::string writable = argv[argc - 1];
        if (mode == "floor") {
            return floorChild(!windowed);
        }
        if (mode == "game") {
            return gameChild(!windowed, writable);
        }
        if (mode == "breakdown") {
            return breakdownChild(writable);
        }
        return 2;
    }
    std::vector<bool> kinds = {true};
    if (std::getenv("DISPLAY") != nullptr) {
        kinds.push_back(false);
    }
    for (bool headless : kinds) {
        const std::string name = std::string("BM_StartToMenu/") + (headless ? "headless" : "windowed");
        benchmark::RegisterBenchmark(name.c_str(), BM_Start, headless)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(BenchRuns::iterations(7));
    }
    benchmark::RegisterBenchmark("BM_Breakdown/headless", BM_Breakdown)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(BenchRuns::iterations(5));
    benchmark::Initialize(&argc, argv);
    StartReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\nto the first menu frame at %s, medians, the floor being SDL, a window and one frame:\n",
                kWindow);
    for (const std::string& line : reporter.lines) {
        std::printf("  %s\n", line.c_str());
    }
    benchmark::Shutdown();
    return 0;
}
