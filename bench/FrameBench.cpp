// Milliseconds per frame of the game's screens against the least that raw SDL needs for the same
// pixels, in the same run: the main menu, the level map with every level open (as it opens, and
// zoomed out to the whole world), and level 60 during a run (paused a moment after GO, so every frame shows
// the same busy picture), headless at 960 x 640 and 1200 x 800.
//
// The floor is built from the game's own frame: the triangles it sent, each group drawn straight
// from the same textures with the same blending (render targets copied into plain textures), less
// every group the picture does not need (removed one at a time while the read-back picture stays the
// same, byte for byte), pictures of one texture drawn in one call where no pixel sees another order.
// Each frame, game or floor, ends with a one-pixel read-back, so the time includes the driver's
// drawing (llvmpipe on a machine without a GPU).
//
// Without --window the program runs itself once per window size and prints the ratios of both. With
// --floor-in-window SCREEN --window WxH --seconds N it draws that screen's floor in a real window
// for N seconds, for bench/window-cpu.sh to measure.
#include "BenchRuns.h"
#include "app/GameApp.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/DrawList.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Texture2D.h"
#include "game/GameManager.h"
#include "menus/ButtonMenuPlay.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuPirate.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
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
#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::unique_ptr<engine::GLView> gView;
std::unique_ptr<GameApp> gApp;

SDL_Renderer* sdlRenderer() {
    return static_cast<SDL_Renderer*>(gView->getNativeRenderer());
}

void frames(int n) {
    for (int i = 0; i < n; ++i) {
        engine::Director::getInstance().mainLoop();
    }
}

void key(const char* name) {
    engine::KeyPress k;
    k.name = name;
    engine::Director::getInstance().getKeypadDispatcher().dispatchKey(k);
}

template <class T>
T* findNode(engine::Node* root) {
    if (auto* hit = dynamic_cast<T*>(root)) {
        return hit;
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* hit = findNode<T>(child)) {
            return hit;
        }
    }
    return nullptr;
}

// The shipped progress file with every level open and a few stars, as a player far into the game
// has it.
bool openEveryLevel(const std::string& writable) {
    const auto shipped = engine::FileUtils::getInstance().getFileData("Levels/LevelsOptions.xml");
    if (!shipped) {
        return false;
    }
    std::string text(shipped->begin(), shipped->end());
    text = std::regex_replace(text, std::regex("open=\"0\""), "open=\"1\"");
    text = std::regex_replace(text, std::regex("scores=\"0\""), "scores=\"2\"");
    fs::create_directories(writable + "Quelvaro/Levels");
    return engine::FileUtils::getInstance().writeFile(writable + "Quelvaro/Levels/LevelsOptions.xml",
                                                      text.data(), text.size());
}

// The floor of one screen: the groups of triangles its frame needs, drawn raw.
class Floor {
  public:
    // From the game's last frame, whose picture is `shown`. False when the floor does not draw it.
    bool build(const engine::DrawList& frame, const SDL_Rect& clip, const std::vector<Uint32>& shown) {
        clip_ = clip;
        for (std::size_t i = 0; i < frame.size(); ++i) {
            const engine::DrawList::Item& item = frame.item(i);
            Group g;
            g.texture = item.texture != nullptr ? plainCopy(item.texture) : nullptr;
            const engine::DrawList::Vertex* v = frame.vertices() + item.firstVertex;
            for (int k = 0; k < item.vertexCount; ++k) {
                g.vertices.push_back(
                    SDL_Vertex{{v[k].x, v[k].y}, {v[k].r, v[k].g, v[k].b, v[k].a}, {v[k].u, v[k].v}});
            }
            g.indices.assign(frame.indices() + item.firstIndex,
                             frame.indices() + item.firstIndex + item.indexCount);
            g.bounds = item.bounds;
            groups_.push_back(std::move(g));
        }
        keep_.assign(groups_.size(), true);
        plan();
        const std::vector<Uint32> picture = draw(true);
        if (picture != shown) {
            return false;
        }
        // Every group the picture can do without goes, the latest first (what lies on top is the
        // likeliest to be needed, what it covers the likeliest not to be).
        for (std::size_t i = groups_.size(); i-- > 0;) {
            keep_[i] = false;
            plan();
            if (draw(true) != picture) {
                keep_[i] = true;
            }
        }
        plan();
        return draw(true) == picture;
    }

    // One frame, synchronised by a one-pixel read-back (or, in a window paced by its display, only
    // shown).
    void frame(bool readBack = true) { draw(false, readBack); }
    std::size_t groups() const {
        return static_cast<std::size_t>(std::count(keep_.begin(), keep_.end(), true));
    }
    std::size_t calls() const { return calls_.size(); }

