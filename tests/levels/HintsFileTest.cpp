// The hints file the build wrote beside the levels: each level's intended solution, first unit
// first, and a minimal solution of the level as the solver finds it.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <tuple>
#include <vector>

#include "LevelConverter.h"

namespace {

// (x, y, column) as the solver lists units.
using Unit = std::tuple<int, int, bool>;

std::vector<std::vector<Unit>> hintsFile() {
    pugi::xml_document doc;
    const std::string path = std::string(QUELVARO_ASSETS) + "/Levels/Hints.xml";
    EXPECT_TRUE(doc.load_file(path.c_str())) << path;
    std::vector<std::vector<Unit>> levels;
    for (pugi::xml_node level = doc.child("Hints").child("Level"); level;
         level = level.next_sibling("Level")) {
        EXPECT_EQ(level.attribute("n").as_int(), static_cast<int>(levels.size()) + 1);
        std::vector<Unit> units;
        for (pugi::xml_node u = level.child("unit"); u; u = u.next_sibling("unit")) {
            units.emplace_back(u.attribute("x").as_int(), u.attribute("y").as_int(),
                               std::string(u.attribute("kind").as_string()) == "column");
        }
        levels.push_back(units);
    }
    return levels;
}

}  // namespace

TEST(HintsFile, HoldsEachLevelsIntendedSolutionInTheOrderItsSourceGives) {
    levels::LevelConverter converter;
    ASSERT_TRUE(converter.load(LEVEL_SOURCES));
    const std::vector<std::vector<Unit>> hints = hintsFile();
    ASSERT_EQ(hints.size(), converter.levels().size());
    for (std::size_t i = 0; i < hints.size(); ++i) {
        SCOPED_TRACE("level " + std::to_string(i + 1));
        std::vector<Unit> intended;
        for (const levels::PlacedUnit& u : converter.levels()[i].solutions.at(0).placement) {
            intended.emplace_back(u.x, u.y, !u.gold);
        }
        EXPECT_EQ(hints[i], intended);
    }
}

// That the hinted placement wins is SolutionTest's (it plays each source's solutions, which the test
// above finds in the file); here the solver says that nothing smaller reaches the same end.
TEST(HintsFile, EveryHintIsASmallestWayToItsEndAsTheSolverFindsThem) {
    levels::LevelConverter converter;
    ASSERT_TRUE(converter.load(LEVEL_SOURCES));
    const std::vector<std::vector<Unit>> hints = hintsFile();
    ASSERT_EQ(hints.size(), converter.levels().size());
    // The search class alone: the build's level check has played each intended solution at every
    // cell size and speed already. Every level has far fewer than 100 minimal solutions.
    const std::string cmd =
        std::string("'") + QUELVARO_SOLVE + "' --all --json --cells 32 --speeds fast --list 100";
    std::FILE* pipe = popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    const int status = pclose(pipe);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << cmd;

    std::size_t seen = 0;
    std::size_t from = 0;
    for (std::size_t end; (end = out.find('\n', from)) != std::string::npos; from = end + 1) {
        const nlohmann::json level = nlohmann::json::parse(out.substr(from, end - from));
        const int number = level.at("level").get<int>();
        SCOPED_TRACE("level " + std::to_string(number));
        ASSERT_TRUE(number >= 1 && number <= static_cast<int>(hints.size()));
        std::vector<Unit> hint = hints[static_cast<std::size_t>(number - 1)];
        const levels::IntendedSolution& intended =
            converter.levels()[static_cast<std::size_t>(number - 1)].solutions.at(0);
        ASSERT_TRUE(level.at("solvable").get<bool>());
        const nlohmann::json* reached = nullptr;
        for (const nlohmann::json& o : level.at("outcomes")) {
            const bool door = o.at("outcome") == "door";
            if (door == intended.door &&
                o.at(door ? "next_level" : "treasure").get<int>() == intended.target) {
                reached = &o;
            }
        }
        ASSERT_NE(reached, nullptr) << "the solver finds no way to the hinted solution's end";
        EXPECT_EQ(reached->at("placed").size(), hint.size()) << "a smaller placement reaches the same end";
        EXPECT_LT(level.at("count_min").get<int>(), 100);
        // A fork's other way may be shorter; a hint as short as the shortest is among the solver's list.
        if (hint.size() > level.at("min_units").get<std::size_t>()) {
            ++seen;
            continue;
        }
        std::sort(hint.begin(), hint.end());
        bool listed = false;
        for (const nlohmann::json& solution : level.at("list")) {
            std::vector<Unit> units;
            for (const nlohmann::json& u : solution) {
                units.emplace_back(u.at("cell").at(0).get<int>(), u.at("cell").at(1).get<int>(),
                                   u.at("kind").get<std::string>() == "column");
            }
            std::sort(units.begin(), units.end());
            listed = listed || units == hint;
        }
        EXPECT_TRUE(listed) << "the hinted placement is none of the solver's minimal solutions";
        ++seen;
    }
    EXPECT_EQ(seen, hints.size());
}
