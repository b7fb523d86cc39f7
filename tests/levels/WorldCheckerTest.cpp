// The levels as a world: positions, where each door leads, the chapters and their treasures, and
// whether every level can be reached.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SourceText.h"
#include "levelsource/LevelSourceParser.h"
#include "levelsource/WorldChecker.h"

namespace {

using levels::Diagnostic;
using levels::LevelSource;

// A parse problem only marks the test as failed; the level is still returned, so the caller goes
// on with whatever was read. The file name given here is the one the world checker's diagnostics
// are later compared with.
LevelSource parsed(const SourceText& source, const std::string& file) {
    std::vector<Diagnostic> problems;
    LevelSource level;
    levels::LevelSourceParser(file, problems).parse(source.text(), level);
    EXPECT_TRUE(problems.empty()) << file << ": " << (problems.empty() ? "" : problems[0].text());
    return level;
}

// Three levels in a row, level 1 at (0, 0), each door leading right into the next, the last one a goal.
std::vector<SourceText> chain() {
    // Level 1 keeps the default source, whose position is (0, 0). The other two move one and two
    // steps right, so the default door on the right edge of each level leads into the next.
    std::vector<SourceText> sources(3);
    sources[1].world(1, 0);
    sources[2].world(2, 0);
    // The goal takes the cell of the default door, and the whole legend is replaced with it, so no
    // entry for D is left behind.
    sources[2].put(12, 4, 'G');
    sources[2].legend = {"G = goal 0"};
    return sources;
}

// Two chapters: level 2 branches, right into the cup's goal level 3 and up into level 4, the first
// and only level of chapter 2, which ends in the chest's goal.
std::vector<SourceText> twoChapters() {
    std::vector<SourceText> sources = chain();
    // The door stands on the top row, y 9, because it leads up: from world position (1, 0) to (1,
    // 1). The legend is added to here, since the door on the right stays in use.
    sources[1].put(6, 9, 'U').legend.push_back("U = door exit up");
    sources.emplace_back();
    // The reference is taken after emplace_back, which may move the elements and would leave an
    // earlier reference dangling.
    SourceText& second = sources[3];
    // A door at (6, 9) leads in at the same column on the bottom row of the level above, so the
    // start cell moves from (0, 4) to (6, 0).
    second.world(1, 1).put(0, 4, '.').put(6, 0, 'S').put(12, 4, 'G');
    second.legend = {"G = goal shest"};
    second.header.push_back("chapter: 2");
    return sources;
}

// The index in the vector decides the level number: sources[0] becomes level1.txt. Parse problems
// stay inside parsed(), so the returned list holds the world checker's findings alone and a case
// can compare its exact length.
std::vector<Diagnostic> check(const std::vector<SourceText>& sources) {
    std::vector<LevelSource> levels;
    for (size_t i = 0; i < sources.size(); ++i) {
        levels.push_back(parsed(sources[i], "level" + std::to_string(i + 1) + ".txt"));
    }
    std::vector<Diagnostic> problems;
    levels::WorldChecker::check(levels, problems);
    return problems;
}

std::string joined(const std::vector<Diagnostic>& problems) {
    std::string out;
    for (const Diagnostic& d : problems) {
        out += d.text() + "\n";
    }
    return out;
}

// One broken world: a valid one is built, a change spoils it, and a single diagnostic must then
// match the file, the line and the message.
struct Case {
    const char* what;
    std::function<std::vector<SourceText>()> world;
    std::function<void(std::vector<SourceText>&)> change;
    const char* file;
    // A function instead of a number, because it is called on the changed sources: a header line
    // added by the change pushes the map rows down.
    std::function<int(const std::vector<SourceText>&)> line;
    // A part of the expected message is enough; it is searched for, not compared whole.
    const char* message;
    // Some faults bring others with them (a level that holds a second goal ends the journey before the
    // levels after it); the case names the one it is about.
    size_t problems = 1;
};

// The level is an index from 0, and y counts from the bottom while rowLine counts from the top.
// With ten rows, y 9 is row 0 and y 4 is row 5.
std::function<int(const std::vector<SourceText>&)> rowOf(size_t level, int y) {
    return [level, y](const std::vector<SourceText>& s) { return s[level].rowLine(9 - y); };
}

// For header lines, whose place is the same in each source that has them, so the sources are
// ignored.
std::function<int(const std::vector<SourceText>&)> lineOf(int line) {
    return [line](const std::vector<SourceText>&) { return line; };
}

}  // namespace

