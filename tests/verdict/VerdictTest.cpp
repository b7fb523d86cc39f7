// The workshop's verdict against quelvaro-solve on the same level file, and the verdict program as the
// game runs it: requests that replace one another, sources that do not read.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "ToolRun.h"
#include "engine/ChildProcess.h"
#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelXmlWriter.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string fixture(const std::string& name) {
    return std::string(QUELVARO_FIXTURES) + "/workshop/" + name;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The source as the level file of a world of its own, in a folder quelvaro-solve reads first.
fs::path levelFileOf(const std::string& source, const std::string& name) {
    std::vector<levels::Diagnostic> problems;
    levels::LevelSource level;
    EXPECT_TRUE(levels::LevelSourceParser(source, problems).parse(readFile(source), level));
    const fs::path dir = fs::path(QUELVARO_BINARY_DIR) / "verdict_test" / name;
    fs::create_directories(dir / "Levels");
    pugi::xml_document doc;
    levels::LevelXmlWriter::writeLevels({level}, doc);
    doc.save_file((dir / "Levels/Levels.xml").c_str(), "\t");
    levels::LevelXmlWriter::writeProgress({level}, doc);
    doc.save_file((dir / "Levels/LevelsOptions.xml").c_str(), "\t");
    return dir;
}

std::string unitsText(const Json& units) {
    std::string out;
    for (const Json& u : units) {
        out += (out.empty() ? "" : ", ") + u["kind"].get<std::string>() + " " +
               std::to_string(u["cell"][0].get<int>()) + " " + std::to_string(u["cell"][1].get<int>());
    }
    return out;
}

}  // namespace

// Each fixture is judged by the verdict program and by quelvaro-solve on the level file made of it:
// every figure both give is the same, and each fixture shows what it is there for.
TEST(Verdict, EqualsTheSolversAnswerOnTheSameLevel) {
    struct Case {
        const char* file;
        bool solvable;
        bool goAloneWins;
        std::string shortcut;  // "" for none
        std::string unfair;    // the first unfair set, "" for none
        std::string reaches;   // where it wins, in words
    };
    const std::vector<Case> cases = {
        {"unsolvable.txt", false, false, "", "", ""},
        {"go-alone.txt", true, true, "", "", ""},
        {"shortcut.txt", true, false, "gold 3 7", "", ""},
        {"unfair.txt", true, false, "", "gold 1 2, column 6 5", "wins on every screen but cell 72, fast"},
    };
    std::string files;
    for (const Case& c : cases) {
        files += " '" + fixture(c.file) + "'";
    }
    const ToolRun verdicts = ToolRun::of(std::string("'") + QUELVARO_VERDICT + "' --jobs 2" + files);
    ASSERT_EQ(verdicts.status, 0) << verdicts.err;
    ASSERT_EQ(verdicts.lines.size(), cases.size()) << verdicts.err;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.file);
        const Json line = Json::parse(verdicts.lines[i]);
        EXPECT_EQ(line["file"], fixture(c.file));
        const Json& v = line["verdict"];

        const std::string resources = std::string("'") + levelFileOf(fixture(c.file), c.file).string() + "'";
        const ToolRun json = ToolRun::of(std::string("'") + QUELVARO_SOLVE + "' --resources " + resources +
                                         " --level 1 --json --jobs 2");
        const ToolRun table = ToolRun::of(std::string("'") + QUELVARO_SOLVE + "' --resources " + resources +
                                          " --level 1 --table --jobs 2");
        ASSERT_EQ(json.lines.size(), 1u) << json.err;
        ASSERT_EQ(table.lines.size(), 2u) << table.err;
        const Json solve = Json::parse(json.lines[0]);
        EXPECT_EQ(v["solvable"], solve["solvable"]);
        EXPECT_EQ(v["min_units"], solve["min_units"].is_null() ? Json(-1) : solve["min_units"]);
        EXPECT_EQ(v["count_min"], solve["count_min"]);
        EXPECT_EQ(v["max_stars"], solve["max_stars"].is_null() ? Json(-1) : solve["max_stars"]);
        EXPECT_EQ(v["fragile"], solve["fragile"]);
        EXPECT_EQ(v["go_alone"], solve["noplace"]);
        // The table's share of random placements that win, as it prints it.
        std::istringstream row(table.lines[1]);
        std::string level, open, units, min, minimal, random;
        row >> level >> open >> units >> min >> minimal >> random;
        char share[16];
        std::snprintf(share, sizeof share, "%.1f%%", v["random"].get<double>() * 100);
        EXPECT_EQ(share, random) << table.lines[1];
        // The smallest solution on show is one of the solver's.
        if (!solve["solvable"].get<bool>() || solve["min_units"] == 0) {
            EXPECT_TRUE(v["solution"].empty());
        } else {
            EXPECT_EQ(v["solution"].size(), solve["min_units"].get<std::size_t>());
        }

        EXPECT_EQ(v["solvable"].get<bool>(), c.solvable);
        EXPECT_EQ(v["go_alone_wins"].get<bool>(), c.goAloneWins);
        EXPECT_EQ(v["shortcut"].is_null() ? "" : unitsText(v["shortcut"]), c.shortcut);
        EXPECT_EQ(v["unfair"].empty() ? "" : unitsText(v["unfair"][0]["placed"]), c.unfair);
        EXPECT_EQ(v["unfair"].empty() ? "" : v["unfair"][0]["reaches"].get<std::string>(), c.reaches);
        // What the source intends, where it says so, works everywhere.
        if (v["intended"].get<bool>()) {
            EXPECT_TRUE(v["intended_works"].get<bool>()) << v["intended_problem"];
        }
    }
}