    ~Floor() {
        for (auto& [from, copy] : copies_) {
            SDL_DestroyTexture(copy);
        }
    }

  private:
    struct Group {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
        engine::Rect bounds;
    };
    struct Call {
        SDL_Texture* texture;
        std::vector<SDL_Vertex> vertices;
        std::vector<int> indices;
    };

    // A texture the game draws into becomes a plain one with its pixels; pictures stay as they are.
    SDL_Texture* plainCopy(engine::Texture2D* texture) {
        auto* native = static_cast<SDL_Texture*>(texture->getNativeHandle());
        int access = 0, w = 0, h = 0;
        Uint32 format = 0;
        SDL_QueryTexture(native, &format, &access, &w, &h);
        if (access != SDL_TEXTUREACCESS_TARGET) {
            return native;
        }
        if (auto it = copies_.find(native); it != copies_.end()) {
            return it->second;
        }
        SDL_Renderer* r = sdlRenderer();
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        SDL_Texture* previous = SDL_GetRenderTarget(r);
        SDL_SetRenderTarget(r, native);
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        SDL_SetRenderTarget(r, previous);
        SDL_Texture* copy = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        SDL_UpdateTexture(copy, nullptr, pixels.data(), w * 4);
        SDL_BlendMode blend;
        SDL_GetTextureBlendMode(native, &blend);
        SDL_SetTextureBlendMode(copy, blend);
        SDL_ScaleMode scale;
        SDL_GetTextureScaleMode(native, &scale);
        SDL_SetTextureScaleMode(copy, scale);
        copies_[native] = copy;
        return copy;
    }

    // The groups kept, in calls of one texture where no other group lies between them on the screen.
    void plan() {
        calls_.clear();
        std::vector<engine::Rect> callBounds;
        for (std::size_t i = 0; i < groups_.size(); ++i) {
            if (!keep_[i]) {
                continue;
            }
            const Group& g = groups_[i];
            std::size_t target = calls_.size();
            for (std::size_t c = calls_.size(); c-- > 0;) {
                if (calls_[c].texture == g.texture) {
                    target = c;
                    break;
                }
                if (engine::DrawList::overlap(callBounds[c], g.bounds)) {
                    break;
                }
            }
            if (target == calls_.size()) {
                calls_.push_back(Call{g.texture, {}, {}});
                callBounds.push_back(engine::Rect());
            }
            Call& call = calls_[target];
            const int base = static_cast<int>(call.vertices.size());
            call.vertices.insert(call.vertices.end(), g.vertices.begin(), g.vertices.end());
            for (int idx : g.indices) {
                call.indices.push_back(base + idx);
            }
            callBounds[target] = engine::DrawList::unite(callBounds[target], g.bounds);
        }
    }

    std::vector<Uint32> draw(bool readAll, bool readOne = true) {
        SDL_Renderer* r = sdlRenderer();
        SDL_SetRenderTarget(r, nullptr);
        SDL_RenderSetViewport(r, nullptr);
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, &clip_);
        for (const Call& c : calls_) {
            SDL_RenderGeometry(r, c.texture, c.vertices.data(), static_cast<int>(c.vertices.size()),
                               c.indices.data(), static_cast<int>(c.indices.size()));
        }
        std::vector<Uint32> pixels;
        if (readAll) {
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(r, &w, &h);
            pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4);
        }
        SDL_RenderPresent(r);
        if (!readAll && readOne) {
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
        return pixels;
    }

    SDL_Rect clip_{};
    std::vector<Group> groups_;
    std::vector<bool> keep_;
    std::vector<Call> calls_;
    std::map<SDL_Texture*, SDL_Texture*> copies_;
};

struct Screen {
    std::string name;
    std::function<bool()> show;  // from the screen before it
};

std::map<std::string, std::unique_ptr<Floor>> gFloors;

double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Game and floor frames in turn, so that both meet the same load on a shared machine; each is timed
// on its own and the medians are compared.
void BM_Frame(benchmark::State& state, const std::string& screen) {
    using Clock = std::chrono::steady_clock;
    auto& director = engine::Director::getInstance();
    engine::Renderer& renderer = gView->getRenderer();
    Floor& floor = *gFloors[screen];
    std::vector<double> game, raw;
    unsigned calls = 0;
    bool gameFirst = true;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const Clock::time_point start = Clock::now();
            if ((turn == 0) == gameFirst) {
                renderer.resetStats();
                director.mainLoop();
                benchmark::DoNotOptimize(gView->readPixel(0, 0));
                calls = renderer.getDrawCalls();
                game.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            } else {
                floor.frame();
                raw.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            }
        }
        gameFirst = !gameFirst;
    }
    const double g = median(game), f = median(raw);
    state.counters["game_ms"] = g;
    state.counters["floor_ms"] = f;
    state.counters["ratio"] = f > 0 ? g / f : 0;
    state.counters["game_calls"] = calls;
    state.counters["floor_calls"] = static_cast<double>(floor.calls());
    state.counters["groups"] = static_cast<double>(renderer.lastFrame().size());
    state.counters["floor_groups"] = static_cast<double>(floor.groups());
}

