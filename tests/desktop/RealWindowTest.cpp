// The game in a real window on an X server of its own (Xvfb), played with real X input (xdotool) as a
// player would: PLAY, GO on level 1, a gold on level 2 and GO, level 3, Escape, a resize and
// fullscreen there and back, Ctrl+Q; and a level of the workshop drawn with the mouse and won. What the game
// shows is read from its node-tree dumps and from the X server's own picture of the screen. Every step waits
// for its condition, never for a time.
#include "LauncherRun.h"
#include "NodeTree.h"

#include <gtest/gtest.h>

// After GoogleTest: Xlib's macros (None, Bool, Status) would break its headers.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

namespace {

using Clock = std::chrono::steady_clock;

// Generous for a loaded two-core machine; a healthy run meets each condition in a second or two.
constexpr std::chrono::seconds kPatience(30);

bool onPath(const std::string& program) {
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

// A child process, ended (TERM, then KILL) when the object goes.
class Child {
  public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env) {
        std::vector<char*> argv;
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> environment = env;
        for (char** e = environ; *e != nullptr; ++e) {
            environment.emplace_back(*e);
        }
        std::vector<char*> envp;
        for (const std::string& e : environment) {
            envp.push_back(const_cast<char*>(e.c_str()));
        }
        envp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        const std::string log = (scratch() / (fs::path(args[0]).filename().string() + ".log")).string();
        posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawnp(&pid_, args[0].c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        logFile_ = log;
    }
    ~Child() {
        if (pid_ <= 0 || exited_) {
            return;
        }
        kill(pid_, SIGTERM);
        if (!waitExit(std::chrono::seconds(5))) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool started() const { return pid_ > 0; }
    // The exit status once it has ended within `limit`; nullopt if it still runs.
    std::optional<int> waitExit(std::chrono::milliseconds limit) {
        const auto end = Clock::now() + limit;
        while (!exited_) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                exited_ = true;
                status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (Clock::now() > end) {
                return std::nullopt;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return status_;
    }
    std::string log() const { return slurp(logFile_); }

  private:
    pid_t pid_ = -1;
    bool exited_ = false;
    int status_ = 0;
    std::string logFile_;
};

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = kPatience) {
    const auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return done();
}

// An X server of the test's own on a free display (Xvfb picks it and says which).
class XServer {
  public:
    XServer() {
        if (!onPath("Xvfb")) {
            why_ = "Xvfb is not installed";
            return;
        }
        const fs::path displayFile = scratch() / "display.txt";
        fs::remove(displayFile);
        // -displayfd names a descriptor on which the server writes its display number once it is up.
        server_ = std::make_unique<Child>(
            std::vector<std::string>{
                "sh", "-c",
                "exec Xvfb -displayfd 9 -screen 0 1600x1000x24 -nolisten tcp -br 9>" + displayFile.string()},
            std::vector<std::string>{});
        const bool up = waitUntil(
            [&] {
                const std::string text = slurp(displayFile);
                if (text.find('\n') == std::string::npos) {
                    return false;
                }
                display_ = ":" + text.substr(0, text.find('\n'));
                return true;
            },
            std::chrono::seconds(20));
        if (!up) {
            why_ = "Xvfb did not start: " + server_->log();
            return;
        }
        x_ = XOpenDisplay(display_.c_str());
        if (x_ == nullptr) {
            why_ = "cannot connect to Xvfb on " + display_;
        }
    }
    ~XServer() {
        if (x_ != nullptr) {
            XCloseDisplay(x_);
        }
    }
    bool ok() const { return x_ != nullptr; }
    const std::string& why() const { return why_; }
    const std::string& display() const { return display_; }
    Display* x() const { return x_; }

    // xdotool on this display; its standard output.
    std::string xdotool(const std::string& args) const {
        const std::string cmd = "DISPLAY=" + display_ + " xdotool " + args + " 2>/dev/null";
        std::string out;
        if (FILE* p = popen(cmd.c_str(), "r")) {
            char buf[256];
            while (std::fgets(buf, sizeof buf, p) != nullptr) {
                out += buf;
            }
            pclose(p);
        }
        return out;
    }

  private:
    std::unique_ptr<Child> server_;
    std::string why_;
    std::string display_;
    Display* x_ = nullptr;
};

struct Box {
    int x = 0, y = 0, w = 0, h = 0;
    int cx() const { return x + w / 2; }
    int cy() const { return y + h / 2; }
};

// The node tree dumps the game writes every few frames; the newest complete one.
class Trees {
  public:
    explicit Trees(fs::path dir) : dir_(std::move(dir)) {}
    std::string latest() const {
        std::vector<fs::path> files;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(dir_, ec)) {
            files.push_back(e.path());
        }
        std::sort(files.begin(), files.end());
        // The newest may be half written; a complete dump ends its line.
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            std::string text = slurp(*it);
            if (!text.empty() && text.back() == '\n') {
                return text;
            }
        }
        return "";
    }
    // How many dumps there are: the game draws while it grows.
    std::size_t count() const {
        std::error_code ec;
        return static_cast<std::size_t>(
            std::distance(fs::directory_iterator(dir_, ec), fs::directory_iterator()));
    }
    // Until the newest dump holds a node with that class (and, if given, that picture).
    bool waitFor(const std::string& className, const std::string& picture = "") const {
        return waitUntil([&] {
            const NodeTree tree = NodeTree::parse(latest());
            const NodeTree::Json* node = tree.find("class", className);
            return node != nullptr && (picture.empty() || node->value("picture", "") == picture);
        });
    }

  private:
    fs::path dir_;
};

// The window-pixel box of the first node of that class.
std::optional<Box> boxOf(const std::string& tree, const std::string& className) {
    const auto b = bboxOf(tree, "class", className);
    if (!b) {
        return std::nullopt;
    }
    return Box{static_cast<int>((*b)[0]), static_cast<int>((*b)[1]), static_cast<int>((*b)[2]),
               static_cast<int>((*b)[3])};
}

// The text of the first label at or below the node of that class.
std::string labelBelow(const std::string& tree, const std::string& className) {
    return NodeTree::textBelow(NodeTree::parse(tree).find("class", className));
}

// The window's place on the screen and its size, as the X server has them.
std::optional<Box> windowBox(Display* x, Window w) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(x, w, &a) == 0) {
        return std::nullopt;
    }
    int rx = 0, ry = 0;
    Window child = 0;
    XTranslateCoordinates(x, w, DefaultRootWindow(x), 0, 0, &rx, &ry, &child);
    return Box{rx, ry, a.width, a.height};
}

