// The whole journey as a new player makes it, in one headless run of the launcher: from a fresh start,
// PLAY, then only what the screens show. In each level the player places the designer's intended
// solution for a way out not taken yet (the level sources' "solution:" and "also:" lines), presses GO
// and walks on into the next level; after each treasure the level map comes, and the player presses
// N. After every treasure the map must mark the door that leads on, centred and pulsing, and N must
// lead into that very level; after the last one, Next must say the journey is done.
//
// Nothing of the world is written here: the levels, their doors and their solutions come from the
// sources, and the length of each run from the game world itself (the simulator's runs, in this
// process), so the test follows the world as its designers change it.
#include "LauncherRun.h"
#include "LevelConverter.h"
#include "NodeTree.h"
#include "SimOptions.h"
#include "Simulator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

namespace {

// Frames of the 480 x 320 class (the fixed clock: 1/60 s each), with room to spare where the game's
// own timing is not the simulator's: a level started from the map shows after the menus' fade
// (60 frames); a level walked into has slid in 90 frames after the walk off the old one (at most a
// few cells); the level map follows a goal after the treasure's drop and rest (193) and the treasure
// screen's reveal (270).
constexpr long kFromMap = 90;
constexpr long kWalkedIn = 190;
constexpr long kGoalToMap = 500;
constexpr long kTapGap = 4;

// The HUD's tool buttons and the view's centre in window pixels (y down) of a 480 x 320 window.
const std::pair<int, int> kGoldTool = windowPoint(480 - 64 + 31, 320 - 35);
const std::pair<int, int> kColumnTool = windowPoint(480 - 64 + 31, 320 - 99);
// The view above the level map's 48-unit button strip: 272 high, its middle 184 up; the world's edges
// stop 12 units inside it.
constexpr double kViewCentreX = 240;
constexpr double kViewCentreY = 320 - 184;
constexpr double kViewBottom = 320 - 48;
constexpr double kEdgeRoom = 12;

std::string line(long frame, const std::string& command) {
    return std::to_string(frame) + " " + command + "\n";
}

std::string tapAt(long frame, std::pair<int, int> p) {
    return line(frame, "tap " + std::to_string(p.first) + " " + std::to_string(p.second));
}

// What a player knows of a level: its doors (the level each leads into) and its goal, as the game
// finds them from the sources, and the ways out its designer meant.
struct Level {
    const levels::LevelSource* source = nullptr;
    std::vector<int> doors;  // levels behind the doors; 0 where none lies
    int treasure = -1;       // the goal's, if any
};

std::vector<Level> worldOf(const std::vector<levels::LevelSource>& sources) {
    std::vector<Level> world(sources.size() + 1);
    for (std::size_t i = 0; i < sources.size(); ++i) {
        Level& level = world[i + 1];
        level.source = &sources[i];
        for (const levels::LevelObject& o : sources[i].objects) {
            if (o.kind == levels::ObjectKind::Goal) {
                level.treasure = o.group;
            }
            if (o.kind != levels::ObjectKind::Door) {
                continue;
            }
            const int dx = o.direction == levels::Direction::Right  ? 1
                           : o.direction == levels::Direction::Left ? -1
                                                                    : 0;
            const int dy = o.direction == levels::Direction::Up     ? 1
                           : o.direction == levels::Direction::Down ? -1
                                                                    : 0;
            int target = 0;
            // The game walks into the first level from the second on at that world position.
            for (std::size_t j = 1; j < sources.size() && target == 0; ++j) {
                if (sources[j].xLevel == sources[i].xLevel + dx &&
                    sources[j].yLevel == sources[i].yLevel + dy) {
                    target = static_cast<int>(j) + 1;
                }
            }
            level.doors.push_back(target);
        }
    }
    return world;
}

// The door cells of a level as the game counts them (y from the bottom).
std::set<std::pair<int, int>> doorCells(const levels::LevelSource& source) {
    std::set<std::pair<int, int>> cells;
    for (const levels::LevelObject& o : source.objects) {
        if (o.kind == levels::ObjectKind::Door) {
            cells.insert({o.column, levels::kRows - 1 - o.row});
        }
    }
    return cells;
}

// The door cells a tree of the game scene shows. A door's node stands on its cell's point, x·32 and
// y·32 in the map; one in the top row stands a little lower, so that its arch is not cut off.
std::set<std::pair<int, int>> doorCellsShown(const NodeTree::Json& node,
                                             std::set<std::pair<int, int>> cells = {}) {
    if (node.value("class", "") == "DoorItem") {
        const double x = node["pos"][0].get<double>();
        const double y = node["pos"][1].get<double>();
        cells.insert({static_cast<int>(std::lround(x / 32)), static_cast<int>(std::ceil(y / 32 - 1e-6))});
    }
    if (node.contains("children")) {
        for (const NodeTree::Json& child : node["children"]) {
            cells = doorCellsShown(child, cells);
        }
    }
    return cells;
}

// Every node of a dump whose class is `cls`, depth first.
void nodesOf(const NodeTree::Json& node, const std::string& cls, std::vector<const NodeTree::Json*>& out) {
    if (node.value("class", "") == cls) {
        out.push_back(&node);
    }
    if (node.contains("children")) {
        for (const NodeTree::Json& child : node["children"]) {
            nodesOf(child, cls, out);
        }
    }
}

// The player's progress, as the game keeps it, and the rule by which Next and the map's mark choose.
struct Progress {
    explicit Progress(const std::vector<Level>& w)
        : world(w), open(w.size()), stars(w.size()), walked(w.size()) {
        open[1] = true;
    }
    bool walkedThrough(int level, int target) const {
        return walked[static_cast<std::size_t>(level)].count(target) > 0 ||
               open[static_cast<std::size_t>(target)];
    }
    bool lacksStars(int level) const {
        const Level& l = world[static_cast<std::size_t>(level)];
        return l.treasure >= 0 ? found.count(l.treasure) == 0 : stars[static_cast<std::size_t>(level)] < 3;
    }
    bool hasDoorToWalk(int level) const {
        for (int target : world[static_cast<std::size_t>(level)].doors) {
            if (target > 0 && !walkedThrough(level, target)) {
                return true;
            }
        }
        return false;
    }
    int wayOn() const {
        for (std::size_t l = 1; l < world.size(); ++l) {
            if (open[l] && hasDoorToWalk(static_cast<int>(l))) {
                return static_cast<int>(l);
            }
        }
        return 0;
    }
    int next() const {
        for (std::size_t l = 1; l < world.size(); ++l) {
            if (open[l] && lacksStars(static_cast<int>(l))) {
                return static_cast<int>(l);
            }
        }
        return wayOn();
    }
    // The first way out not taken yet, as a player who wants to go on picks it; the first the
    // designer meant when all are taken (a level played again for its stars).
    const levels::IntendedSolution* choose(int level) const {
        const std::vector<levels::IntendedSolution>& ways =
            world[static_cast<std::size_t>(level)].source->solutions;
        for (const levels::IntendedSolution& s : ways) {
            if (s.door ? !walkedThrough(level, s.target) : found.count(s.target) == 0) {
                return &s;
            }
        }
        return ways.empty() ? nullptr : &ways.front();
    }