// Keeps the medians over the repetitions (or the one run), for the summary.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name == "median" || (run.aggregate_name.empty() && run.repetitions <= 1)) {
                auto value = [&](const char* name) {
                    auto it = run.counters.find(name);
                    return it == run.counters.end() ? 0.0 : static_cast<double>(it->second);
                };
                game[run.run_name.function_name].push_back(value("game_ms"));
                floor[run.run_name.function_name].push_back(value("floor_ms"));
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, std::vector<double>> game, floor;
};

// With `floorInWindow`, a real window instead: the screens up to that one are shown, and then only
// its floor is drawn, every frame for `seconds`, at the display's rate (for bench/window-cpu.sh).
int runScreens(int width, int height, int argc, char** argv, const std::string& floorInWindow,
               double seconds) {
    const bool windowed = !floorInWindow.empty();
    if (!windowed) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({QUELVARO_ASSETS});
    const fs::path writable =
        fs::temp_directory_path() / ("quelvaro-framebench-" + std::to_string(::getpid()));
    fs::remove_all(writable);
    if (!files.prepareWritableDirectory(writable.string())) {
        std::fprintf(stderr, "FrameBench: cannot write to %s\n", writable.c_str());
        return 1;
    }
    files.setWritablePath(writable.string() + "/");
    if (!openEveryLevel(writable.string() + "/")) {
        std::fprintf(stderr, "FrameBench: no progress file in %s\n", QUELVARO_ASSETS);
        return 1;
    }
    // The menus' online check goes nowhere.
    Global::_connectionUrl = "http://127.0.0.1:1/ip";

    engine::GLView::Options options;
    options.width = width;
    options.height = height;
    options.headless = !windowed;
    std::string error;
    gView = engine::GLView::create(options, error);
    if (!gView) {
        std::fprintf(stderr, "FrameBench: %s\n", error.c_str());
        return 1;
    }
    // Every game frame is drawn, changed or not, as the floor's are.
    gView->setRedraw(engine::Renderer::Redraw::Always);
    auto& director = engine::Director::getInstance();
    director.setFixedClock(true);
    gApp = std::make_unique<GameApp>();
    gApp->applicationDidFinishLaunching();

    const std::string size = std::to_string(width) + "x" + std::to_string(height);
    const std::vector<Screen> screens = {
        {"menu",
         [&] {
             for (int i = 0; i < 200 && director.getRunningScene() != MainMenuPirate::_mainMenuPirate.get();
                  ++i) {
                 frames(1);
             }
             frames(30);
             return director.getRunningScene() == MainMenuPirate::_mainMenuPirate.get();
         }},
        {"map",
         [&] {
             auto* play = findNode<ButtonMenuPlay>(MainMenuPirate::getInstance());
             if (play == nullptr) {
                 return false;
             }
             play->actionGo();
             frames(30);
             return true;
         }},
        {"map-whole",
         [&] {
             // Zoomed out as far as it goes: the whole world on the screen.
             auto* map = findNode<LevelSelectLayer>(MainMenuPirate::getInstance());
             if (map == nullptr) {
                 return false;
             }
             map->zoomBy(-1000);
             frames(2);
             return true;
         }},
        {"level30",
         [&] {
             // Planning: walked in, nothing placed yet.
             MainMenuPirate::startLevel(30);
             frames(240);
             return director.getRunningScene() == GameManager::getInstance();
         }},
        {"level60",
         [&] {
             MainMenuPirate::startLevel(60);
             // The cross-fade, the walk in, then GO, and a moment into the run.
             frames(240);
             key("Space");
             frames(45);
             key("P");
             frames(2);
             return director.getRunningScene() == GameManager::getInstance() &&
                    GameManager::getInstance()->stateGo;
         }},
    };
    const engine::Rect vp = gView->getViewport();
    const SDL_Rect clip{static_cast<int>(vp.getMinX()), static_cast<int>(vp.getMinY()),
                        static_cast<int>(vp.size.width + 0.5f), static_cast<int>(vp.size.height + 0.5f)};
    if (windowed) {
        for (const Screen& screen : screens) {
            if (screen.name != floorInWindow && (screen.name == "map-whole" || screen.name == "level30")) {
                continue;
            }
            if (!screen.show()) {
                std::fprintf(stderr, "FrameBench: cannot show the %s\n", screen.name.c_str());
                return 1;
            }
            if (screen.name != floorInWindow) {
                continue;
            }
            frames(1);
            std::vector<Uint32> shown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            gView->readPixel(0, 0);
            SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), width * 4);
            Floor floor;
            floor.build(gView->getRenderer().lastFrame(), clip, shown);
            const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
            while (std::chrono::steady_clock::now() < end) {
                SDL_Event e;
                while (SDL_PollEvent(&e)) {
                }
                floor.frame(false);
            }
            return 0;
        }
        std::fprintf(stderr, "FrameBench: no screen %s\n", floorInWindow.c_str());
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    std::vector<std::string> names;
    for (const Screen& screen : screens) {
        if (screen.name == "level30") {
            continue;  // timed at a busier moment: level 60 during its run
        }
        if (!screen.show()) {
            std::fprintf(stderr, "FrameBench: cannot show the %s\n", screen.name.c_str());
            return 1;
        }
        const std::string bench = screen.name + "/" + size;
        frames(1);
        std::vector<Uint32> shown(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        SDL_RenderReadPixels(sdlRenderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), width * 4);
        auto built = std::make_unique<Floor>();
        if (!built->build(gView->getRenderer().lastFrame(), clip, shown)) {
            std::fprintf(stderr, "FrameBench: the floor of the %s does not draw its picture\n",
                         screen.name.c_str());
            return 1;
        }
        gFloors[screen.name] = std::move(built);
        benchmark::RegisterBenchmark(bench.c_str(), BM_Frame, screen.name)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(BenchRuns::repetitions(3))
            ->DisplayAggregatesOnly(true);
        benchmark::RunSpecifiedBenchmarks(&reporter);
        benchmark::ClearRegisteredBenchmarks();
        names.push_back(screen.name);
    }
    for (const std::string& name : names) {
        const double g = median(reporter.game[name + "/" + size]);
        const double f = median(reporter.floor[name + "/" + size]);
        if (g > 0 && f > 0) {
            std::printf("RATIO %-8s %s  game %.3f ms  floor %.3f ms  ratio %.2f\n", name.c_str(),
                        size.c_str(), g, f, g / f);
        }
    }
    std::fflush(stdout);
    gFloors.clear();
    director.purge();
    GameApp::destroySingletons();
    gApp.reset();
    director.setOpenGLView(nullptr);
    gView.reset();
    benchmark::Shutdown();
    fs::remove_all(writable);
    return 0;
}

