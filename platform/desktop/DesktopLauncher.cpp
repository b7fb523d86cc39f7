#include "DesktopLauncher.h"

#include "LaunchOptions.h"
#include "ScriptDriver.h"
#include "WindowSettings.h"
#include "app/GameApp.h"
#include "app/LoadScene.h"
#include "base/Global.h"
#include "base/Settings.h"
#include "engine/Application.h"
#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "workshop/VerdictClient.h"
#include "workshop/WorkshopListLayer.h"
#include "workshop/WorkshopSharing.h"

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <thread>

namespace {

// The smallest window the game is laid out for; a resize may not go below it.
const int kMinWindowWidth = 480;
const int kMinWindowHeight = 320;

std::string defaultAssetsDir() {
    std::error_code ec;
    // An installed copy finds its assets from its own place (bin/ beside share/), wherever the
    // prefix is; a program in the build tree uses the build's assets.
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto installed = (self.parent_path() / QUELVARO_ASSETS_FROM_BIN).lexically_normal();
        if (std::filesystem::is_directory(installed / "GrAll", ec)) {
            return installed.string();
        }
    }
    if (std::filesystem::is_directory(QUELVARO_DEFAULT_ASSETS, ec)) {
        return QUELVARO_DEFAULT_ASSETS;
    }
    return self.empty() ? std::string("assets") : (self.parent_path() / "assets").string();
}

// The workshop's verdict program: beside the game when installed, or the build's own; with the game's
// resource folders, so that it plays the levels with the game's own pictures and rules.
std::vector<std::string> verdictCommand(const std::vector<std::string>& resources) {
    std::error_code ec;
    std::string program;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && std::filesystem::is_regular_file(self.parent_path() / "quelvaro-verdict", ec)) {
        program = (self.parent_path() / "quelvaro-verdict").string();
    } else if (std::filesystem::is_regular_file(QUELVARO_VERDICT_PROGRAM, ec)) {
        program = QUELVARO_VERDICT_PROGRAM;
    }
    if (program.empty()) {
        return {};
    }
    std::vector<std::string> command = {program};
    for (const std::string& dir : resources) {
        if (std::filesystem::is_directory(dir, ec)) {
            command.push_back("--resources");
            command.push_back(dir);
        }
    }
    return command;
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

std::string DesktopLauncher::defaultSettingsFile() {
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::string(xdg) + "/quelvaro/settings.ini";
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::string(home) + "/.config/quelvaro/settings.ini";
    }
    return "";
}

