#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {
struct SimRun {
    int status = -1;
    std::vector<std::string> lines;  // standard output
    std::string err;
    const std::string& result() const { return lines.back(); }
};

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs quelvaro-sim on the phase fixtures (or other levels: a fixture folder's name, or an absolute
// path) with the given arguments.
SimRun sim(const std::string& args, const std::string& levels = "phases") {
    const auto dir =
        std::filesystem::temp_directory_path() / ("quelvaro-simtest-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string out = (dir / "out").string();
    const std::string err = (dir / "err").string();
    const std::string resources = levels.front() == '/' ? levels : QUELVARO_FIXTURES + ("/levels/" + levels);
    const std::string command =
        std::string(QUELVARO_SIM) + " --resources " + resources + " " + args + " >" + out + " 2>" + err;
    SimRun r;
    const int raw = std::system(command.c_str());
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream text(slurp(out));
    for (std::string line; std::getline(text, line);) {
        r.lines.push_back(line);
    }
    r.err = slurp(err);
    std::filesystem::remove_all(dir);
    return r;
}
using Json = nlohmann::ordered_json;

// Whether a result line parses and has, for every key of `expected` (a JSON object), that value.
::testing::AssertionResult has(const std::string& line, const std::string& expected) {
    const Json got = Json::parse(line, nullptr, false);
    if (!got.is_object()) {
        return ::testing::AssertionFailure() << "not a JSON object: " << line;
    }
    const Json want = Json::parse(expected);
    for (const auto& [key, value] : want.items()) {
        if (!got.contains(key) || got[key] != value) {
            return ::testing::AssertionFailure() << key << " is not " << value.dump() << " in " << line;
        }
    }
    return ::testing::AssertionSuccess();
}
}  // namespace

TEST(SimTool, ThroughTheDoorIntoTheNextLevel) {
    const SimRun r = sim("--level 1");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    // The whole line, keys in their order.
    EXPECT_EQ(
        Json::parse(r.result()),
        Json::parse(R"({"level":1,"world":[0,0],"begin_steps":20,"placed":[],"outcome":"door","steps":160,)"
                    R"("gold_left":1,"stars":3,"treasure":null,"next_world":[1,0],"next_level":2})"))
        << r.result();
}

TEST(SimTool, EveryOutcome) {
    struct Case {
        std::string args, expected;
    };
    const Case cases[] = {
        {"--level 4", R"({"outcome":"goal","steps":60,"gold_left":3,"stars":null,"treasure":3})"},
        {"--level 5", R"({"outcome":"death","steps":71,"gold_left":2,"stars":null,"treasure":null})"},
        {"--level 3", R"({"begin_steps":40,"placed":[],"outcome":"begin_death","steps":0})"},
        {"--level 1 --max-steps 50", R"({"outcome":"timeout","steps":50})"},
        {"--level 1 --max-steps 5", R"({"begin_steps":5,"placed":[],"outcome":"begin_timeout","steps":0})"},
        {"--level 1 --fast", R"({"begin_steps":10,"placed":[],"outcome":"door","steps":80})"},
        {"--level 1 --cell 64", R"({"outcome":"door","steps":160})"},
        {"--world 1,0", R"({"level":2,"world":[1,0]})"},
        // The door is chosen on the walk in: the outcome has step 0, the run goes on through GO and
        // off the right edge, where no level lies.
        {"--level 6 --trace", R"({"outcome":"door","steps":0,"gold_left":2,"stars":3,"treasure":null,)"
                              R"("next_world":[9,5],"next_level":0})"},
    };
    for (const Case& c : cases) {
        const SimRun r = sim(c.args);
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_TRUE(has(r.result(), c.expected)) << c.args;
        if (c.args.find("--trace") != std::string::npos) {
            EXPECT_EQ(r.lines.size(), 1u) << "no go-phase step up to an outcome at step 0";
        }
    }
}

TEST(SimTool, PlacementFollowsTheGamesCountersAndRefusals) {
    const SimRun r = sim("--level 1 --gold 3,5 --gold 3,5 --column 4,5 --column 6,5 --gold 0,0");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(has(r.result(), R"({"placed":[{"kind":"gold","cell":[3,5],"ok":true},)"
                                R"({"kind":"gold","cell":[3,5],"ok":false},)"
                                R"({"kind":"column","cell":[4,5],"ok":true},)"
                                R"({"kind":"column","cell":[6,5],"ok":false},)"
                                R"({"kind":"gold","cell":[0,0],"ok":false}]})"));
}

// The outcome is the first of the game's calls, in the order it made them; a death on the walk in is
// "begin_death" wherever on it it happens.
TEST(SimTool, TheOutcomeIsTheEarliestEvent) {
    struct Case {
        std::string args, expected;
    };
    const Case cases[] = {
        // Regression: the first choice killed while the level loaded, and the run crashed.
        {"--level 1", R"({"begin_steps":0,"placed":[],"outcome":"begin_death","steps":0})"},
        // The hole on the first cell after the entrance, in the frame the column rises.
        {"--level 2", R"({"begin_steps":20,"placed":[],"outcome":"begin_death","steps":0})"},
        // The door chosen on the walk in, then a death on it, or a walk in that never ends.
        {"--level 3", R"({"outcome":"door","steps":0,"gold_left":0,"stars":3,"treasure":null,)"
                      R"("next_world":null,"next_level":null})"},
        {"--level 4 --max-steps 300",
         R"({"begin_steps":300,"placed":[],"outcome":"door","steps":0,"gold_left":0,)"
         R"("stars":3,"treasure":null,"next_world":null,"next_level":null})"},
        // The goal, and in the same step the skeleton behind it chosen.
        {"--level 5", R"({"outcome":"goal","steps":40,"gold_left":0,"stars":null,"treasure":3})"},
    };
    for (const Case& c : cases) {
        const SimRun r = sim(c.args, "events");
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        EXPECT_TRUE(has(r.result(), c.expected)) << c.args;
    }
}

// Each --gold or --column chooses its own tool whatever its counter, as the HUD buttons would; a tool
// with nothing left places nothing. Level 6 of the fixture gives 1 gold and 2 columns on open ground.
TEST(SimTool, EachPlacementUsesItsOwnToolWhateverTheCounter) {
    struct Case {
        std::string args;
        std::vector<bool> ok;
        int goldLeft;
    };
    const Case cases[] = {
        // Columns exhausted: the third is refused and no gold takes its place.
        {"--column 8,7 --column 4,4 --column 4,6 --column 4,7", {true, true, false, false}, 1},
        // Gold exhausted, then the other kind still goes down.
        {"--gold 2,2 --gold 3,3 --column 3,3", {true, false, true}, 0},
        // One's own gold taken back with the column tool, then placed again.
        {"--gold 3,3 --column 3,3 --gold 3,3", {true, false, true}, 0},
        // One's own column taken back with the gold tool gives the column back: two more fit.
        {"--column 3,3 --gold 3,3 --column 3,4 --column 3,5", {true, false, true, true}, 1},
    };
    for (const Case& c : cases) {
        const SimRun r = sim("--level 6 --max-steps 30 " + c.args, "events");
        ASSERT_EQ(r.status, 0) << c.args << ": " << r.err;
        const Json result = Json::parse(r.result());
        std::vector<bool> ok;
        for (const Json& unit : result.at("placed")) {
            ok.push_back(unit.at("ok").get<bool>());
        }
        EXPECT_EQ(ok, c.ok) << c.args << " gave " << r.result();
        EXPECT_EQ(result.at("gold_left"), c.goldLeft) << c.args << " gave " << r.result();
    }
}

TEST(SimTool, TraceHasOneLinePerGoStepUpToTheOutcome) {
    const SimRun r = sim("--level 5 --trace");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 72u);
    EXPECT_EQ(
        Json::parse(r.lines[0]),
        Json::parse(R"({"step":1,"player":{"pos":[33600,160000],"cell":[1,5],"next":[2,5],"dir":3,)"
                    R"("alive":true,"moving":true},"enemies":[{"pos":[286400,160000],"cell":[9,5],)"
                    R"("next":[8,5],"dir":2,"alive":true,"moving":true}],"arrows":[],"items":[5],"gold":2})"))
        << r.lines[0];
    const Json last = Json::parse(r.lines[70]);
    EXPECT_EQ(last.at("step"), 71);
    EXPECT_EQ(last.at("player").at("pos"), Json({145600, 160000})) << r.lines[70];
    EXPECT_EQ(last.at("player").at("alive"), false) << "the pirate dies in step 71";
}