    const std::vector<Level>& world;
    std::vector<bool> open;
    std::vector<int> stars;
    std::vector<std::set<int>> walked;
    std::set<int> found;
};

// What the script is to show at a frame, checked once the run is over.
struct LevelCheck {
    long frame;  // the tree dumped as the units are about to be placed
    int level;
};
struct MapCheck {
    long frame;  // the first of two trees, 13 frames apart (a pulse changes its size between them)
    int treasures;
    int wayOn;  // 0: the journey is over
};

class Journey : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // One drawing thread for the launcher: the journey is long, and on a machine shared with the
        // other suites it should keep to one core rather than spread over all of them.
        setenv("LP_NUM_THREADS", "1", 1);
        sim = std::make_unique<Simulator>();
        SimOptions o;
        std::string error;
        ASSERT_TRUE(SimOptions::parse({"--level", "1"}, o, error)) << error;
        ASSERT_TRUE(sim->setUp(o, error)) << error;
    }
    static void TearDownTestSuite() { sim.reset(); }

    // One run of the game world: the placement on the level, from GO to its outcome.
    static Simulator::Result play(int level, const std::vector<levels::PlacedUnit>& units) {
        SimOptions o;
        o.level = level;
        for (const levels::PlacedUnit& u : units) {
            o.placements.push_back({u.gold ? ITEM_GOLD : ITEM_COLUMN, u.x, u.y});
        }
        sim->useLevel(level);
        return sim->runLevel(o, nullptr);
    }

    static std::unique_ptr<Simulator> sim;
};

std::unique_ptr<Simulator> Journey::sim;

}  // namespace

