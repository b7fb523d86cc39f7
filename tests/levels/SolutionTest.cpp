// Each shipped level played in the real game world: its solution wins, and without it the level is
// not won by itself.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

#include "LevelConverter.h"

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The value of one key of the simulator's JSON result, as text: a string without its quotes, anything
// else as JSON ("3", "null", "[1,0]"); "<missing>" when the key or the whole result is not there.
std::string field(const std::string& result, const std::string& key) {
    const auto j = nlohmann::ordered_json::parse(result, nullptr, false);
    if (!j.is_object() || !j.contains(key)) {
        return "<missing>";
    }
    return j[key].is_string() ? j[key].get<std::string>() : j[key].dump();
}

// Whether the simulator refused any of the run's placements.
bool anyRefused(const std::string& result) {
    const auto j = nlohmann::ordered_json::parse(result, nullptr, false);
    if (!j.is_object() || !j.contains("placed")) {
        return true;
    }
    for (const auto& unit : j["placed"]) {
        if (!unit.value("ok", false)) {
            return true;
        }
    }
    return false;
}

class LevelSolutions : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The levels as the sources say now, searched before the build's assets.
        resources_ = fs::path(QUELVARO_BINARY_DIR) / "levels_test_scratch" / "solutions";
        fs::remove_all(resources_);
        levels::LevelConverter converter;
        ASSERT_TRUE(converter.load(LEVEL_SOURCES));
        std::string error;
        ASSERT_EQ(converter.write(resources_, error), levels::LevelConverter::kOk) << error;
    }
    static void TearDownTestSuite() { fs::remove_all(resources_); }

    // Runs the simulator and returns the last line it printed, its result.
    static std::string play(const std::string& args) {
        const std::string cmd =
            std::string("'") + QUELVARO_SIM + "' --resources '" + resources_.string() + "' " + args + " 2>&1";
        std::FILE* pipe = popen(cmd.c_str(), "r");
        if (pipe == nullptr) {
            return {};
        }
        std::string last;
        std::string current;
        for (int c = std::fgetc(pipe); c != EOF; c = std::fgetc(pipe)) {
            if (c == '\n') {
                last = current;
                current.clear();
            } else {
                current += static_cast<char>(c);
            }
        }
        const int status = pclose(pipe);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd << "\n" << last << current;
        return current.empty() ? last : current;
    }

    // Runs are separate processes, so they may as well run side by side.
    static std::vector<std::string> playAll(const std::vector<std::string>& runs) {
        std::vector<std::future<std::string>> pending;
        for (const std::string& args : runs) {
            pending.push_back(std::async(std::launch::async, [args] { return play(args); }));
        }
        std::vector<std::string> results;
        for (auto& p : pending) {
            results.push_back(p.get());
        }
        return results;
    }

    static fs::path resources_;
};

fs::path LevelSolutions::resources_;

struct Solution {
    int level;
    const char* placements;
    const char* outcome;
    const char* next;  // next_level after a door, the treasure after a goal
    const char* stars;
    const char* goldLeft;
    const char* unsolved;  // what happens with nothing placed
};

const std::vector<Solution> kSolutions = {
    {1, "", "door", "2", "3", "0", nullptr},
    {2, "--gold 7,6", "door", "3", "3", "0", "death"},
    {3, "--column 5,4", "door", "4", "3", "0", "timeout"},
    {4, "--gold 10,4", "door", "5", "3", "2", "death"},
    {5, "--gold 4,7", "door", "6", "3", "2", "death"},
    {6, "--gold 3,5 --column 2,4", "goal", "0", "null", "2", "death"},
    // Level 5's second door leads on to chapter 2.
    {5, "--gold 4,7 --column 9,4", "door", "7", "3", "2", nullptr},
    {7, "--gold 5,2", "door", "8", "3", "2", "death"},
    {8, "--gold 9,1", "door", "9", "3", "2", "death"},
    {9, "--column 3,4", "door", "10", "3", "2", "timeout"},
    {10, "--gold 4,3", "door", "11", "3", "2", "timeout"},
    {11, "--gold 5,3", "door", "12", "3", "2", "death"},
    {12, "--gold 6,7", "door", "13", "3", "2", "timeout"},
    {13, "--gold 6,3 --gold 7,2", "door", "14", "3", "2", "timeout"},
    {13, "--column 5,5 --gold 5,7", "door", "15", "3", "3", nullptr},
    {14, "--gold 10,4 --gold 6,5 --gold 3,3", "goal", "1", "null", "2", "death"},
};

