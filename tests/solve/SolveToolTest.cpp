// quelvaro-solve as a designer runs it: its answers against a search without pruning, against the
// simulator, and its refusals.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "SolveOptions.h"
#include "ToolRun.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

ToolRun run(const std::string& exe, const std::string& args) {
    return ToolRun::of("'" + exe + "' " + args);
}

// The fixture levels come first on the command line, so even a test passing empty arguments names
// its resources.
ToolRun solve(const std::string& args) {
    return run(QUELVARO_SOLVE, "--resources '" + std::string(QUELVARO_FIXTURES) + "/levels/solver' " + args);
}

using Json = nlohmann::ordered_json;

// A report line parsed (a line that does not parse gives null, which no answer equals).
Json parse(const std::string& line) {
    return Json::parse(line, nullptr, false);
}

// A report without what depends on how many sets were met and how long that took.
Json answers(const std::string& line) {
    Json j = parse(line);
    // Erasing by key throws on anything but an object, so a line that did not parse goes back as
    // it is.
    if (j.is_object()) {
        for (const char* key : {"fragile", "runs", "ms"}) {
            j.erase(key);
        }
    }
    return j;
}

// A whole number from a report line, or -1 when the line does not parse or the key is missing or
// not an integer.
long number(const std::string& line, const std::string& key) {
    const Json j = parse(line);
    return j.is_object() && j.contains(key) && j[key].is_number_integer() ? j[key].get<long>() : -1;
}

}  // namespace

TEST(SolveTool, FindsWhatRunningEverySetFinds) {
    // Every set within the counters against the pruned search: the same solutions of the fewest units
    // (all of them listed), the same stars and outcomes, with fewer runs.
    const ToolRun pruned = solve("--all --json --list 100");
    const ToolRun every = solve("--all --json --list 100 --exhaustive");
    ASSERT_EQ(pruned.lines.size(), 9u) << pruned.err;
    ASSERT_EQ(every.lines.size(), 9u) << every.err;
    EXPECT_EQ(pruned.status, 1) << "fixture level 4 has no solution";
    long prunedRuns = 0;
    long everyRuns = 0;
    int solvable = 0;
    for (std::size_t i = 0; i < pruned.lines.size(); ++i) {
        EXPECT_EQ(answers(pruned.lines[i]), answers(every.lines[i]));
        prunedRuns += number(pruned.lines[i], "runs");
        everyRuns += number(every.lines[i], "runs");
        solvable += parse(pruned.lines[i]).value("solvable", false) ? 1 : 0;
    }
    EXPECT_EQ(solvable, 8);
    EXPECT_LT(prunedRuns, everyRuns * 3 / 4);
}

TEST(SolveTool, TheAnswersDoNotDependOnTheWorkers) {
    const ToolRun one = solve("--all --json --list 5 --max-units 2 --jobs 1 --cells 32,80");
    const ToolRun three = solve("--all --json --list 5 --max-units 2 --jobs 3 --cells 32,80");
    ASSERT_EQ(one.lines.size(), 9u) << one.err;
    ASSERT_EQ(three.lines.size(), one.lines.size()) << three.err;
    for (std::size_t i = 0; i < one.lines.size(); ++i) {
        EXPECT_EQ(number(one.lines[i], "runs"), number(three.lines[i], "runs"));
        EXPECT_EQ(answers(one.lines[i]), answers(three.lines[i]));
    }
}

// Regression: a worker's first probe of a level started from the walked-in level, where an enemy
// keeps the cell it chose while walking in (level 46), and every later one from a reset, where he
// chooses at GO: the runs counted depended on which worker got which plan first.
TEST(SolveTool, TheRunsCountedOnTheShippedLevelsDoNotDependOnTheWorkers) {
    const char* args = "--all --json --max-units 2 --cells 32,80 --jobs ";
    const ToolRun one = run(QUELVARO_SOLVE, std::string(args) + "1");
    const ToolRun four = run(QUELVARO_SOLVE, std::string(args) + "4");
    ASSERT_GT(one.lines.size(), 40u) << one.err;
    ASSERT_EQ(four.lines.size(), one.lines.size()) << four.err;
    for (std::size_t i = 0; i < one.lines.size(); ++i) {
        EXPECT_EQ(number(one.lines[i], "runs"), number(four.lines[i], "runs")) << one.lines[i];
        EXPECT_EQ(answers(one.lines[i]), answers(four.lines[i]));
    }
}

namespace {

// The units of a report's plan as quelvaro-sim options, all of them or all but the one at `without`.
std::string simArgs(const Json& plan, std::size_t without = SIZE_MAX) {
    std::string args;
    for (std::size_t i = 0; i < plan.size(); ++i) {
        if (i != without) {
            const Json& cell = plan[i].at("cell");
            args += " --" + plan[i].at("kind").get<std::string>() + " " +
                    std::to_string(cell.at(0).get<int>()) + "," + std::to_string(cell.at(1).get<int>());
        }
    }
    return args;
}

// The result line of quelvaro-sim on a fixture level.
Json simulate(int level, const std::string& args) {
    const ToolRun sim = run(QUELVARO_SIM, "--resources '" + std::string(QUELVARO_FIXTURES) +
                                              "/levels/solver' --level " + std::to_string(level) + args);
    return sim.status == 0 && !sim.lines.empty() ? parse(sim.lines.back()) : Json();
}

}  // namespace

