// Chapter 2 in one headless run of the launcher, as a returning player plays it: from its first level
// to the chest, each level solved by its intended placement tapped on the real map and HUD, then the
// level map with the chest on its goal and the chapter's levels open with their stars.
#include "LauncherRun.h"
#include "NodeTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

namespace {

struct Level {
    int number;
    long loads;  // the frame the level appears on
    std::vector<std::pair<int, int>> taps;
};

// The "Level" elements of a progress file, in order, as (open, scores).
std::vector<std::pair<std::string, std::string>> progressOf(const std::string& text) {
    std::vector<std::pair<std::string, std::string>> levels;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find("<Level ") == std::string::npos) {
            continue;
        }
        auto value = [&line](const std::string& name) {
            const std::size_t at = line.find(name + "=\"");
            return at == std::string::npos
                       ? std::string()
                       : line.substr(at + name.size() + 2,
                                     line.find('"', at + name.size() + 2) - at - name.size() - 2);
        };
        levels.emplace_back(value("open"), value("scores"));
    }
    return levels;
}

}  // namespace

TEST(ChapterTwo, FromItsFirstLevelToTheChestWithTheIntendedSolutions) {
    // A returning player: chapter 1 done, level 7 reached through level 5's top door.
    fs::remove_all(scratch() / "data");
    ASSERT_EQ(launch("--headless --window 480x320 --frames 30").status, 0);
    const fs::path progressFile = scratch() / "data/Quelvaro/Levels/LevelsOptions.xml";
    std::string progress = slurp(progressFile);
    ASSERT_FALSE(progress.empty()) << "the first start installs the progress file";
    std::size_t at = 0;
    for (int level = 1; level <= 7; ++level) {
        at = progress.find("<Level ", at);
        ASSERT_NE(at, std::string::npos);
        const std::size_t open = progress.find("open=\"0\"", at);
        if (open != std::string::npos && open < progress.find('>', at)) {
            progress.replace(open, 8, "open=\"1\"");
        }
        ++at;
    }
    std::ofstream(progressFile) << progress;

    const auto go = windowPoint(480 - 64 + 31, 320 - 161);
    const auto columnTool = windowPoint(480 - 64 + 31, 320 - 99);
    // Each level appears where the one before it was left (the sliding in takes 90 frames); its units
    // are tapped 120 frames later and GO right after them. The frames come from this very run, which
    // the fixed clock makes the same every time; the runs' lengths are quelvaro-sim's (260, 400, 740,
    // 180, 340, 640, 240 and 660 steps), and a pirate leaving by the left or the bottom edge walks 20
    // frames more before the next level comes.
    const std::vector<Level> chapter = {
        {7, 22, {cellTap(5, 2)}},
        {8, 360, {cellTap(9, 1)}},
        {9, 940, {columnTool, cellTap(3, 4)}},
        {10, 1864, {cellTap(4, 3)}},
        {11, 2204, {cellTap(5, 3)}},
        {12, 2704, {cellTap(6, 7)}},
        {13, 3504, {cellTap(6, 3), cellTap(7, 2)}},
        {14, 3928, {cellTap(10, 4), cellTap(6, 5), cellTap(3, 3)}},
    };
    std::ostringstream script;
    std::vector<fs::path> placed;
    for (const Level& l : chapter) {
        long frame = l.number == 7 ? 60 : l.loads + 120;
        for (const auto& [x, y] : l.taps) {
            script << frame << " tap " << x << " " << y << "\n";
            frame += 4;
        }
        // What stands on the map just before GO: the units placed and the pirate in his place.
        placed.push_back(scratch() / ("c2_level" + std::to_string(l.number) + ".json"));
        script << frame + 4 << " tree " << placed.back().string() << "\n";
        script << frame + 6 << " tap " << go.first << " " << go.second << "\n";
    }
    // The chest falls at about 4726; 3.2 seconds later the menus are back, on the treasure screen.
    // Back goes on to the map.
    const fs::path map = scratch() / "c2_map.json";
    const fs::path mapShot = scratch() / "c2_map.png";
    script << "5060 back\n"
           << "5100 tree " << map.string() << "\n"
           << "5100 shot " << mapShot.string() << "\n"
           << "5101 quit\n";
    const fs::path scriptFile = scratch() / "chapter2.txt";
    std::ofstream(scriptFile) << script.str();
    const LaunchResult r = launch("--headless --window 480x320 --level 7 --script " + scriptFile.string());
    ASSERT_EQ(r.status, 0) << r.err;

    // Every level was played with its units on the map: the HUD took them all.
    const std::size_t units[] = {1, 1, 1, 1, 1, 1, 2, 3};
    const std::size_t levelColumns[] = {0, 0, 0, 0, 2, 0, 1, 0};
    for (std::size_t i = 0; i < placed.size(); ++i) {
        const NodeTree tree = NodeTree::load(placed[i]);
        SCOPED_TRACE("level " + std::to_string(chapter[i].number));
        EXPECT_TRUE(tree.has("class", "GameManager"));
        EXPECT_EQ(tree.count("class", "GoldItem") + tree.count("class", "ColumnItem"),
                  units[i] + levelColumns[i] + 1)
            << "the units placed, the level's own columns and the entrance column";
    }

    const std::string treasures = slurp(scratch() / "data/Quelvaro/setup/treasure.xml");
    EXPECT_NE(treasures.find("id=\"1\" open=\"1\""), std::string::npos) << "the chest is found";
    EXPECT_NE(treasures.find("id=\"0\" open=\"0\""), std::string::npos) << "the cup was not won in this run";
    const auto levels = progressOf(slurp(progressFile));
    ASSERT_GE(levels.size(), 14u);
    // Levels 7 to 13 won with three stars; the chest's level opened, and a goal records no stars.
    for (int n = 7; n <= 14; ++n) {
        SCOPED_TRACE("level " + std::to_string(n));
        EXPECT_EQ(levels[static_cast<std::size_t>(n - 1)].first, "1");
        EXPECT_EQ(levels[static_cast<std::size_t>(n - 1)].second, n <= 13 ? "3" : "0");
    }
    EXPECT_EQ(levels[14].first, "0") << "the way on waits for chapter 3";

    const NodeTree mapTree = NodeTree::load(map);
    EXPECT_TRUE(mapTree.has("class", "LevelSelectLayer")) << "the treasure screen goes on to the map";
    EXPECT_TRUE(mapTree.has("picture", "LevelTreasure_1")) << "the chest shows on its level";
    EXPECT_TRUE(mapTree.has("picture", "Level_14"));
}
