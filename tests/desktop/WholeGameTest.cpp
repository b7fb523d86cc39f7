// The whole game in one headless run of the launcher, as a new player goes through it: the loading
// picture, the main menu, straight into level 1, the first chapter's six levels with their solutions
// tapped on the real HUD and map, the win, the level map, the main menu, and out through the rating
// prompt, answered against a connection check served on this machine.
#include "LauncherRun.h"
#include "LoopbackHttpServer.h"
#include "NodeTree.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace fs = std::filesystem;
using namespace launcherrun;
using testsupport::NodeTree;

namespace {

struct Tap {
    long frame;
    std::pair<int, int> at;
};

// The centre, in window pixels, of the first node that shows `picture` in a tree dump.
std::optional<std::pair<int, int>> centreOf(const std::string& tree, const std::string& picture) {
    const auto v = bboxOf(tree, "picture", picture);
    if (!v) {
        return std::nullopt;
    }
    return std::make_pair(static_cast<int>((*v)[0] + (*v)[2] / 2), static_cast<int>((*v)[1] + (*v)[3] / 2));
}

std::string script(const std::vector<Tap>& taps, const std::vector<std::pair<long, std::string>>& lines) {
    std::ostringstream s;
    for (const Tap& t : taps) {
        s << t.frame << " tap " << t.at.first << " " << t.at.second << "\n";
    }
    for (const auto& [frame, line] : lines) {
        s << frame << " " << line << "\n";
    }
    return s.str();
}

}  // namespace

TEST(WholeGame, FromTheLoadingPictureThroughAWinAndOutThroughTheRatingPrompt) {
    LoopbackHttpServer server;
    const auto go = windowPoint(480 - 64 + 31, 320 - 161);
    // Each level is entered 20 steps after it loads; a run, the walk off the map and the next level's
    // walk in fit in the gaps below with room to spare (their lengths come from quelvaro-sim: 320, 340,
    // 680, 220, 400 and 320 steps).
    const std::vector<Tap> taps = {
        {60, windowPoint(240, 108)},  // PLAY: a first start goes straight into level 1
        {160, go},
        {960, cellTap(7, 6)},
        {970, go},
        {1770, cellTap(5, 4)},
        {1780, go},
        {2940, cellTap(10, 4)},
        {2950, go},
        {3650, cellTap(4, 7)},
        {3660, go},
        {4540, cellTap(3, 5)},
        {4544, windowPoint(480 - 64 + 31, 320 - 99)},  // the column tool
        {4548, cellTap(2, 4)},
        {4552, go},
    };
    const fs::path level6 = scratch() / "w_level6.json";
    // After the win the menus open on the treasure screen; Back from there goes on to the level map
    // and its way on, and Back from the map is the main menu.
    const fs::path map = scratch() / "w_map.json";
    const fs::path wayOn = scratch() / "w_wayon.json";
    const fs::path menu = scratch() / "w_menu.json";
    const fs::path prompt = scratch() / "w_prompt.json";
    const fs::path after = scratch() / "w_after.json";
    const fs::path promptShot = scratch() / "w_prompt.png";
    std::vector<std::pair<long, std::string>> lines = {
        {4500, "tree " + level6.string()},
        {5200, "tree " + map.string()},
        {5210, "back"},
        {5220, "tree " + wayOn.string()},
        {5230, "back"},
        {5250, "tree " + menu.string()},
        {5260, "back"},
        {5300, "tree " + prompt.string()},
        {5300, "shot " + promptShot.string()},
    };
    const std::string options =
        "--headless --window 480x320 --connection-url " + server.url("/ok") + " --script ";

    // First pass: up to the rating prompt, to read where its yes button is.
    const fs::path first = scratch() / "whole1.txt";
    std::vector<std::pair<long, std::string>> firstLines = lines;
    firstLines.push_back({5301, "quit"});
    std::ofstream(first) << script(taps, firstLines);
    fs::remove_all(scratch() / "data");
    LaunchResult r = launch(options + first.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(NodeTree::load(level6).has("class", "GameManager"));
    EXPECT_TRUE(NodeTree::load(map).has("class", "TreasureSpr")) << "no treasure screen after the win";
    EXPECT_TRUE(NodeTree::load(wayOn).has("class", "DoorMark")) << "no way on after the treasure";
    EXPECT_TRUE(NodeTree::load(menu).has("class", "ButtonsLayer")) << "Back did not reach the main menu";
    const std::string promptTree = slurp(prompt);
    ASSERT_TRUE(NodeTree::parse(promptTree).has("class", "RateSpr_1")) << "no rating prompt";
    const auto yes = centreOf(promptTree, "Rate_Yes");
    ASSERT_TRUE(yes.has_value());
    EXPECT_GE(server.requestsSeen(), 2) << "the menus check the connection when they open";

    // Second pass: the same game, answered yes; the game ends itself.
    const fs::path second = scratch() / "whole2.txt";
    std::vector<Tap> secondTaps = taps;
    secondTaps.push_back({5320, *yes});
    std::vector<std::pair<long, std::string>> secondLines = lines;
    secondLines.push_back({5340, "tree " + after.string()});
    secondLines.push_back({5400, "quit"});
    std::ofstream(second) << script(secondTaps, secondLines);
    fs::remove_all(scratch() / "data");
    fs::remove(after);
    r = launch(options + second.string());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_FALSE(fs::exists(after)) << "the game went on after the rating prompt was answered";

    const std::string progress = slurp(scratch() / "data/Quelvaro/Levels/LevelsOptions.xml");
    EXPECT_NE(progress.find("<Rate open=\"1\""), std::string::npos) << progress;
    EXPECT_EQ(count(progress, "open=\"1\" scores=\"3\""), 5u) << "levels 1 to 5 completed with three stars";
    const std::string treasures = slurp(scratch() / "data/Quelvaro/setup/treasure.xml");
    EXPECT_NE(treasures.find("id=\"0\" open=\"1\""), std::string::npos) << treasures;
}