TEST_F(Journey, FromAFreshStartThroughAllEightTreasuresByNextAndTheMarksAlone) {
    levels::LevelConverter converter;
    ASSERT_TRUE(converter.load(QUELVARO_LEVEL_SOURCES)) << "the level sources do not load";
    const std::vector<Level> world = worldOf(converter.levels());
    const int levelCount = static_cast<int>(world.size()) - 1;
    std::set<int> treasures;
    for (const Level& l : world) {
        if (l.treasure >= 0) {
            treasures.insert(l.treasure);
        }
    }
    ASSERT_EQ(treasures.size(), 8u) << "eight goals, eight treasures";

    // The player's journey, planned as the game will answer it.
    Progress progress(world);
    std::ostringstream script;
    std::vector<LevelCheck> levelChecks;
    std::vector<MapCheck> mapChecks;
    const fs::path dir = scratch() / "journey";
    fs::create_directories(dir);
    auto treeAt = [&](long frame) { return dir / ("t" + std::to_string(frame) + ".json"); };

    // A fresh start: PLAY goes straight into level 1.
    script << tapAt(60, windowPoint(240, 108));
    int level = 1;
    long ready = 60 + kFromMap;
    int plays = 0;
    while (level > 0) {
        ASSERT_LE(++plays, 3 * levelCount) << "the journey goes round in circles";
        const levels::IntendedSolution* way = progress.choose(level);
        ASSERT_NE(way, nullptr) << "level " << level << " has no intended solution";
        const Simulator::Result run = play(level, way->placement);
        ASSERT_EQ(run.outcome, way->door ? Simulator::kDoor : Simulator::kGoal)
            << "level " << level << ": " << run.json();
        levelChecks.push_back({ready - 1, level});
        script << line(ready - 1, "tree " + treeAt(ready - 1).string());
        long frame = ready;
        for (const levels::PlacedUnit& u : way->placement) {
            script << tapAt(frame, u.gold ? kGoldTool : kColumnTool)
                   << tapAt(frame + kTapGap, cellTap(u.x, u.y));
            frame += 2 * kTapGap;
        }
        const long go = frame + kTapGap;
        script << line(go, "key Space");
        if (way->door) {
            ASSERT_EQ(run.nextLevel, way->target) << "level " << level;
            progress.stars[static_cast<std::size_t>(level)] =
                std::max(progress.stars[static_cast<std::size_t>(level)], run.stars);
            progress.walked[static_cast<std::size_t>(level)].insert(way->target);
            progress.open[static_cast<std::size_t>(way->target)] = true;
            level = way->target;
            ready = go + run.steps + kWalkedIn;
            continue;
        }
        // A goal: the treasure, the reveal, then the map; N from there.
        progress.found.insert(run.treasure);
        const long map = go + run.steps + kGoalToMap;
        mapChecks.push_back({map, static_cast<int>(progress.found.size()), progress.wayOn()});
        script << line(map, "tree " + treeAt(map).string())
               << line(map + 13, "tree " + treeAt(map + 13).string());
        if (progress.found.size() == 1 || progress.found.size() == treasures.size()) {
            script << line(
                map + 13,
                "shot " + (dir / ("map_" + std::to_string(progress.found.size()) + ".png")).string());
        }
        level = progress.next();
        ASSERT_EQ(level, progress.wayOn()) << "after a treasure every level has its stars";
        script << line(map + 15, "key N");
        ready = map + 15 + kFromMap;
    }
    const long end = mapChecks.back().frame + 20;
    script << line(end, "quit");
    std::ofstream(dir / "script.txt") << script.str();

    fs::remove_all(scratch() / "data");
    const LaunchResult r = launch("--headless --window 480x320 --script " + (dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;

    // Each level, in the order played: the one the player meant to be in, ready for his units.
    std::size_t nextMap = 0;
    for (const LevelCheck& c : levelChecks) {
        const NodeTree tree = NodeTree::load(treeAt(c.frame));
        ASSERT_TRUE(tree.has("class", "GameManager"))
            << "level " << c.level << " is not on screen at " << c.frame;
        ASSERT_EQ(doorCellsShown(tree.root()), doorCells(*world[static_cast<std::size_t>(c.level)].source))
            << "another level than " << c.level << " at frame " << c.frame;
        // After a treasure: the map marked the way on, centred and pulsing, and N led into it.
        while (nextMap < mapChecks.size() && mapChecks[nextMap].frame < c.frame) {
            const MapCheck& m = mapChecks[nextMap++];
            SCOPED_TRACE("after treasure " + std::to_string(m.treasures));
            EXPECT_EQ(m.wayOn, c.level) << "N leads into the marked level";
            const NodeTree first = NodeTree::load(treeAt(m.frame));
            const NodeTree second = NodeTree::load(treeAt(m.frame + 13));
            ASSERT_TRUE(first.has("class", "LevelSelectLayer")) << "the map after the treasure";
            std::vector<const NodeTree::Json*> marks, marksLater;
            nodesOf(first.root(), "DoorMark", marks);
            nodesOf(second.root(), "DoorMark", marksLater);
            ASSERT_EQ(marks.size(), marksLater.size());
            // The preview of the way-on level, and the mark on its edge.
            const NodeTree::Json* preview = first.find("picture", "Level_" + std::to_string(m.wayOn));
            ASSERT_NE(preview, nullptr);
            const auto box = NodeTree::bbox(preview);
            ASSERT_TRUE(box.has_value());
            const double cx = (*box)[0] + (*box)[2] / 2;
            const double cy = (*box)[1] + (*box)[3] / 2;
            // Centred on the level whose door leads on, as far as the world's edges let the view go,
            // and all of it in the view above the strip.
            std::vector<const NodeTree::Json*> previews;
            nodesOf(first.root(), "LevelOnePreview", previews);
            double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
            for (const NodeTree::Json* p : previews) {
                const auto b = NodeTree::bbox(p);
                if (b.has_value() && p->value("visible", true)) {
                    left = std::min(left, (*b)[0]);
                    right = std::max(right, (*b)[0] + (*b)[2]);
                    top = std::min(top, (*b)[1]);
                    bottom = std::max(bottom, (*b)[1] + (*b)[3]);
                }
            }
            EXPECT_TRUE(std::abs(cx - kViewCentreX) < 1.5 || std::abs(left - kEdgeRoom) < 1 ||
                        std::abs(right - (480 - kEdgeRoom)) < 1)
                << "across: the level's middle at " << cx << ", the world from " << left << " to " << right;
            EXPECT_TRUE(std::abs(cy - kViewCentreY) < 1.5 || std::abs(top - kEdgeRoom) < 1 ||
                        std::abs(bottom - (kViewBottom - kEdgeRoom)) < 1)
                << "up: the level's middle at " << cy << ", the world from " << top << " to " << bottom;
            EXPECT_GE((*box)[0], 0);
            EXPECT_LE((*box)[0] + (*box)[2], 480);
            EXPECT_GE((*box)[1], 0);
            EXPECT_LE((*box)[1] + (*box)[3], kViewBottom) << "clear of the strip";
            int pulsing = 0;
            for (std::size_t i = 0; i < marks.size(); ++i) {
                const auto& picture = (*marks[i])["children"][0];
                const auto& later = (*marksLater[i])["children"][0];
                const auto at = NodeTree::bbox(&picture);
                const double mx = (*at)[0] + (*at)[2] / 2;
                const double my = (*at)[1] + (*at)[3] / 2;
                const bool onEdge =
                    mx >= (*box)[0] - 1 && mx <= (*box)[0] + (*box)[2] + 1 && my >= (*box)[1] - 1 &&
                    my <= (*box)[1] + (*box)[3] + 1 &&
                    (std::abs(mx - (*box)[0]) < 1 || std::abs(mx - (*box)[0] - (*box)[2]) < 1 ||
                     std::abs(my - (*box)[1]) < 1 || std::abs(my - (*box)[1] - (*box)[3]) < 1);
                if (onEdge && picture["scale"] != later["scale"]) {
                    ++pulsing;
                }
            }
            EXPECT_EQ(pulsing, 1) << "one mark, pulsing, on the edge of level " << m.wayOn;
            const bool line = first.has("text", "Level " + std::to_string(m.wayOn) + " has another door");
            EXPECT_EQ(line, m.treasures == 1) << "the line that names it, after the first treasure only";
        }
    }
    ASSERT_EQ(nextMap, mapChecks.size() - 1) << "every treasure but the last led on";

    // The end: the map with no door left to walk through, and Next saying so.
    const MapCheck& last = mapChecks.back();
    EXPECT_EQ(last.wayOn, 0);
    const NodeTree final = NodeTree::load(treeAt(last.frame));
    ASSERT_TRUE(final.has("class", "LevelSelectLayer"));
    EXPECT_FALSE(final.has("class", "DoorMark"));
    EXPECT_EQ(NodeTree::textBelow(final.find("class", "ButtonNextLevel")), "All done");

    // And the files: every treasure found, every level won with three stars (a goal gives none).
    const std::string treasureFile = slurp(scratch() / "data/Quelvaro/setup/treasure.xml");
    EXPECT_EQ(count(treasureFile, "open=\"1\""), 8u) << treasureFile;
    const std::string progressFile = slurp(scratch() / "data/Quelvaro/Levels/LevelsOptions.xml");
    EXPECT_EQ(count(progressFile, "open=\"1\" scores=\"3\""), static_cast<std::size_t>(levelCount - 8))
        << progressFile;
}