std::string levelArg(int level) {
    return "--level " + std::to_string(level);
}

}  // namespace

TEST_F(LevelSolutions, EachLevelIsWonByItsSolution) {
    std::vector<std::string> runs;
    for (const Solution& s : kSolutions) {
        runs.push_back(levelArg(s.level) + " " + s.placements + " --max-steps 3000");
    }
    const std::vector<std::string> results = playAll(runs);
    for (size_t i = 0; i < kSolutions.size(); ++i) {
        const Solution& s = kSolutions[i];
        const std::string& result = results[i];
        SCOPED_TRACE("level " + std::to_string(s.level) + " " + s.placements);
        EXPECT_EQ(field(result, "outcome"), s.outcome) << result;
        EXPECT_EQ(field(result, std::string(s.outcome) == "door" ? "next_level" : "treasure"), s.next)
            << result;
        EXPECT_EQ(field(result, "stars"), s.stars) << result;
        EXPECT_EQ(field(result, "gold_left"), s.goldLeft) << result;
        EXPECT_FALSE(anyRefused(result)) << "every placement is allowed: " << result;
    }
}

TEST_F(LevelSolutions, NoLevelButTheFirstWinsItself) {
    std::vector<const Solution*> cases;
    std::vector<std::string> runs;
    for (const Solution& s : kSolutions) {
        if (s.unsolved != nullptr) {
            cases.push_back(&s);
            runs.push_back(levelArg(s.level) + " --max-steps 3000");
        }
    }
    const std::vector<std::string> results = playAll(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(cases[i]->level));
        EXPECT_EQ(field(results[i], "outcome"), cases[i]->unsolved) << results[i];
    }
}

TEST_F(LevelSolutions, GoldSpentWithoutNeedCostsStars) {
    // Level 4 needs one piece of its three; more on the pirate's way are taken and lost.
    const char* const placements[] = {"--gold 10,4 --gold 10,5", "--gold 10,4 --gold 10,5 --gold 10,8"};
    const char* const stars[] = {"2", "1"};
    const std::vector<std::string> results =
        playAll({levelArg(4) + " " + placements[0], levelArg(4) + " " + placements[1]});
    for (size_t i = 0; i < results.size(); ++i) {
        SCOPED_TRACE(placements[i]);
        EXPECT_EQ(field(results[i], "outcome"), "door") << results[i];
        EXPECT_EQ(field(results[i], "stars"), stars[i]) << results[i];
    }
}

TEST_F(LevelSolutions, MeetingsWithEnemiesHoldInOtherScreenClassesAndAtDoubleSpeed) {
    // The enemy levels depend on who reaches a cell first; steps are whole cells in every class and at
    // both speeds, so the outcome must not change with either.
    std::vector<std::pair<const Solution*, std::string>> cases;
    for (const Solution& s : kSolutions) {
        if (s.level >= 5) {
            for (const char* variant : {"--cell 48 --fast", "--cell 80"}) {
                cases.emplace_back(&s, levelArg(s.level) + " " + s.placements + " " + variant);
            }
        }
    }
    std::vector<std::string> runs;
    for (const auto& c : cases) {
        runs.push_back(c.second);
    }
    const std::vector<std::string> results = playAll(runs);
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].second);
        EXPECT_EQ(field(results[i], "outcome"), cases[i].first->outcome) << results[i];
        EXPECT_EQ(field(results[i], "gold_left"), cases[i].first->goldLeft) << results[i];
    }
}