// What the screen shows inside the window: the columns and rows that hold anything but black.
struct Lit {
    int left = -1, right = -1, top = -1, bottom = -1;
};
Lit litPart(Display* x, const Box& w) {
    Lit lit;
    // A window reaching past the screen has no picture there to read.
    const Screen* screen = DefaultScreenOfDisplay(x);
    if (w.x < 0 || w.y < 0 || w.w <= 0 || w.h <= 0 || w.x + w.w > screen->width ||
        w.y + w.h > screen->height) {
        return lit;
    }
    XImage* image = XGetImage(x, DefaultRootWindow(x), w.x, w.y, static_cast<unsigned>(w.w),
                              static_cast<unsigned>(w.h), AllPlanes, ZPixmap);
    if (image == nullptr) {
        return lit;
    }
    for (int yy = 0; yy < w.h; ++yy) {
        for (int xx = 0; xx < w.w; ++xx) {
            if ((XGetPixel(image, xx, yy) & 0xffffff) == 0) {
                continue;
            }
            lit.left = lit.left < 0 ? xx : std::min(lit.left, xx);
            lit.right = std::max(lit.right, xx);
            lit.top = lit.top < 0 ? yy : lit.top;
            lit.bottom = yy;
        }
    }
    XDestroyImage(image);
    return lit;
}

// Where the game area lies in a window of w: the design area (dw x dh, the window the game started
// in) fitted into it, and the game area (gw x gh) centred in that.
Box expectedArea(const Box& w, int dw, int dh, int gw, int gh) {
    const double scale = std::min(static_cast<double>(w.w) / dw, static_cast<double>(w.h) / dh);
    const double left = (w.w - dw * scale) / 2 + (dw - gw) / 2 * scale;
    const double top = (w.h - dh * scale) / 2 + (dh - gh) / 2 * scale;
    return Box{static_cast<int>(left + 0.5), static_cast<int>(top + 0.5), static_cast<int>(gw * scale + 0.5),
               static_cast<int>(gh * scale + 0.5)};
}

// The screen shows exactly that area lit: nothing drawn beside it, none of it cut off.
bool litExactly(const Lit& lit, const Box& area) {
    return std::abs(lit.left - area.x) <= 1 && std::abs(lit.right - (area.x + area.w - 1)) <= 1 &&
           std::abs(lit.top - area.y) <= 1 && std::abs(lit.bottom - (area.y + area.h - 1)) <= 1;
}

