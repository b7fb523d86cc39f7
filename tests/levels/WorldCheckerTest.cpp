// The levels as a world: positions, and where each door leads.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "LevelSourceParser.h"
#include "SourceText.h"
#include "WorldChecker.h"

namespace {

using levels::Diagnostic;
using levels::LevelSource;

LevelSource parsed(const SourceText& source, const std::string& file) {
    std::vector<Diagnostic> problems;
    LevelSource level;
    levels::LevelSourceParser(file, problems).parse(source.text(), level);
    EXPECT_TRUE(problems.empty()) << file << ": " << (problems.empty() ? "" : problems[0].text());
    return level;
}

// Three levels in a row, level 1 at (0, 0), each door leading right into the next, the last one a goal.
std::vector<SourceText> chain() {
    std::vector<SourceText> sources(3);
    sources[1].world(1, 0);
    sources[2].world(2, 0);
    sources[2].put(12, 4, 'G');
    sources[2].legend = {"G = goal 0"};
    return sources;
}

std::vector<Diagnostic> check(const std::vector<SourceText>& sources) {
    std::vector<LevelSource> levels;
    for (size_t i = 0; i < sources.size(); ++i) {
        levels.push_back(parsed(sources[i], "level" + std::to_string(i + 1) + ".txt"));
    }
    std::vector<Diagnostic> problems;
    levels::WorldChecker::check(levels, problems);
    return problems;
}

}  // namespace

TEST(WorldChecker, AcceptsAChainOfLevels) {
    const std::vector<Diagnostic> problems = check(chain());
    EXPECT_TRUE(problems.empty()) << problems[0].text();
}

TEST(WorldChecker, RefusesBrokenLinksNamingFileAndLine) {
    struct Case {
        const char* what;
        std::function<void(std::vector<SourceText>&)> change;
        const char* file;
        std::function<int(const std::vector<SourceText>&)> line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"two levels on one position",
         [](std::vector<SourceText>& s) {
             s[2].world(1, 0);
             s[1].put(12, 4, 'G').legend = {"G = goal 0"};
         },
         "level3.txt", [](const std::vector<SourceText>&) { return 4; },
         "world position (1, 0) is already taken by level2.txt"},
        {"a door into the void", [](std::vector<SourceText>& s) { s[1].legend = {"D = door exit up"}; },
         "level2.txt", [](const std::vector<SourceText>& s) { return s[1].rowLine(5); },
         "sends the pirate off the top to world position (1, 1), where there is no level"},
        {"a door back into the first level",
         [](std::vector<SourceText>& s) { s[1].legend = {"D = door exit left"}; }, "level2.txt",
         [](const std::vector<SourceText>& s) { return s[1].rowLine(5); },
         "to world position (0, 0), which is the first level's"},
        {"a start cell away from the entry edge",
         [](std::vector<SourceText>& s) { s[1].put(0, 4, '.').put(3, 0, 'S'); }, "level2.txt",
         [](const std::vector<SourceText>& s) { return s[1].rowLine(9); },
         "the start cell is not on the left edge, where the pirate walks in from level1.txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SourceText> sources = chain();
        c.change(sources);
        const std::vector<Diagnostic> problems = check(sources);
        ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems[0].text());
        EXPECT_EQ(problems[0].file, c.file);
        EXPECT_EQ(problems[0].line, c.line(sources));
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << problems[0].text();
    }
}

TEST(WorldChecker, RefusesMoreLevelsThanTheProgressFileHolds) {
    std::vector<SourceText> sources(levels::WorldChecker::kMaxLevels + 1);
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i].world(static_cast<int>(i), 0);
        sources[i].put(12, 4, 'G');
        sources[i].legend = {"G = goal 0"};
    }
    const std::vector<Diagnostic> problems = check(sources);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0].file, "level62.txt");
    EXPECT_NE(problems[0].message.find("the game keeps 61 levels"), std::string::npos);
}
