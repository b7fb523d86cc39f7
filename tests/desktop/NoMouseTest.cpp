// The first chapter won to its treasure without a mouse, as a player with only a keyboard, or only a
// game controller, plays it through the real launcher: the main menu, each level's units placed with
// the cell cursor, GO, the treasure screen, the main menu, and out through the rating prompt. On the
// first level the cursor is walked over every cell of the map, and seen on each.
#include "LauncherRun.h"
#include "LoopbackHttpServer.h"
#include "NodeTree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

namespace {

// How the player speaks: a key a frame, or a controller, whose presses the game hears a frame later
// and which needs a frame between two presses of one button.
struct Device {
    const char* name;
    int spacing;
    int lag;                                   // frames until the game hears a press
    std::map<std::string, std::string> words;  // what each move is called in a script
};

const Device kKeyboard{"keyboard",
                       1,
                       0,
                       {{"left", "key Left"},
                        {"right", "key Right"},
                        {"up", "key Up"},
                        {"down", "key Down"},
                        {"place", "key X"},
                        {"column", "key 2"},
                        {"go", "key Space"},
                        {"press", "key Return"},
                        {"back", "key Escape"},
                        {"next", "key Tab"}}};
const Device kController{"controller",
                         3,
                         1,
                         {{"left", "pad Left"},
                          {"right", "pad Right"},
                          {"up", "pad Up"},
                          {"down", "pad Down"},
                          {"place", "pad A"},
                          {"column", "pad Right Shoulder"},
                          {"go", "pad Start"},
                          {"press", "pad A"},
                          {"back", "pad B"},
                          {"next", "pad Left"}}};

// Where the cursor is expected in a dump.
struct Sighting {
    fs::path tree;
    int c, r;
};

class Script {
  public:
    explicit Script(const Device& device) : device_(device) {}
    void at(long frame, const std::string& line) { lines_ << frame << " " << line << "\n"; }
    // One move of the player at `frame`; the next free frame after it.
    long act(long frame, const std::string& move) {
        at(frame, device_.words.at(move));
        return frame + device_.spacing;
    }
    struct Unit {
        int c, r;
        bool column;  // the column tool first
    };
    // From the middle of the map, where each level starts it, to each unit's cell in turn: a first
    // press that shows the cursor, the steps, the tool, the press that places; all done before `by`.
    void placeAll(long by, const std::vector<Unit>& units) {
        std::vector<std::string> moves = {"left"};
        int x = 6, y = 5;
        for (const Unit& u : units) {
            for (; x != u.c; x += u.c > x ? 1 : -1) {
                moves.push_back(u.c > x ? "right" : "left");
            }
            for (; y != u.r; y += u.r > y ? 1 : -1) {
                moves.push_back(u.r > y ? "up" : "down");
            }
            if (u.column) {
                moves.push_back("column");
            }
            moves.push_back("place");
        }
        long frame = by - static_cast<long>(moves.size()) * device_.spacing;
        for (const std::string& m : moves) {
            frame = act(frame, m);
        }
    }
    // Every cell of the map, row by row from the bottom left, with a dump after every press.
    long walkEveryCell(long frame, const fs::path& dir, std::vector<Sighting>& seen) {
        int c = 6, r = 5;
        auto step = [&](const std::string& move, int dx, int dy) {
            c = std::clamp(c + dx, 0, 12);
            r = std::clamp(r + dy, 0, 9);
            const fs::path tree = dir / ("cell" + std::to_string(seen.size()) + ".json");
            at(frame, device_.words.at(move));
            at(frame + device_.lag, "tree " + tree.string());
            seen.push_back({tree, c, r});
            frame += device_.spacing;
        };
        step("left", 0, 0);  // the first press shows the cursor where it is
        for (int i = 0; i < 6; ++i) {
            step("left", -1, 0);
        }
        for (int i = 0; i < 5; ++i) {
            step("down", 0, -1);
        }
        for (int row = 0; row < 10; ++row) {
            for (int i = 0; i < 12; ++i) {
                step(row % 2 == 0 ? "right" : "left", row % 2 == 0 ? 1 : -1, 0);
            }
            if (row < 9) {
                step("up", 0, 1);
            }
        }
        return frame;
    }
    std::string text() const { return lines_.str(); }