std::string describe(const Lit& lit, const Box& w) {
    std::ostringstream s;
    s << "window " << w.w << "x" << w.h << " lit columns " << lit.left << ".." << lit.right << " rows "
      << lit.top << ".." << lit.bottom;
    return s.str();
}

// An X server, and the game on it with tree dumps every 10 frames (enough for a minute and a half of
// play at 60 frames a second).
class RealWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        server = std::make_unique<XServer>();
        if (!server->ok()) {
            GTEST_SKIP() << "no X server could be started, so the real-window test does not run: "
                         << server->why();
        }
        ASSERT_TRUE(onPath("xdotool")) << "xdotool is missing (scripts/setup.sh installs it)";
    }

    void launch(const std::vector<std::string>& options) {
        const fs::path trees = scratch() / "trees";
        fs::remove_all(trees);
        fs::create_directories(trees);
        const fs::path script = scratch() / "realwindow.txt";
        {
            std::ofstream s(script);
            for (int frame = 10; frame <= 6000; frame += 10) {
                char name[32];
                std::snprintf(name, sizeof name, "%05d.json", frame);
                s << frame << " tree " << (trees / name).string() << "\n";
            }
        }
        fs::remove_all(data());
        fs::remove_all(scratch() / "config");
        std::vector<std::string> args = {QUELVARO_LAUNCHER, "--writable", data().string(), "--script",
                                         script.string()};
        args.insert(args.end(), options.begin(), options.end());
        game = std::make_unique<Child>(
            args, std::vector<std::string>{"DISPLAY=" + server->display(), "SDL_VIDEODRIVER=x11",
                                           "SDL_AUDIODRIVER=dummy",
                                           "XDG_CONFIG_HOME=" + (scratch() / "config").string()});
        ASSERT_TRUE(game->started());
        tree = std::make_unique<Trees>(trees);
        ASSERT_TRUE(waitUntil([&] {
            wid = server->xdotool("search --name '^Quelvaro$'");
            wid = wid.substr(0, wid.find('\n'));
            return !wid.empty();
        })) << "no window titled Quelvaro"
            << state();
        window = std::stoul(wid);
        // The keyboard goes to the game whatever the pointer does; no window manager would give it.
        server->xdotool("windowfocus " + wid);
    }

    // Until the window has the size and the screen shows just the expected area lit.
    bool showsOnly(int width, int height, int dw, int dh, int gw, int gh) {
        return waitUntil([&] {
            w = windowBox(server->x(), window).value_or(Box{});
            if (w.w != width || w.h != height) {
                return false;
            }
            lit = litPart(server->x(), w);
            return litExactly(lit, expectedArea(w, dw, dh, gw, gh));
        });
    }

    std::string state() const {
        return "\n" + describe(lit, w) + "\ngame says: " + (game ? game->log() : "") +
               "\nlast tree: " + (tree ? tree->latest().substr(0, 400) : "");
    }
    fs::path data() const { return scratch() / "x_data"; }

    // Declared first, so that the game ends before its X server does.
    std::unique_ptr<XServer> server;
    std::unique_ptr<Child> game;
    std::unique_ptr<Trees> tree;
    std::string wid;
    Window window = 0;
    Box w;
    Lit lit;
};

}  // namespace

