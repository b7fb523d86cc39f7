// The player's aids, driven through the real launcher's script as a player would use them: graded
// hints with H, the next unsolved level from the level map, and the treasure reveal after a goal.
#include "LauncherRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using nlohmann::json;

namespace {

// Parsing without exceptions turns a missing or broken dump into a discarded value. That value is
// not an object, so the first value() call in a helper below throws, and the test fails there and
// not at the read.
json tree(const fs::path& p) {
    std::ifstream in(p);
    return json::parse(in, nullptr, false);
}

// Every node of a dump, depth first.
void eachNode(const json& node, const std::function<void(const json&)>& visit) {
    visit(node);
    if (node.contains("children")) {
        for (const json& child : node["children"]) {
            eachNode(child, visit);
        }
    }
}

// Returns copies of the matching nodes in depth-first order, the root included, each with its
// whole subtree. A match inside another match counts too, so the size of the result is the number
// of such nodes in the scene.
std::vector<json> nodesOf(const json& dump, const std::string& cls) {
    std::vector<json> found;
    eachNode(dump, [&](const json& n) {
        if (n.value("class", "") == cls) {
            found.push_back(n);
        }
    });
    return found;
}

// The texts of a dump's labels that start with "Hint".
std::vector<std::string> hintCaptions(const json& dump) {
    std::vector<std::string> texts;
    eachNode(dump, [&](const json& n) {
        const std::string text = n.value("text", "");
        // A search backwards from position 0 can match only at the start, so a label that mentions
        // "Hint" later in its text is not taken.
        if (text.rfind("Hint", 0) == 0) {
            texts.push_back(text);
        }
    });
    return texts;
}

// The pictures of the hint's previews.
std::vector<std::string> hintPreviews(const json& dump) {
    std::vector<std::string> pictures;
    for (const json& view : nodesOf(dump, "HintView")) {
        for (const json& child : view["children"]) {
            // Only direct children that are sprites count, in the order the tree lists them. The
            // tests compare the whole list, so the order of the units matters as well as their
            // pictures.
            if (child.value("class", "") == "Sprite") {
                pictures.push_back(child.value("picture", ""));
            }
        }
    }
    return pictures;
}

// The newline at the end lets the tests join commands with plain + or <<: line(204, "key 2") gives
// "204 key 2" as a script line of its own.
std::string line(long frame, const std::string& command) {
    return std::to_string(frame) + " " + command + "\n";
}

std::string tap(long frame, std::pair<int, int> p) {
    return line(frame, "tap " + std::to_string(p.first) + " " + std::to_string(p.second));
}

// Sets an attribute the element already has.
void setAttribute(std::string& element, const std::string& name, const std::string& value) {
    // The leading space keeps the name from matching the tail of a longer attribute name. The
    // value begins name.size() + 3 after the match, past the space, the equals sign and the quote:
    // for "open" that is 7 characters on.
    const std::size_t at = element.find(" " + name + "=\"");
    ASSERT_NE(at, std::string::npos) << element;
    const std::size_t begin = at + name.size() + 3;
    element.replace(begin, element.find('"', begin) - begin, value);
}

// Rewrites the installed progress file: levels 1 to scores.size() open with those stars.
void progress(const std::vector<int>& scores) {
    // The file must already be there, so freshStart() has to run first; the next launch then reads
    // the edited progress. Levels beyond scores.size() keep what was installed.
    const fs::path file = scratch() / "data/Quelvaro/Levels/LevelsOptions.xml";
    std::string text = slurp(file);
    std::size_t at = 0;
    for (int score : scores) {
        at = text.find("<Level ", at);
        ASSERT_NE(at, std::string::npos);
        const std::size_t end = text.find('>', at);
        std::string element = text.substr(at, end - at);
        setAttribute(element, "open", "1");
        setAttribute(element, "scores", std::to_string(score));
        text.replace(at, end - at, element);
        // Stepping one past this "<" makes the next search find the following level and not the
        // same one again. The position stays good although the replacement may have changed the
        // length, because it marks the element's start.
        ++at;
    }
    // The temporary stream is closed at the end of the statement, so the whole file is on disk
    // before the next launch.
    std::ofstream(file) << text;
}

// Removes only the data directory, so scripts and dumps already written elsewhere in scratch()
// survive it. The short launch puts the default files back, which progress() and the edits of
// treasure.xml need, and no test sees stars won by another.
void freshStart() {
    fs::remove_all(scratch() / "data");
    ASSERT_EQ(launch("--headless --window 480x320 --frames 30").status, 0);
}

}  // namespace