// As the game runs it: a request that comes while one is judged replaces it, a source that does not
// read is refused with its line, and the program ends when its input closes.
TEST(Verdict, ServesRequestsThatReplaceOneAnother) {
    engine::ChildProcess verdict;
    std::string error;
    ASSERT_TRUE(verdict.start({QUELVARO_VERDICT, "--serve", "--jobs", "1"}, error)) << error;
    std::vector<Json> answers;
    auto waitFor = [&](const std::function<bool(const Json&)>& wanted) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < until) {
            for (const std::string& line : verdict.readLines()) {
                answers.push_back(Json::parse(line));
                if (wanted(answers.back())) {
                    return true;
                }
            }
            if (!verdict.running()) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    };
    ASSERT_TRUE(waitFor([](const Json& a) { return a.contains("ready"); }));
    auto judge = [&](int id, const std::string& source) {
        verdict.send("judge " + std::to_string(id) + " " + std::to_string(source.size()) + "\n" + source);
    };
    const std::string shortcut = readFile(fixture("shortcut.txt"));
    const std::string unfair = readFile(fixture("unfair.txt"));
    // A shipped level with many units takes long enough to be caught at work.
    judge(1, readFile(std::string(LEVEL_SOURCES) + "/level05.txt"));
    ASSERT_TRUE(waitFor([](const Json& a) { return a.value("id", 0) == 1; }));
    ASSERT_TRUE(answers.back().contains("progress")) << answers.back().dump();
    judge(2, shortcut);
    ASSERT_TRUE(waitFor([](const Json& a) { return a.value("id", 0) == 2 && a.contains("verdict"); }));
    EXPECT_EQ(answers.back()["verdict"]["shortcut"].size(), 1u);
    for (const Json& a : answers) {
        EXPECT_FALSE(a.value("id", 0) == 1 && a.contains("verdict"))
            << "request 1 was replaced: " << a.dump();
    }
    judge(3, "title: Half a level\n");
    ASSERT_TRUE(waitFor([](const Json& a) { return a.value("id", 0) == 3; }));
    EXPECT_EQ(answers.back().value("refused", ""), "line 1: the header line 'gold: ...' is missing");
    judge(4, unfair);
    ASSERT_TRUE(waitFor([](const Json& a) { return a.value("id", 0) == 4 && a.contains("verdict"); }));
    EXPECT_EQ(answers.back()["verdict"]["unfair"].size(), 2u);
    verdict.finish(5000);
    EXPECT_FALSE(verdict.running());
}