TEST_F(RealWindow, PlayedWithTheMouseAndKeysResizedAndFullscreen) {
    launch({"--window", "960x640"});
    auto pointAt = [&](int x, int y) {
        server->xdotool("mousemove --window " + wid + " " + std::to_string(x) + " " + std::to_string(y));
    };
    auto click = [&](int x, int y) {
        pointAt(x, y);
        server->xdotool("click 1");
    };
    // Cell (c, r) of the 960 x 640 class (cell 64), in window pixels of the unchanged window.
    auto cell = [](int c, int r) { return std::make_pair(c * 64 + 32, 640 - (r * 64 + 32)); };

    // The icon the art generator drew, 128 pixels square (set just after the window appears).
    unsigned long iconSize[2] = {0, 0};
    EXPECT_TRUE(waitUntil([&] {
        const Atom icon = XInternAtom(server->x(), "_NET_WM_ICON", False);
        Atom type = 0;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(server->x(), window, icon, 0, 2, False, XA_CARDINAL, &type, &format, &count,
                               &after, &data) == Success &&
            count == 2) {
            iconSize[0] = reinterpret_cast<const unsigned long*>(data)[0];
            iconSize[1] = reinterpret_cast<const unsigned long*>(data)[1];
        }
        if (data != nullptr) {
            XFree(data);
        }
        return iconSize[0] != 0;
    })) << "the window has no icon";
    EXPECT_EQ(iconSize[0], 128u);
    EXPECT_EQ(iconSize[1], 128u);

    ASSERT_TRUE(tree->waitFor("ButtonMenuPlay")) << state();
    const Box play = *boxOf(tree->latest(), "ButtonMenuPlay");
    click(play.cx(), play.cy());

    // Level 1: with the pointer over the map, the planning phase shows its preview; then GO.
    ASSERT_TRUE(tree->waitFor("HelpLevel_1")) << state();
    pointAt(cell(3, 5).first, cell(3, 5).second);
    ASSERT_TRUE(tree->waitFor("ItemAdd")) << "no hover preview in level 1" << state();
    const Box go = *boxOf(tree->latest(), "ButtonGo");
    click(go.cx(), go.cy());

    // Level 2: one gold on the centre of cell (7, 6), the counter at 0, GO.
    ASSERT_TRUE(tree->waitFor("HelpLevel_2")) << state();
    pointAt(cell(7, 6).first, cell(7, 6).second);
    ASSERT_TRUE(tree->waitFor("ItemAdd", "Item_gold_yes")) << state();
    click(cell(7, 6).first, cell(7, 6).second);
    ASSERT_TRUE(waitUntil([&] { return labelBelow(tree->latest(), "ButtonGold") == "0"; }))
        << "the gold was not placed" << state();
    click(go.cx(), go.cy());
    ASSERT_TRUE(tree->waitFor("HelpLevel_3")) << "level 3 does not run" << state();

    // Escape is the Back key: out to the menus.
    server->xdotool("key Escape");
    ASSERT_TRUE(waitUntil([&] { return NodeTree::parse(tree->latest()).rootClass() == "MainMenuPirate"; }))
        << state();

    // Hidden (as minimised), the game pauses: no frame is drawn until it is shown and has the keyboard
    // again. Two seconds hold 120 frames, 12 dumps, of a running game.
    server->xdotool("windowunmap --sync " + wid);
    const std::size_t hidden = tree->count();
    EXPECT_FALSE(waitUntil([&] { return tree->count() > hidden + 1; }, std::chrono::seconds(2)))
        << "the game went on drawing while hidden";
    server->xdotool("windowmap --sync " + wid);
    server->xdotool("windowfocus " + wid);
    const std::size_t shown = tree->count();
    ASSERT_TRUE(waitUntil([&] { return tree->count() > shown + 2; })) << "the game did not resume" << state();

    // A wider window, moved first so that all of it stays on the 1600 x 1000 screen: the game area
    // fitted into it, centred, nothing drawn beside it.
    server->xdotool("windowmove " + wid + " 100 100");
    server->xdotool("windowsize " + wid + " 1300 700");
    ASSERT_TRUE(showsOnly(1300, 700, 960, 640, 960, 640)) << state();
    EXPECT_EQ(lit.left, 125);
    EXPECT_EQ(lit.right, 1174);

    // F11: the whole screen, the game fitted into it; F11 again: the window as it was.
    server->xdotool("key F11");
    ASSERT_TRUE(showsOnly(1600, 1000, 960, 640, 960, 640)) << "fullscreen" << state();
    server->xdotool("key F11");
    ASSERT_TRUE(showsOnly(1300, 700, 960, 640, 960, 640)) << "back from fullscreen" << state();

    server->xdotool("key ctrl+q");
    const auto status = game->waitExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the game" << state();
    EXPECT_EQ(*status, 0) << state();
    // Progress was saved as it was made: levels 1 and 2 completed, 3 open.
    const std::string progress = slurp(data() / "Quelvaro/Levels/LevelsOptions.xml");
    EXPECT_GE(count(progress, "open=\"1\""), 3u) << progress;
}

// Without a window manager nobody carries out a fullscreen request: the game covers the screen
// itself, and lays itself out for the size the window really has (1600 x 1000: the 1200 x 800 class,
// centred, with black margins).
TEST_F(RealWindow, StartsInFullscreenLaidOutForTheScreenItReallyHas) {
    launch({"--window", "960x640", "--fullscreen"});
    ASSERT_TRUE(tree->waitFor("ButtonMenuPlay")) << state();
    ASSERT_TRUE(showsOnly(1600, 1000, 1600, 1000, 1200, 800)) << state();
    server->xdotool("key alt+Return");
    ASSERT_TRUE(showsOnly(960, 640, 1600, 1000, 1200, 800)) << "the window it was asked for" << state();
    server->xdotool("key ctrl+q");
    const auto status = game->waitExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << "Ctrl+Q did not end the game" << state();
    EXPECT_EQ(*status, 0) << state();
}