TEST(SimTool, BadInputGetsOneMessageAndStatusTwoAndWritesNothing) {
    const auto writable =
        std::filesystem::temp_directory_path() / ("quelvaro-simtest-w-" + std::to_string(::getpid()));
    std::filesystem::create_directories(writable);
    const std::string plain = writable.string() + "-plain";
    std::ofstream(plain) << "x";
    // Each as the game refuses it: a resource directory that is not one, an empty writable one, a
    // level number with a sign or a space.
    const std::pair<std::string, std::string> bad[] = {
        {"--level 1 --bogus", "--bogus"},
        {"--level 1 --gold 13,0", "--gold"},
        {"--level 1 --column 2,-1", "--column"},
        {"--level 99", "level 99"},
        {"--level 1 --cell 33", "--cell"},
        {"--world 0,0", "world position 0,0"},
        {"--gold 1,1", "--level N or --world"},
        {"--level x", "--level"},
        {"--level ' 1'", "--level"},
        {"--level +3", "--level"},
        {"--world +1,0", "--world"},
        {"--level 1 --resources /nonexistent", "--resources"},
        {"--level 1 --resources " + plain, "--resources"},
        {"--level 1 --writable ''", "--writable"},
        {"--level 1 --writable=", "--writable"},
    };
    for (const auto& [args, named] : bad) {
        const SimRun r = sim(args + " --writable " + writable.string());
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.lines.empty()) << args;
        EXPECT_EQ(r.err.rfind("quelvaro-sim: ", 0), 0u) << args << ": " << r.err;
        EXPECT_NE(r.err.find(named), std::string::npos) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
    EXPECT_TRUE(std::filesystem::is_empty(writable));
    std::filesystem::remove_all(writable);
    std::filesystem::remove(plain);

    // A writable directory that takes no files would lose the run's progress without a word.
    std::ofstream(writable.string() + "-file") << "x";
    for (const std::string& dir : {std::string("/proc"), writable.string() + "-file/below"}) {
        const SimRun r = sim("--level 1 --writable " + dir);
        EXPECT_EQ(r.status, 2) << dir;
        EXPECT_TRUE(r.lines.empty()) << dir;
        EXPECT_NE(r.err.find(dir), std::string::npos) << r.err;
    }
    std::filesystem::remove(writable.string() + "-file");

    // A missing one is made, so the run's progress is kept.
    const auto fresh = writable / "new" / "deeper";
    const SimRun made = sim("--level 1 --writable " + fresh.string());
    EXPECT_EQ(made.status, 0) << made.err;
    EXPECT_TRUE(std::filesystem::exists(fresh / "Quelvaro/Levels/LevelsOptions.xml"));
    std::filesystem::remove_all(writable);

    // A level file that is there but broken is not called missing.
    const auto broken =
        std::filesystem::temp_directory_path() / ("quelvaro-simtest-b-" + std::to_string(::getpid()));
    std::filesystem::create_directories(broken / "Levels");
    std::ofstream(broken / "Levels/Levels.xml") << "<Levels><Level numChest=";
    const SimRun r = sim("--level=1", broken.string());
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("holds no level"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("no level file"), std::string::npos) << r.err;
    std::filesystem::remove_all(broken);
    EXPECT_EQ(sim("--level=1 --fast=yes").status, 2);
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