// Runs this program again for one window size, passing the benchmark options on; the ratio lines
// it prints are kept for the summary.
int runChild(const char* self, const std::string& size, int argc, char** argv,
             std::vector<std::string>& ratios) {
    std::vector<std::string> args = {self, "--window", size};
    for (int i = 1; i < argc; ++i) {
        args.emplace_back(argv[i]);
    }
    std::vector<char*> childArgv;
    for (std::string& a : args) {
        childArgv.push_back(a.data());
    }
    childArgv.push_back(nullptr);
    int out[2];
    if (pipe(out) != 0) {
        return 1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self, &actions, nullptr, childArgv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        return 1;
    }
    FILE* in = fdopen(out[0], "r");
    char line[1024];
    while (in != nullptr && std::fgets(line, sizeof line, in) != nullptr) {
        std::fputs(line, stdout);
        // After the console's colour codes, if any.
        if (const char* ratio = std::strstr(line, "RATIO ")) {
            ratios.emplace_back(ratio + 6);
        }
    }
    if (in != nullptr) {
        std::fclose(in);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
    int w = 0, h = 0;
    std::string floorInWindow;
    double seconds = 10;
    std::vector<char*> rest = {argv[0]};
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--window" && i + 1 < argc && std::sscanf(argv[i + 1], "%dx%d", &w, &h) == 2 && w > 0 &&
            h > 0) {
            ++i;
        } else if (a == "--floor-in-window" && i + 1 < argc) {
            floorInWindow = argv[++i];
        } else if (a == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else {
            rest.push_back(argv[i]);
        }
    }
    if (w > 0) {
        int restCount = static_cast<int>(rest.size());
        rest.push_back(nullptr);
        return runScreens(w, h, restCount, rest.data(), floorInWindow, seconds);
    }
    std::vector<std::string> ratios;
    int status = 0;
    for (const char* size : {"960x640", "1200x800"}) {
        status = std::max(status, runChild("/proc/self/exe", size, argc, argv, ratios));
    }
    std::printf("\nms per frame, median; the floor draws the same pixels with raw SDL:\n");
    for (const std::string& r : ratios) {
        std::printf("  %s", r.c_str());
    }
    return status;
}