// The workshop with the real mouse: a new level, a nook drawn into the sea by a drag, a saber in it
// and a skeleton in the way, tested in the game scene, won with a gold in the nook, and back in the
// editor with the win kept.
TEST_F(RealWindow, AWorkshopLevelDrawnWithTheMouseAndWon) {
    launch({"--window", "960x640"});
    auto pointAt = [&](int x, int y) {
        server->xdotool("mousemove --window " + wid + " " + std::to_string(x) + " " + std::to_string(y));
    };
    auto click = [&](int x, int y) {
        pointAt(x, y);
        server->xdotool("click 1");
    };
    // Cell (c, r) of the 960 x 640 class (cell 64), and the editor's palette entries (rows of two in
    // the HUD's strip, from the top), in window pixels.
    auto cell = [](int c, int r) { return std::make_pair(c * 64 + 32, 640 - (r * 64 + 32)); };
    auto entry = [](int e) { return std::make_pair(e % 2 == 0 ? 868 : 927, 35 + 63 * (e / 2)); };
    auto clickText = [&](const std::string& text) {
        std::optional<std::array<double, 4>> b;
        EXPECT_TRUE(waitUntil([&] { return (b = bboxOf(tree->latest(), "text", text)).has_value(); }))
            << "no " << text << state();
        if (b) {
            click(static_cast<int>((*b)[0] + (*b)[2] / 2), static_cast<int>((*b)[1] + (*b)[3] / 2));
        }
    };

    ASSERT_TRUE(tree->waitFor("ButtonWorkshop")) << state();
    const Box workshop = *boxOf(tree->latest(), "ButtonWorkshop");
    click(workshop.cx(), workshop.cy());
    clickText("New level");
    ASSERT_TRUE(waitUntil([&] { return NodeTree::parse(tree->latest()).rootClass() == "WorkshopEditor"; }))
        << state();
    // The sand is the palette's first entry: a drag up from the corridor opens the nook.
    pointAt(cell(3, 5).first, cell(3, 5).second);
    server->xdotool("mousedown 1");
    pointAt(cell(3, 6).first, cell(3, 6).second);
    server->xdotool("mouseup 1");
    click(entry(6).first, entry(6).second);
    click(cell(3, 5).first, cell(3, 5).second);
    click(entry(10).first, entry(10).second);
    click(cell(9, 4).first, cell(9, 4).second);
    ASSERT_TRUE(waitUntil([&] {
        const std::string t = tree->latest();
        return count(t, "SkeletonItem") == 2 && count(t, "SaberItem") == 2;
    })) << "the saber and the skeleton are not on the map"
        << state();
    // Once it is judged, the verdict says how few units win it.
    EXPECT_TRUE(waitUntil([&] { return count(tree->latest(), "Winnable with 1 unit (1 way") == 1; },
                          std::chrono::seconds(60)))
        << state();

    clickText("Test");
    ASSERT_TRUE(waitUntil([&] { return NodeTree::parse(tree->latest()).rootClass() == "GameManager"; }))
        << state();
    // A gold in the nook, once the walk in is over and the level takes placements.
    ASSERT_TRUE(waitUntil([&] {
        click(cell(3, 6).first, cell(3, 6).second);
        return waitUntil([&] { return labelBelow(tree->latest(), "ButtonGold") == "0"; },
                         std::chrono::milliseconds(500));
    })) << "the gold was not placed"
        << state();
    const Box go = *boxOf(tree->latest(), "ButtonGo");
    click(go.cx(), go.cy());
    ASSERT_TRUE(waitUntil([&] { return NodeTree::parse(tree->latest()).rootClass() == "WorkshopEditor"; },
                          std::chrono::seconds(60)))
        << "the level was not won" << state();
    EXPECT_NE(slurp(data() / "Quelvaro/workshop/wins.xml").find("stars=\"3\""), std::string::npos);
    server->xdotool("key ctrl+q");
    const auto status = game->waitExit(std::chrono::seconds(20));
    ASSERT_TRUE(status.has_value()) << state();
    EXPECT_EQ(*status, 0) << state();
    const std::string saved = slurp(data() / "Quelvaro/workshop/level-0001.txt");
    EXPECT_NE(saved.find("~~~.~~~~~~~~~\n~~~/~~~~~~~~~\nS.....K..X..D\n"), std::string::npos) << saved;
}