TEST(WorldChecker, AcceptsAChainAndABranchingWorld) {
    for (const auto& world : {chain(), twoChapters()}) {
        const std::vector<Diagnostic> problems = check(world);
        EXPECT_TRUE(problems.empty()) << joined(problems);
    }
    const std::vector<SourceText> sources = twoChapters();
    std::vector<LevelSource> levels;
    for (size_t i = 0; i < sources.size(); ++i) {
        levels.push_back(parsed(sources[i], "level.txt"));
    }
    EXPECT_EQ(levels::WorldChecker::chapters(levels), (std::vector<int>{1, 1, 1, 2}));
}

TEST(WorldChecker, RefusesBrokenWorldsNamingFileAndLine) {
    // Line 4 is the header line "world:", line 6 the "chapter:" line a case adds.
    const std::vector<Case> cases = {
        {"two levels on one position (the second, never found, is never reached either)", chain,
         [](std::vector<SourceText>& s) {
             // The new level has a chapter and a goal of its own, which keeps the chapter rules
             // out of the result.
             s.emplace_back();
             s[3].world(1, 0).put(12, 4, 'G').legend = {"G = goal shest"};
             s[3].header.push_back("chapter: 2");
         },
         "level4.txt", lineOf(4), "world position (1, 0) is already taken by level2.txt", 2},
        {"a door into nothing (and the level beyond it left unreached)", chain,
         [](std::vector<SourceText>& s) {
             s[1].put(12, 4, '.').put(6, 9, 'D').legend = {"D = door exit up"};
         },
         "level2.txt", rowOf(1, 9),
         "sends the pirate off the top to world position (1, 1), where there is no level", 2},
        {"a door back into the first level", chain,
         [](std::vector<SourceText>& s) {
             // The door stands at (0, 3) because the start cell already holds (0, 4). Level 3
             // loses its only way in.
             s[1].put(12, 4, '.').put(0, 3, 'D').legend = {"D = door exit left"};
         },
         "level2.txt", rowOf(1, 3), "to world position (0, 0), which is the first level's", 2},
        {"a door inside the map", chain,
         [](std::vector<SourceText>& s) { s[0].put(12, 4, '.').put(6, 4, 'D'); }, "level1.txt", rowOf(0, 4),
         "the door at (6, 4) leads off the right side but does not stand on the right edge"},
        {"a start cell away from the door's row", chain,
         [](std::vector<SourceText>& s) { s[1].put(0, 4, '.').put(0, 3, 'S'); }, "level2.txt", rowOf(1, 3),
         "the start cell is at (0, 3), but the door of level1.txt at (12, 4) leads in at (0, 4)"},
        {"a start cell on another edge", chain,
         [](std::vector<SourceText>& s) { s[1].put(0, 4, '.').put(3, 0, 'S'); }, "level2.txt", rowOf(1, 0),
         "but the door of level1.txt at (12, 4) leads in at (0, 4)"},
        {"a level unreachable from level 1", twoChapters,
         [](std::vector<SourceText>& s) { s[1].put(6, 9, '.').legend = {"D = door exit right"}; },
         "level4.txt", lineOf(4), "no door leads here from level 1"},
        {"a chapter's way on through its goal", twoChapters,
         [](std::vector<SourceText>& s) {
             // Level 4 moves to (2, 1), above goal level 3, whose new door is then the only way to
             // it. The door is in column 6, so it still meets the start cell at (6, 0).
             s[1].put(6, 9, '.').legend = {"D = door exit right"};
             s[2].put(6, 9, 'U').legend.push_back("U = door exit up");
             s[3].world(2, 1);
         },
         "level4.txt", lineOf(4), "reached from level 1 only through a goal level"},
        {"a treasure missing", twoChapters,
         [](std::vector<SourceText>& s) { s[2].put(12, 4, 'D').legend = {"D = door exit right"}; },
         "level3.txt", lineOf(4), "chapter 1 ends here without a goal: treasure 0 (cup) is missing", 2},
        {"a treasure twice", twoChapters,
         [](std::vector<SourceText>& s) { s[1].put(9, 9, 'G').legend.push_back("G = goal cup"); },
         "level3.txt", rowOf(2, 4), "treasure 0 (cup) is already the goal of level2.txt", 3},
        {"a goal of another chapter's treasure", twoChapters,
         [](std::vector<SourceText>& s) { s[3].legend = {"G = goal diamond"}; }, "level4.txt", rowOf(3, 4),
         "holds treasure 2 (diamond), but the level is in chapter 2, whose treasure is 1 (shest)"},
        {"chapters out of order", twoChapters,
         [](std::vector<SourceText>& s) {
             // File names follow the order in the vector, so the cup's level becomes level4.txt.
             // Both keep their world positions, and the doors lead where they did.
             std::swap(s[2], s[3]);
             s[3].header.push_back("chapter: 1");
         },
         "level4.txt", lineOf(6), "chapter 1 comes after chapter 2; the chapters follow one another"},
        {"a chapter that goes on after its goal", chain,
         [](std::vector<SourceText>& s) {
             // Level 1 branches: right into the cup's goal level 2, up into level 3, which is still
             // in chapter 1 and leads on into chapter 2.
             s[0].put(6, 9, 'U').legend.push_back("U = door exit up");
             s[1].put(12, 4, 'G').legend = {"G = goal cup"};
             // Level 3 is entered from below through the door at (6, 9), hence the start cell at
             // (6, 0). Its own door leads right from (0, 1) to (1, 1), where the added level is
             // entered at its default start cell.
             s[2].world(0, 1).put(0, 4, '.').put(6, 0, 'S').put(12, 4, 'D').legend = {"D = door exit right"};
             s.emplace_back();
             s[3].world(1, 1).put(12, 4, 'G').legend = {"G = goal shest"};
             s[3].header.push_back("chapter: 2");
         },
         "level2.txt", lineOf(4), "holds the goal of chapter 1, but the chapter goes on in level3.txt"},
        {"a chapter number skipped", twoChapters,
         [](std::vector<SourceText>& s) { s[3].header.back() = "chapter: 3"; }, "level4.txt", lineOf(6),
         "chapter 3 follows chapter 1; no chapter may be left out", 3},
        {"a door into an earlier chapter", twoChapters,
         [](std::vector<SourceText>& s) { s[3].put(5, 0, 'D').legend.push_back("D = door exit down"); },
         "level4.txt", rowOf(3, 0), "into chapter 1 (level2.txt); a door leads on within its chapter", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<SourceText> sources = c.world();
        c.change(sources);
        const std::vector<Diagnostic> problems = check(sources);
        // A wrong count ends the whole test, so the cases after it do not run.
        ASSERT_EQ(problems.size(), c.problems) << joined(problems);
        bool named = false;
        for (const Diagnostic& d : problems) {
            // File, line and message must all match in the same diagnostic, whatever its place in
            // the list.
            named = named || (d.file == c.file && d.line == c.line(sources) &&
                              d.message.find(c.message) != std::string::npos);
        }
        EXPECT_TRUE(named) << "expected " << c.file << ":" << c.line(sources) << ": " << c.message << "\n"
                           << joined(problems);
    }
}

TEST(WorldChecker, RefusesMoreLevelsThanTheProgressFileHolds) {
    std::vector<SourceText> sources(levels::WorldChecker::kMaxLevels + 1);
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i].world(static_cast<int>(i), 0);
    }
    sources.back().put(12, 4, 'G').legend = {"G = goal 0"};
    const std::vector<Diagnostic> problems = check(sources);
    // Only the complaint about the 62nd level is looked for, so other problems may accompany it.
    bool named = false;
    for (const Diagnostic& d : problems) {
        named = named ||
                (d.file == "level62.txt" && d.message.find("the game keeps 61 levels") != std::string::npos);
    }
    EXPECT_TRUE(named) << joined(problems);
}

TEST(WorldChecker, AWholeWorldHoldsEveryTreasure) {
    // 61 levels in a row, all of chapter 1: the other seven treasures have no chapter.
    std::vector<SourceText> sources(levels::WorldChecker::kMaxLevels);
    for (size_t i = 0; i < sources.size(); ++i) {
        sources[i].world(static_cast<int>(i), 0);
    }
    sources.back().put(12, 4, 'G').legend = {"G = goal 0"};
    const std::vector<Diagnostic> problems = check(sources);
    // The count is asserted first because problems[0] is read next. The same shape with three
    // levels, chain(), passes with a single chapter; at 61 levels it is refused, and the last
    // level is named.
    ASSERT_EQ(problems.size(), 1u) << joined(problems);
    EXPECT_EQ(problems[0].file, "level61.txt");
    EXPECT_NE(problems[0].message.find("holds only 1 chapters"), std::string::npos) << joined(problems);
}
