// quelvaro-solve: finds, level by level, the placements that solve it, by running them in the game.
#include "LevelReport.h"
#include "LevelSearch.h"
#include "SolveOptions.h"
#include "Solver.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {
// Random placements tried for the table's share.
const int kTableSamples = 1000;
}  // namespace

// Exits with 0 when every level searched is solvable, 1 when at least one is not, and 2 when the
// workers, the level number or the run fail; other outcomes of the parsing get their status from
// CommandLine::finish.
int main(int argc, char** argv) {
    SolveOptions o;
    const CommandLine::Outcome parsed =
        SolveOptions::parse(std::vector<std::string>(argv + 1, argv + argc), o);
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    std::string error;
    Solver::Settings settings;
    settings.classes = o.classes;
    settings.jobs = o.jobs;
    settings.base.resources = o.resources;
    settings.base.maxSteps = o.maxSteps;
    settings.base.stopAtLoop = true;
    Solver solver;
    if (!solver.start(settings, error)) {
        std::fprintf(stderr, "quelvaro-solve: %s\n", error.c_str());
        return 2;
    }
    // This can be checked only after start, because the level count comes from the workers'
    // greetings.
    if (!o.all && o.level > solver.levelCount()) {
        std::fprintf(stderr, "quelvaro-solve: level %d does not exist (the level file has %d)\n", o.level,
                     solver.levelCount());
        return 2;
    }

    LevelSearch::Settings search;
    search.maxUnits = o.maxUnits;
    search.exhaustive = o.exhaustive;
    search.listCount = o.list;
    search.samples = o.table ? kTableSamples : 0;
    std::vector<std::unique_ptr<LevelSearch>> owned;
    std::vector<LevelSearch*> searches;
    // Levels count from 1: with 12 in the file, `all` gives 1 to 12, while a single level 5 makes
    // both ends 5.
    const int first = o.all ? 1 : o.level;
    const int last = o.all ? solver.levelCount() : o.level;
    for (int level = first; level <= last; ++level) {
        owned.push_back(std::make_unique<LevelSearch>(level, search, solver.classCount(),
                                                      solver.searchClass(), std::vector<Plan>{}));
        // The plain pointer stays good as `owned` grows, since only the unique_ptr moves and not
        // the search.
        searches.push_back(owned.back().get());
    }

    bool allSolvable = true;
    if (o.table) {
        std::fputs(LevelReport::tableHeader().c_str(), stdout);
    }
    // Reports come in level order whichever search ends first, and each is flushed at once, so
    // those already printed remain if a later level fails.
    const bool ok = solver.run(
        searches,
        [&](LevelSearch& s) {
            const LevelReport report(s, o.list);
            allSolvable = allSolvable && report.solvable;
            // The table wins when both it and JSON are asked for.
            const std::string out = o.table  ? report.tableRow()
                                    : o.json ? report.json() + "\n"
                                             : report.text();
            std::fputs(out.c_str(), stdout);
            std::fflush(stdout);
        },
        error);
    if (!ok) {
        std::fprintf(stderr, "quelvaro-solve: %s\n", error.c_str());
        return 2;
    }
    return allSolvable ? 0 : 1;
}