  private:
    const Device& device_;
    std::ostringstream lines_;
};

// The cursor's picture in a dump, when it is shown: the cell its box is centred on (window of
// 480 x 320, cell 32).
std::optional<std::pair<int, int>> cursorCell(const NodeTree::Json& node, bool visible = true) {
    const bool shown = visible && node.value("visible", true);
    if (node.value("picture", "") == "CellCursor" && shown) {
        if (const auto box = NodeTree::bbox(&node)) {
            const double x = (*box)[0] + (*box)[2] / 2, y = 320 - ((*box)[1] + (*box)[3] / 2);
            return std::make_pair(static_cast<int>(x) / 32, static_cast<int>(y) / 32);
        }
    }
    if (const auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (const NodeTree::Json& child : *children) {
            if (auto found = cursorCell(child, shown)) {
                return found;
            }
        }
    }
    return std::nullopt;
}

void winTheFirstChapter(const Device& device) {
    LoopbackHttpServer server;
    Script s(device);
    const fs::path dir = scratch() / device.name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    if (&device == &kController) {
        s.at(10, "pad attach");
    }
    s.act(60, "press");  // PLAY has the focus: a first start goes straight into level 1

    // Level 1 needs nothing placed: the cursor walks the map first, and every later frame moves on by
    // as much. The solutions and the frames between them are those of the mouse's whole game.
    std::vector<Sighting> seen;
    const long walked = s.walkEveryCell(160, dir, seen);
    const long shift = walked + 10 - 160;
    s.act(160 + shift, "go");
    const struct {
        long go;
        std::vector<Script::Unit> units;
    } levels[] = {{970, {{7, 6, false}}},
                  {1780, {{5, 4, false}}},
                  {2950, {{10, 4, false}}},
                  {3660, {{4, 7, false}}},
                  {4552, {{3, 5, false}, {2, 4, true}}}};
    for (const auto& level : levels) {
        s.placeAll(level.go + shift - 5, level.units);
        s.act(level.go + shift, "go");
    }
    const fs::path treasure = dir / "treasure.json", wayOn = dir / "wayon.json", menu = dir / "menu.json",
                   prompt = dir / "prompt.json", after = dir / "after.json";
    s.at(5200 + shift, "tree " + treasure.string());
    // The treasure screen's Menu button has the focus: it goes on to the level map and its way on;
    // Back from there is the main menu.
    s.act(5210 + shift, "press");
    s.at(5220 + shift, "tree " + wayOn.string());
    s.act(5230 + shift, "back");
    s.at(5250 + shift, "tree " + menu.string());
    s.act(5260 + shift, "back");
    s.at(5300 + shift, "tree " + prompt.string());
    // The focus starts on No: to Yes, and press it; the game ends itself.
    long frame = s.act(5310 + shift, "next");
    frame = s.act(frame, "next");
    s.act(frame, "press");
    s.at(5360 + shift, "tree " + after.string());
    s.at(5400 + shift, "quit");

    const fs::path script = dir / "script.txt";
    std::ofstream(script) << s.text();
    fs::remove_all(scratch() / "data");
    const LaunchResult r = launch("--headless --window 480x320 --connection-url " + server.url("/ok") +
                                  " --script " + script.string());
    ASSERT_EQ(r.status, 0) << r.err;

    ASSERT_EQ(seen.size(), 141u);
    std::set<std::pair<int, int>> cells;
    for (const Sighting& sight : seen) {
        const auto at = cursorCell(NodeTree::load(sight.tree).root());
        ASSERT_TRUE(at.has_value()) << "no cursor in " << sight.tree;
        EXPECT_EQ(*at, std::make_pair(sight.c, sight.r)) << sight.tree;
        cells.insert(*at);
    }
    EXPECT_EQ(cells.size(), 130u) << "the cursor reached every cell of the map";

    EXPECT_TRUE(NodeTree::load(treasure).has("class", "TreasureSpr")) << "no treasure screen after the win";
    EXPECT_TRUE(NodeTree::load(wayOn).has("class", "DoorMark"))
        << "the Menu button did not go on to the way on";
    EXPECT_TRUE(NodeTree::load(menu).has("class", "ButtonsLayer")) << "Back did not bring the main menu";
    EXPECT_TRUE(NodeTree::load(prompt).has("class", "RateSpr_1")) << "no rating prompt";
    EXPECT_FALSE(fs::exists(after)) << "the game went on after the rating prompt was answered";
    const std::string progress = slurp(scratch() / "data/Quelvaro/Levels/LevelsOptions.xml");
    EXPECT_NE(progress.find("<Rate open=\"1\""), std::string::npos) << "Yes was not pressed";
    EXPECT_EQ(count(progress, "open=\"1\" scores=\"3\""), 5u) << "levels 1 to 5 completed with three stars";
    EXPECT_NE(slurp(scratch() / "data/Quelvaro/setup/treasure.xml").find("id=\"0\" open=\"1\""),
              std::string::npos)
        << "the cup is not found";
}

}  // namespace

TEST(NoMouse, TheKeyboardAloneWinsTheFirstChapter) {
    winTheFirstChapter(kKeyboard);
}

TEST(NoMouse, AControllerAloneWinsTheFirstChapter) {
    winTheFirstChapter(kController);
}
