#include "DesktopLauncher.h"

#include "GameApp.h"
#include "Global.h"
#include "LaunchOptions.h"
#include "LoadScene.h"
#include "ScriptDriver.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <thread>

namespace {

std::string defaultAssetsDir() {
    std::error_code ec;
    if (std::filesystem::is_directory(QUELVARO_DEFAULT_ASSETS, ec)) {
        return QUELVARO_DEFAULT_ASSETS;
    }
    // An installed copy keeps its assets beside the program.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string("assets") : (self.parent_path() / "assets").string();
}

// Opening a page is the desktop's business: xdg-open with the address as its one argument (no shell
// sees it), and only for web addresses.
void openInBrowser(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        return;
    }
    std::string program = "xdg-open";
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) == 0) {
        // Reaped in the background so no zombie is left while the game runs on.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    }
}

}  // namespace

std::string DesktopLauncher::defaultWritableDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/quelvaro";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.local/share/quelvaro";
    }
    return (std::filesystem::temp_directory_path() / "quelvaro").string();
}

int DesktopLauncher::run(const std::vector<std::string>& args) {
    const LaunchOptions::Result parsed = LaunchOptions::parse(args);
    if (!parsed.options) {
        std::cerr << "quelvaro: " << parsed.error << "\n";
        return 2;
    }
    const LaunchOptions& o = *parsed.options;
    if (o.help) {
        std::cout << LaunchOptions::usage();
        return 0;
    }
    std::optional<ScriptDriver> script;
    if (!o.scriptFile.empty()) {
        std::string error;
        script = ScriptDriver::load(o.scriptFile, error);
        if (!script) {
            std::cerr << "quelvaro: " << error << "\n";
            return 2;
        }
    }

    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    // A misspelt resource directory would silently fall back to the built-in assets.
    for (const std::string& dir : o.resourceDirs) {
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec)) {
            std::cerr << "quelvaro: --resources: no directory " << dir << "\n";
            return 2;
        }
    }
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> search = o.resourceDirs;
    search.push_back(defaultAssetsDir());
    files.setSearchPaths(search);
    const std::string writable = o.writableDir.empty() ? defaultWritableDir() : o.writableDir;
    // Progress that cannot be saved would be lost without a word: better not to start at all.
    if (!files.prepareWritableDirectory(writable)) {
        std::cerr << "quelvaro: cannot write to the writable directory " << writable << "\n";
        return 2;
    }
    files.setWritablePath(writable);
    if (!o.connectionUrl.empty()) {
        Global::_connectionUrl = o.connectionUrl;
    }
    LoadScene::_startLevel = o.level;
    const std::string storeUrl = o.storeUrl;
    engine::Application::setOpenURLHandler([storeUrl](const std::string&) { openInBrowser(storeUrl); });

    engine::GLView::Options viewOptions;
    viewOptions.width = o.windowWidth;
    viewOptions.height = o.windowHeight;
    viewOptions.headless = o.headless;
    viewOptions.fullscreen = o.fullscreen;
    std::string error;
    std::unique_ptr<engine::GLView> view = engine::GLView::create(viewOptions, error);
    if (!view) {
        std::cerr << "quelvaro: " << error << "\n";
        return 1;
    }

    auto& director = engine::Director::getInstance();
    // Headless runs advance exactly one frame interval per frame, so every run is reproducible.
    director.setFixedClock(o.headless);
    int status = 0;
    long frame = 0;
    bool quit = false;
    std::string captureError;
    if (script) {
        director.setAfterDrawCallback([&] {
            if (!script->capture(frame, captureError)) {
                quit = true;
            }
            if (script->quitsAt(frame)) {
                quit = true;
            }
        });
    }
    {
        GameApp app;
        app.applicationDidFinishLaunching();
        auto next = std::chrono::steady_clock::now();
        while (!quit) {
            const engine::GLView::EventResult events = view->pollEvents();
            if (events.quit) {
                break;
            }
            if (events.enteredBackground) {
                app.applicationDidEnterBackground();
            }
            if (events.enteredForeground) {
                app.applicationWillEnterForeground();
            }
            const bool drawing = director.isAnimating();
            if (drawing) {
                frame = static_cast<long>(director.getTotalFrames()) + 1;
                if (script) {
                    script->applyInput(frame);
                }
            }
            director.mainLoop();
            if (!captureError.empty()) {
                std::cerr << "quelvaro: " << captureError << "\n";
                status = 2;
                break;
            }
            if (director.isEndRequested()) {
                break;
            }
            if (o.headless && o.frames > 0 && static_cast<long>(director.getTotalFrames()) >= o.frames) {
                break;
            }
            if (!o.headless) {
                // One logical step per displayed frame: never faster than the frame interval, whatever
                // the display's refresh rate.
                next += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(director.getAnimationInterval()));
                const auto now = std::chrono::steady_clock::now();
                if (next > now) {
                    std::this_thread::sleep_until(next);
                } else if (now - next > std::chrono::milliseconds(100)) {
                    next = now;
                }
            }
        }
        director.purge();
        engine::HttpClient::destroyInstance();
    }
    director.setOpenGLView(nullptr);
    view.reset();
    return status;
}