namespace {

// Reads the options and the script; the exit status when the program ends here (its usage, its
// version, or a mistake said on standard error).
std::optional<int> readCommandLine(const std::vector<std::string>& args, LaunchOptions& o,
                                   std::optional<ScriptDriver>& script) {
    CommandLine::Outcome parsed = LaunchOptions::parse(args, o);
    if (parsed.kind == CommandLine::Outcome::Version) {
        parsed.text += "assets: " + defaultAssetsDir() + "\n";
    }
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    if (!o.scriptFile.empty()) {
        std::string error;
        script = ScriptDriver::load(o.scriptFile, error);
        if (!script) {
            std::cerr << "quelvaro: " << error << "\n";
            return 2;
        }
    }
    return std::nullopt;
}

// Where the game reads and writes, its settings, and what the options tell it; the exit status when
// the player's progress would have nowhere to go.
std::optional<int> prepareGame(const LaunchOptions& o) {
    if (o.headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    auto& files = engine::FileUtils::getInstance();
    std::vector<std::string> search = o.resourceDirs;
    search.push_back(defaultAssetsDir());
    files.setSearchPaths(search);
    const std::string writable =
        o.writableDir.empty() ? DesktopLauncher::defaultWritableDir() : o.writableDir;
    // Progress that cannot be saved would be lost without a word: better not to start at all.
    if (!files.prepareWritableDirectory(writable)) {
        std::cerr << "quelvaro: cannot write to the writable directory " << writable << "\n";
        return 2;
    }
    // And so would progress whose own folder takes no files (a file in its place, read-only).
    if (const std::string folder = GameApp::unwritableFolder(writable); !folder.empty()) {
        std::cerr << "quelvaro: cannot write to " << folder
                  << ", where the game keeps the player's progress\n";
        return 2;
    }
    files.setWritablePath(writable);
    Settings::setFile(DesktopLauncher::defaultSettingsFile());
    if (const std::string problem = Settings::load(); !problem.empty()) {
        std::cerr << "quelvaro: " << problem << "\n";
    }
    // Exports go, unless the player names a place, where the game was started.
    {
        std::error_code ec;
        WorkshopSharing::setExportFolder(std::filesystem::current_path(ec).string());
    }
    VerdictClient::setProgram(verdictCommand(search));
    if (!o.importFile.empty()) {
        std::string name;
        std::string message;
        if (!WorkshopSharing::importFile(o.importFile, name, message)) {
            std::cerr << "quelvaro: --import: " << message << "\n";
            return 2;
        }
        WorkshopListLayer::setStartMessage(message);
    }
    if (!o.connectionUrl.empty()) {
        Global::_connectionUrl = o.connectionUrl;
    }
    LoadScene::_startLevel = o.level;
    const std::string storeUrl = o.storeUrl;
    engine::Application::setOpenURLHandler([storeUrl](const std::string&) { openInBrowser(storeUrl); });
    return std::nullopt;
}

// The window, or the headless view, where the settings file says it was left; none once said why.
std::unique_ptr<engine::GLView> openView(const LaunchOptions& o) {
    // The pictures of the start are decoded while the window and its OpenGL context are being made;
    // a fullscreen window's size is known only once it is open.
    if (!o.fullscreen) {
        GameApp::preloadPictures(static_cast<float>(o.windowWidth), static_cast<float>(o.windowHeight));
    }
    engine::GLView::Options viewOptions;
    viewOptions.width = o.windowWidth;
    viewOptions.height = o.windowHeight;
    viewOptions.headless = o.headless;
    viewOptions.fullscreen = o.fullscreen;
    viewOptions.minWidth = kMinWindowWidth;
    viewOptions.minHeight = kMinWindowHeight;
    WindowSettings::applyTo(viewOptions, o.windowGiven);
    std::string error;
    std::unique_ptr<engine::GLView> view = engine::GLView::create(viewOptions, error);
    if (!view) {
        std::cerr << "quelvaro: " << error << "\n";
        return nullptr;
    }
    // Drawn by the art generator with the rest of the pictures; a window without it still works.
    view->setIcon(engine::FileUtils::getInstance().fullPathForFilename("icons/quelvaro_128.png"));
    return view;
}

// The program's own keys, before any screen sees them: quit (which sets `quit`) and fullscreen; and
// which keys are the Back key.
void installProgramKeys(engine::GLView* view, bool& quit) {
    auto& director = engine::Director::getInstance();
    const KeyBindings* keys = &Settings::current().keys;
    director.getKeypadDispatcher().setShortcutHandler([&quit, keys, view](const engine::KeyPress& key) {
        if (keys->matches(ACTION_QUIT, key)) {
            quit = true;
            return true;
        }
        if (keys->matches(ACTION_FULLSCREEN, key)) {
            view->setFullscreen(!view->isFullscreen());
            return true;
        }
        return false;
    });
    director.getKeypadDispatcher().setBackKeyTest(
        [keys](const engine::KeyPress& key) { return keys->matches(ACTION_BACK, key); });
}

// Runs the game, frame after frame, until it ends itself, the window closes, the player quits or the
// script has done; then takes it down. The exit status.
int playFrames(const LaunchOptions& o, std::optional<ScriptDriver>& script, engine::GLView* view) {
    WindowSettings windowSettings(o.headless);
    windowSettings.start(view->getGeometry());
    auto& director = engine::Director::getInstance();
    // Headless runs advance exactly one frame interval per frame, so every run is reproducible; a
    // window runs as many steps as the wall clock owes.
    director.setFixedClock(o.headless);
    int status = 0;
    long frame = 0;
    long inputFrame = 0;
    bool quit = false;
    installProgramKeys(view, quit);
    std::string captureError;
    if (script) {
        script->setBusyCheck([] { return VerdictClient::getInstance()->isBusy(); });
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
        while (!quit) {
            const engine::GLView::EventResult events = view->pollEvents();
            if (events.quit || quit) {
                break;
            }
            windowSettings.watch(view->getGeometry());
            if (events.enteredBackground) {
                app.applicationDidEnterBackground();
            }
            if (events.enteredForeground) {
                app.applicationWillEnterForeground();
            }
            if (!director.isAnimating()) {
                // Paused in the background: nothing to draw until the window system has news.
                view->waitForEvents(100);
                continue;
            }
            if (!o.headless) {
                // The next step's time; presenting may wait for the display as well, and the pacing
                // makes up for whatever either costs.
                const double wait = director.secondsUntilNextStep();
                if (wait > 0) {
                    std::this_thread::sleep_for(std::chrono::duration<double>(wait));
                }
            }
            frame = static_cast<long>(director.getTotalFrames()) + 1;
            // A frame that turned out to have no step due is not drawn; its input waits for it.
            if (script && frame != inputFrame) {
                script->applyInput(frame);
                inputFrame = frame;
            }
            if (quit) {
                break;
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
        }
        windowSettings.finish(view->getGeometry());
        director.getKeypadDispatcher().setShortcutHandler(nullptr);
        director.getKeypadDispatcher().setBackKeyTest(nullptr);
        director.purge();
        GameApp::destroySingletons();
        engine::HttpClient::destroyInstance();
    }
    return status;
}

}  // namespace

int DesktopLauncher::run(const std::vector<std::string>& args) {
    LaunchOptions o;
    std::optional<ScriptDriver> script;
    if (const std::optional<int> status = readCommandLine(args, o, script)) {
        return *status;
    }
    if (const std::optional<int> status = prepareGame(o)) {
        return *status;
    }
    std::unique_ptr<engine::GLView> view = openView(o);
    if (!view) {
        return 1;
    }
    const int status = playFrames(o, script, view.get());
    engine::Director::getInstance().setOpenGLView(nullptr);
    view.reset();
    return status;
}