TEST(SolveTool, ItsBestSolutionPlaysThroughTheDoorInTheSimulator) {
    const ToolRun r = solve("--level 1 --json");
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(r.lines.size(), 1u);
    const std::string& line = r.lines[0];
    const Json report = parse(line);
    ASSERT_TRUE(report.is_object()) << line;
    EXPECT_EQ(report.value("level", 0), 1) << line;
    EXPECT_EQ(report.value("solvable", false), true) << line;
    EXPECT_EQ(report.value("min_units", 0), 2) << line;
    const std::string args = simArgs(report.at("best"));
    ASSERT_FALSE(args.empty()) << line;
    const Json result = simulate(1, args);
    ASSERT_TRUE(result.is_object()) << args;
    EXPECT_EQ(result.value("outcome", ""), "door") << result.dump();
    EXPECT_EQ(result.at("stars"), report.at("max_stars")) << result.dump();
}

TEST(SolveTool, ItsGoldHungryWayNeedsEveryUnitInTheSimulator) {
    // Fixture level 9 has two ways up to its door: a column (three stars) and a gold (two). Levels 2
    // and 4 are scored too, level 2 with no way that needs more gold than its best and level 4 with no
    // way at all; the others are unscored.
    const ToolRun r = solve("--all --json");
    ASSERT_EQ(r.lines.size(), 9u) << r.err;
    const Json least[] = {nullptr, 3, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 2};
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const Json report = parse(r.lines[i]);
        SCOPED_TRACE(r.lines[i]);
        ASSERT_TRUE(report.is_object());
        EXPECT_EQ(report.at("least_stars"), least[i]);
        if (least[i].is_null()) {
            EXPECT_TRUE(report.at("hungriest").is_null());
            continue;
        }
        const int level = static_cast<int>(i) + 1;
        const Json& plan = report.at("hungriest");
        const Json whole = simulate(level, simArgs(plan));
        ASSERT_TRUE(whole.is_object());
        EXPECT_EQ(whole.value("outcome", ""), "door") << whole.dump();
        EXPECT_EQ(whole.at("stars"), least[i]) << whole.dump();
        for (std::size_t drop = 0; drop < plan.size(); ++drop) {
            const Json part = simulate(level, simArgs(plan, drop));
            EXPECT_NE(part.value("outcome", ""), "door") << "without unit " << drop << ": " << part.dump();
        }
    }
}

TEST(SolveTool, TheTableHasARowPerLevel) {
    const ToolRun r = solve("--all --table --cells 32 --speeds normal");
    ASSERT_EQ(r.lines.size(), 10u) << r.err;
    EXPECT_EQ(r.lines[0], "level  open  units  min  minimal  random  stars     tries  least");
    // Level 5 is won by GO alone, so nearly every random placement wins it too; level 4 never.
    EXPECT_NE(r.lines[5].find("    5    19      2    0        1"), std::string::npos) << r.lines[5];
    EXPECT_NE(r.lines[4].find("  -        0    0.0%      -"), std::string::npos) << r.lines[4];
}

TEST(SolveTool, BadInputGetsOneMessageAndStatusTwo) {
    const std::string aFile = std::string(QUELVARO_FIXTURES) + "/levels/solver/Levels/Levels.xml";
    for (const std::string& args : std::vector<std::string>{
             "--level 1 --bogus", "--level 10", "--level 0", "--level x", "", "--all --level 2",
             "--all --cells 33", "--all --cells 32,32", "--all --speeds slow", "--all --jobs 0",
             "--all --jobs 257", "--all --max-units -1", "--all --list", "--level +1", "--level ' 1'",
             "--all --resources /nonexistent", "--all --resources " + aFile}) {
        const ToolRun r = solve(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_TRUE(r.lines.empty()) << args;
        EXPECT_EQ(r.err.rfind("quelvaro-solve: ", 0), 0u) << args << ": " << r.err;
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    }
}

// Each worker holds a game world of its own (about 10 MB): --jobs goes up to 256, and never past
// what the free memory holds beside the other classes' workers.
TEST(SolveOptions, WorkersAreBoundedByTheMemoryTheMachineHas) {
    const long worker = SolveOptions::kWorkerKiB;
    const long other = SolveOptions::kOtherWorkerKiB;
    const struct {
        long available;
        int others;
        int limit;
    } cases[] = {
        {-1, 9, 256},  // unknown: only the count bounds it
        {0, 9, 1},     // one worker always runs
        {5 * worker, 0, 5},
        {5 * worker + worker - 1, 0, 5},
        {9 * other + 3 * worker, 9, 3},  // the default classes: nine more workers
        {9 * other + 3 * worker - 1, 9, 2},
        {1000 * worker, 9, 256},
        {4 * other, 9, 1},  // less than the other classes need: still one
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SolveOptions::workerLimit(c.available, c.others), c.limit)
            << c.available << " " << c.others;
    }

    SolveOptions o;
    const long before = SolveOptions::availableMemoryKiB();
    ASSERT_EQ(SolveOptions::parse({"--all", "--jobs", "256"}, o).kind, CommandLine::Outcome::Run);
    const long after = SolveOptions::availableMemoryKiB();
    EXPECT_GE(o.jobs, 1);
    EXPECT_LE(o.jobs, SolveOptions::workerLimit(std::max(before, after), 9)) << "this machine's memory";
    ASSERT_EQ(SolveOptions::parse({"--all", "--jobs=1", "--cells", "32", "--speeds", "fast"}, o).kind,
              CommandLine::Outcome::Run);
    EXPECT_EQ(o.jobs, 1);
    EXPECT_EQ(o.classes.size(), 1u);
}