TEST(Aids, HShowsTheRegionThenTheUnitThenTheWholeWayUntilThePlayersOwnMoveOrGo) {
    // Level 6: gold on (3, 5), then a column on (2, 4). The walk in is over by frame 200.
    const fs::path dir = scratch() / "hints";
    fs::create_directories(dir);
    std::string script;
    const std::vector<std::pair<long, std::string>> steps = {
        {200, ""},      {201, "key H"},     {202, "key H"},
        {203, "key H"}, {204, "key H"},     {212, ""},  // after the gold is placed on (3, 5) at 210
        {214, "key H"}, {216, "key Space"}, {218, "key H"},
    };
    for (const auto& [frame, command] : steps) {
        if (!command.empty()) {
            script += line(frame, command);
        }
        // The dump follows the command of the same frame, so it shows that command's effect. Steps
        // without a command only look.
        script += line(frame, "tree " + (dir / (std::to_string(frame) + ".json")).string());
    }
    // The tap at 210 stands after the lines for frame 218, so the test relies on commands being
    // run by frame number and not by their order in the file.
    script += tap(210, cellTap(3, 5)) + line(220, "quit");
    std::ofstream(dir / "script.txt") << script;
    freshStart();
    const LaunchResult r =
        launch("--headless --window 480x320 --level 6 --script " + (dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    auto at = [&](long frame) { return tree(dir / (std::to_string(frame) + ".json")); };

    EXPECT_TRUE(hintCaptions(at(200)).empty()) << "nothing before H";

    const json first = at(201);
    EXPECT_EQ(hintCaptions(first), std::vector<std::string>{"Hint 1 of 3: the first unit goes in here"});
    const std::vector<json> regions = nodesOf(first, "HintRegion");
    ASSERT_EQ(regions.size(), 1u);
    EXPECT_TRUE(hintPreviews(first).empty()) << "the region does not tell the kind";
    // The box is x, y, width and height. Its corner is compared directly with tap coordinates,
    // which works because the dump and the taps share one coordinate system at this window size.
    const json box = regions[0]["bbox"];
    EXPECT_NEAR(box[2].get<double>(), 96, 0.5) << "three cells of 32";
    EXPECT_NEAR(box[3].get<double>(), 96, 0.5);
    const auto [gx, gy] = cellTap(3, 5);
    EXPECT_TRUE(box[0].get<double>() < gx && gx < box[0].get<double>() + 96 && box[1].get<double>() < gy &&
                gy < box[1].get<double>() + 96)
        << "the region holds the first unit's cell";

    EXPECT_EQ(hintCaptions(at(202)), std::vector<std::string>{"Hint 2 of 3: the first unit"});
    EXPECT_EQ(hintPreviews(at(202)), std::vector<std::string>{"Item_gold_yes"});
    EXPECT_TRUE(nodesOf(at(202), "HintRegion").empty());
    // Level 6 needs two units, so the third press adds the column to the gold already shown and
    // the way is complete. The press at 204 therefore has nothing further to reveal.
    EXPECT_EQ(hintPreviews(at(203)), (std::vector<std::string>{"Item_gold_yes", "Item_column_yes"}));
    EXPECT_EQ(hintCaptions(at(204)), std::vector<std::string>{"Hint 3 of 3: the whole way"})
        << "the last stays";
    EXPECT_EQ(nodesOf(at(204), "GoldItem").size(), 0u) << "a hint places nothing";

    EXPECT_EQ(nodesOf(at(212), "GoldItem").size(), 1u) << "the player's own gold";
    EXPECT_TRUE(hintCaptions(at(212)).empty()) << "placing a unit takes the hint away";
    // A single press brings back the third hint: hiding the previews when the gold was placed did
    // not send the player back to the first hint.
    EXPECT_EQ(hintCaptions(at(214)), std::vector<std::string>{"Hint 3 of 3: the whole way"});
    EXPECT_TRUE(hintCaptions(at(216)).empty()) << "GO takes the hint away";
    EXPECT_TRUE(hintCaptions(at(218)).empty()) << "no hint while the pirates walk";
}

TEST(Aids, ADamagedHintsFileGivesNoHintsAndThePlayGoesOn) {
    const fs::path dir = scratch() / "damaged";
    fs::create_directories(dir / "Levels");
    // The text breaks off inside an attribute of level 12, the level launched below, so the hints
    // wanted are exactly those that cannot be read. The --resources option points the launcher at
    // this directory.
    std::ofstream(dir / "Levels/Hints.xml") << "<Hints><Level n=\"12\"><unit kind=\"gold\" x=";
    std::ofstream(dir / "script.txt")
        << line(200, "key H") << line(201, "tree " + (dir / "t.json").string()) << line(202, "quit");
    freshStart();
    const LaunchResult r = launch("--headless --window 480x320 --level 12 --resources " + dir.string() +
                                  " --script " + (dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;
    const json t = tree(dir / "t.json");
    // The game node shows that the level itself loaded and still runs after H. Without this check
    // an empty list of captions could also mean that no level was there.
    EXPECT_EQ(nodesOf(t, "GameManager").size(), 1u);
    EXPECT_TRUE(hintCaptions(t).empty());
    EXPECT_TRUE(r.err.empty()) << r.err;
}

TEST(Aids, NextStartsTheFirstOpenLevelWithoutThreeStarsThenTheDoorThatLeadsOn) {
    const fs::path dir = scratch() / "next";
    fs::create_directories(dir);
    const auto play = windowPoint(240, 108);
    struct Case {
        const char* what;
        // Entry i belongs to level i + 1. One star is not enough to pass a level over: with {3, 3,
        // 3, 1} the level expected is 4.
        std::vector<int> scores;
        bool cupFound;
        bool byKey;           // N, or a tap on the button
        const char* overlay;  // the tutorial overlay the level started shows, if any
        // The door count tells the levels apart where no overlay does. After the cup, level 6
        // still has 0 stars, yet the level expected is 5, the one with two doors, and not 6.
        std::size_t doors;    // the doors it has
    };
    // Once the first chapter is won, the way on is the second door of the level before the goal, the
    // only level of the chapter with two.
    const std::vector<Case> cases = {
        {"N: the first without three stars", {3, 3, 0, 0}, false, true, "HelpLevel_3", 1},
        {"the button: level 4", {3, 3, 3, 1}, false, false, "HelpLevel_5", 1},
        {"the chapter won: N goes to the door that leads on", {3, 3, 3, 3, 3, 0}, true, true, nullptr, 2},
        {"the chapter won, the button", {3, 3, 3, 3, 3, 0}, true, false, nullptr, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from newly installed files, since stars or a found cup left by the
        // case before would change which level comes next.
        freshStart();
        progress(c.scores);
        if (c.cupFound) {
            const fs::path file = scratch() / "data/Quelvaro/setup/treasure.xml";
            std::string text = slurp(file);
            const std::size_t at = text.find("id=\"0\" open=\"0\"");
            ASSERT_NE(at, std::string::npos) << text;
            // The text replaced is 15 characters long: 6 for the id, a space and 8 for the open
            // attribute. Only the cup's entry is changed, and the other treasures stay as
            // installed.
            text.replace(at, 15, "id=\"0\" open=\"1\"");
            std::ofstream(file) << text;
        }
        // PLAY opens the map; its tree says where "Next" is.
        std::ofstream(dir / "map.txt")
            << tap(60, play) << line(100, "tree " + (dir / "map.json").string()) << line(101, "quit");
        ASSERT_EQ(launch("--headless --window 480x320 --script " + (dir / "map.txt").string()).status, 0);
        const json map = tree(dir / "map.json");
        const std::vector<json> next = nodesOf(map, "ButtonNextLevel");
        const std::vector<json> menu = nodesOf(map, "ButtonMenuTrea");
        ASSERT_EQ(next.size(), 1u);
        ASSERT_EQ(menu.size(), 1u);
        const json nb = next[0]["bbox"];
        const json mb = menu[0]["bbox"];
        // The first launch serves only to read where the buttons are. The second repeats the tap
        // on PLAY and then uses Next, so both must reach the same map by frame 100.
        EXPECT_GT(nb[0].get<double>(), mb[0].get<double>() + mb[2].get<double>()) << "right of Menu";
        EXPECT_NEAR(nb[1].get<double>(), mb[1].get<double>(), 0.5) << "on Menu's line";
        EXPECT_EQ(next[0]["opacity"].get<int>(), 255);

        // The middle of the box is cut to whole pixels, as the tap command is given integers: x
        // 100 and width 45 give 122.
        const auto centre = std::make_pair(static_cast<int>(nb[0].get<double>() + nb[2].get<double>() / 2),
                                           static_cast<int>(nb[1].get<double>() + nb[3].get<double>() / 2));
        std::ofstream(dir / "go.txt") << tap(60, play) << (c.byKey ? line(100, "key N") : tap(100, centre))
                                      << line(200, "tree " + (dir / "go.json").string()) << line(201, "quit");
        ASSERT_EQ(launch("--headless --window 480x320 --script " + (dir / "go.txt").string()).status, 0);
        const json after = tree(dir / "go.json");
        EXPECT_EQ(nodesOf(after, "GameManager").size(), 1u);
        if (c.overlay != nullptr) {
            EXPECT_EQ(nodesOf(after, c.overlay).size(), 1u);
        }
        EXPECT_EQ(nodesOf(after, "DoorItem").size(), c.doors);
    }
}

TEST(Aids, AGoalOpensTheTreasureScreenWithTheTreasureLargeThenInItsFrameThenTheWayOn) {
    // Level 6: gold on (3, 5) and a column on (2, 4); the menus come back at about frame 738, the
    // treasure is in its frame by 948 and the map follows a second later.
    const fs::path dir = scratch() / "reveal";
    fs::create_directories(dir);
    // Key 2 has to come between the two taps, because the second unit is a column and the first is
    // gold. The dumps fall inside each stage: 800 is between 738 and 948, 980 is within the second
    // that the framed cup stays, and 1030 is after the map has come.
    std::ofstream(dir / "script.txt")
        << tap(200, cellTap(3, 5)) << line(204, "key 2") << tap(206, cellTap(2, 4)) << line(210, "key Space")
        << line(800, "tree " + (dir / "large.json").string())
        << line(980, "tree " + (dir / "framed.json").string())
        << line(1030, "tree " + (dir / "map.json").string()) << line(1040, "back")
        << line(1060, "tree " + (dir / "menu.json").string()) << line(1061, "quit");
    freshStart();
    // The chapter's other levels won, as a player reaching the goal has them.
    progress({3, 3, 3, 3, 3});
    const LaunchResult r =
        launch("--headless --window 480x320 --level 6 --script " + (dir / "script.txt").string());
    ASSERT_EQ(r.status, 0) << r.err;

    // The holder of the cup, a child of the treasure screen.
    auto cup = [](const json& dump) {
        // Stays null when no cup is found, which the callers assert before they index it. The
        // picture belongs to a grandchild of the screen, but scale and position are read from the
        // node between them, so that parent is what is returned.
        json holder;
        for (const json& screen : nodesOf(dump, "TreasureSpr")) {
            for (const json& child : screen["children"]) {
                for (const json& anim : child.value("children", json::array())) {
                    if (anim.value("picture", "") == "Trea_cup_1") {
                        holder = child;
                    }
                }
            }
        }
        return holder;
    };
    const json large = tree(dir / "large.json");
    ASSERT_EQ(nodesOf(large, "TreasureSpr").size(), 1u) << "the menus open on the treasure screen";
    EXPECT_TRUE(nodesOf(large, "LevelSelectLayer").empty());
    const json big = cup(large);
    ASSERT_FALSE(big.is_null());
    EXPECT_GT(big["scale"][0].get<double>(), 2.0) << "large";
    // JSON numbers compare by value, so 240.0 in the dump equals 240 here. The point is half of
    // 480 by 320.
    EXPECT_EQ(big["pos"], json::array({240, 160})) << "in the middle of the screen";
    EXPECT_EQ(nodesOf(large, "RevealShade").size(), 1u);

    const json framed = cup(tree(dir / "framed.json"));
    ASSERT_FALSE(framed.is_null());
    EXPECT_NEAR(framed["scale"][0].get<double>(), 1.0, 1e-3);
    EXPECT_EQ(framed["pos"], json::array({100, 240})) << "the cup's frame";
    EXPECT_TRUE(nodesOf(tree(dir / "framed.json"), "RevealShade").empty());

    // Then the map, on the way on: the other door of the level before the goal, marked, and the
    // line that says so after the first treasure.
    const json map = tree(dir / "map.json");
    EXPECT_EQ(nodesOf(map, "LevelSelectLayer").size(), 1u);
    EXPECT_TRUE(nodesOf(map, "TreasureSpr").empty());
    EXPECT_EQ(nodesOf(map, "DoorMark").size(), 1u);
    std::vector<std::string> lines;
    eachNode(map, [&](const json& n) {
        const std::string text = n.value("text", "");
        if (text.find("has another door") != std::string::npos) {
            lines.push_back(text);
        }
    });
    // Exactly one label may carry the message. The search above looks anywhere in the text, and
    // the check below then asks that it begin with a level's name.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("Level ", 0), 0u) << lines[0];

    EXPECT_EQ(nodesOf(tree(dir / "menu.json"), "ButtonsLayer").size(), 1u) << "Back: the main menu";
    // Read after the launcher has ended, so this shows that the find was saved and not merely
    // displayed.
    EXPECT_NE(slurp(scratch() / "data/Quelvaro/setup/treasure.xml").find("id=\"0\" open=\"1\""),
              std::string::npos);
}

TEST(Aids, HelpNamesTheirKeys) {
    std::FILE* pipe = popen((std::string(QUELVARO_LAUNCHER) + " --help").c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string text;
    // The character is kept as an int so that EOF stays distinct from every byte value. Reading to
    // the end also lets the launcher finish writing before pclose() collects its status.
    for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
        text += static_cast<char>(c);
    }
    EXPECT_EQ(pclose(pipe), 0);
    // Each key is a line of the keys' list: the key, then what it does.
    const auto line = [&text](const std::string& does) {
        const std::size_t at = text.find(does);
        if (at == std::string::npos) {
            return std::string();
        }
        // With no newline before the match, rfind gives npos, and adding 1 wraps to 0, the start
        // of the text. On a last line without a newline, the length is too large and substr cuts
        // it at the end.
        const std::size_t start = text.rfind('\n', at) + 1;
        return text.substr(start, text.find('\n', at) - start);
    };
    // A description that is not in the help gives an empty line, which cannot start with the key,
    // so the check fails then too.
    EXPECT_EQ(line("while planning: the next hint").rfind("  H, Pad Y  ", 0), 0u) << text;
    EXPECT_EQ(line("on the level map: what Next does").rfind("  N, Pad Y  ", 0), 0u) << text;
}
