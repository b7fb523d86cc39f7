#include "SolutionCheck.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "LevelSearch.h"
#include "Solver.h"
#include "levelsource/LevelSourceParser.h"

namespace levels {

namespace {

namespace fs = std::filesystem;
using Fresh = LevelSearch::FreshResult;

// Used both to replay a stated placement and to count its gold, so the two cannot disagree. The
// last argument of code() is true for a unit that is not gold.
Plan planOf(const IntendedSolution& s) {
    std::vector<std::uint16_t> codes;
    for (const PlacedUnit& u : s.placement) {
        codes.push_back(Plan::code(u.x, u.y, !u.gold));
    }
    return Plan(std::move(codes));
}

// An id outside the list of names is printed as a bare number instead of indexing past the end.
std::string treasureName(int id) {
    const std::vector<std::string>& names = LevelSourceParser::treasureNames();
    return id >= 0 && id < static_cast<int>(names.size())
               ? names[static_cast<std::size_t>(id)] + " (" + std::to_string(id) + ")"
               : std::to_string(id);
}

// Worded like ending(), so that a message can set what was wanted beside what was reached.
std::string intended(const IntendedSolution& s) {
    return s.door ? "the door into level " + std::to_string(s.target)
                  : "the goal with the " + treasureName(s.target);
}

// What a run came to, in words. `nextLevel` is known only where the run walked on through the door.
std::string ending(const Fresh& f) {
    switch (f.outcome) {
        case Simulator::kDoor:
            // Above 0 is a level number and 0 a door that leads to no level. Below 0 the target is
            // not known, and the door is named by its cell instead.
            if (f.nextLevel > 0) {
                return "the door into level " + std::to_string(f.nextLevel);
            }
            return f.nextLevel == 0
                       ? "a door into no level"
                       : "the door at (" + std::to_string(f.doorX) + ", " + std::to_string(f.doorY) + ")";
        case Simulator::kGoal:
            return "the goal with the " + treasureName(f.treasure);
        case Simulator::kDeath:
            return "the pirate's death";
        case Simulator::kTimeout:
            return "no end (the pirates go round for ever)";
        case Simulator::kBeginDeath:
            return "a death on the walk in";
        case Simulator::kBeginTimeout:
            return "a walk in that never ends";
    }
    return "nothing";
}

// "at every cell size and speed", or the classes named.
std::string where(const std::vector<std::string>& classes, std::size_t of) {
    // Comparing counts is enough because callers add each class at most once.
    if (classes.size() == of) {
        return "at every cell size and speed";
    }
    std::string out = "at ";
    for (std::size_t i = 0; i < classes.size(); ++i) {
        // The last name is joined with "and", the ones before it with semicolons: "at a; b and c".
        out += (i == 0 ? "" : i + 1 == classes.size() ? " and " : "; ") + classes[i];
    }
    return out;
}

std::size_t fewestUnits(const LevelSource& level) {
    std::size_t fewest = level.solutions.front().placement.size();
    for (const IntendedSolution& want : level.solutions) {
        fewest = std::min(fewest, want.placement.size());
    }
    return fewest;
}

// Pirates cross a cell in the same number of ticks at every cell size, and every distance they are
// judged by is a share of the cell, so a run without arrows is the same run everywhere; at double
// speed every pirate still starts and ends his steps together with the others, and the meetings fall
// in the same steps. Arrows fly a whole number of pixels a tick, a share of the cell that differs from
// one class to the next, and they start and stop between steps: only a level with totems can play
// differently on another screen.
bool shootsArrows(const LevelSource& level) {
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [](const LevelObject& o) { return o.kind == ObjectKind::Totem; });
}

class LevelJudge {
  public:
    LevelJudge(const LevelSource& source, bool first, const Solver& solver, std::vector<Diagnostic>& problems)
        : src(source),
          firstLevel(first),
          classes(solver.classes()),
          searchAt(static_cast<std::size_t>(solver.searchClass())),
          out(problems) {}

    // A placement no larger than the intended one that wins at some cell sizes or speeds and not at
    // others: a player would find it work on one screen and fail on the next. Each search it is given
    // (one for each class the level is searched at) names the sets that won at its class.
    void judgeFairness(const LevelSearch& s) {
        const std::size_t fewest = fewestUnits(src);
        for (const LevelSearch::Solution& found : s.solutions()) {
            if (unfairShown || found.robust || found.plan.empty() || found.plan.size() > fewest) {
                continue;
            }
            unfairShown = true;
            // The classes grouped by what the placement came to there.
            std::vector<std::pair<std::string, std::vector<std::string>>> groups;
            for (std::size_t c = 0; c < classes.size() && c < found.ends.size(); ++c) {
                Fresh reached;
                reached.outcome = found.ends[c].outcome;
                reached.treasure = found.ends[c].treasure;
                reached.doorX = found.ends[c].doorX;
                reached.doorY = found.ends[c].doorY;
                const std::string end = ending(reached);
                auto group =
                    std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == end; });
                if (group == groups.end()) {
                    groups.push_back({end, {}});
                    group = groups.end() - 1;
                }
                group->second.push_back(classes[c].name());
            }
            std::string what;
            for (const auto& [end, at] : groups) {
                what += (what.empty() ? "" : " but ") + end + " (" + where(at, classes.size()) + ")";
            }
            const std::size_t units = found.plan.size();
            fail(src.solutions.front().line, "not the same on every screen: " + found.plan.text() + " (" +
                                                 std::to_string(units) + (units == 1 ? " unit" : " units") +
                                                 ", no more than the level's fewest) reaches " + what);
        }
    }

    // The first round: the walk in, GO alone, the intended solutions and shortcuts. True when the
    // three stars of a scored level still need a search of their own.
    bool judge(const LevelSearch& s) {
        const int startLine = src.start() != nullptr ? src.start()->line : 1;
        std::vector<std::string> walkIn;
        std::string walkInEnd;
        for (std::size_t c = 0; c < classes.size(); ++c) {
            // Result 0 has nothing placed, so whatever ends before the wait phase is due to the
            // level itself and not to a placement.
            const Fresh& f = s.freshResult(0, static_cast<int>(c));
            if (f.beforeWait) {
                walkInEnd = f.outcome == Simulator::kBeginTimeout ? "never ends"
                            : f.outcome == Simulator::kDoor       ? "ends in a door"
                            : f.outcome == Simulator::kGoal       ? "ends in a goal"
                                                                  : "ends in a death";
                walkIn.push_back(classes[c].name());
            }
        }
        if (!walkIn.empty()) {
            fail(startLine,
                 "the walk in from the start cell " + walkInEnd + " (" + where(walkIn, classes.size()) +
                     "); it must end in the wait phase, the entrance column raised behind the pirate");
            // A level that fails to reach the wait phase gets this one message; its solutions and
            // stars are not judged.
            return false;
        }
        // front() needs at least one solution. check() sees to that by returning early if any
        // level has none.
        const int solutionLine = src.solutions.front().line;
        if (!firstLevel) {
            std::vector<std::string> alone;
            const Fresh* reached = nullptr;
            for (std::size_t c = 0; c < classes.size(); ++c) {
                const Fresh& f = s.freshResult(0, static_cast<int>(c));
                if (f.outcome == Simulator::kDoor || f.outcome == Simulator::kGoal) {
                    alone.push_back(classes[c].name());
                    // Keeps the first class that got through; its ending stands for all the
                    // classes listed in the message.
                    reached = reached != nullptr ? reached : &f;
                }
            }
            if (reached != nullptr) {
                fail(solutionLine, "GO alone, with nothing placed, reaches " + ending(*reached) + " (" +
                                       where(alone, classes.size()) +
                                       "); only level 1 may be solved without a placement");
            }
        }

        bool starsShown = false;
        bool anyDoor = false;
        for (std::size_t i = 0; i < src.solutions.size(); ++i) {
            const IntendedSolution& want = src.solutions[i];
            anyDoor = anyDoor || want.door;
            // Called for each solution, even once the stars are shown, because it also reports the
            // placements that fail.
            const bool works = intendedWorks(s, i + 1, want);
            const int gold = planOf(want).gold();
            // A scored level gives 2 gold more than numChest. With a numChest of 3 there are 5 in
            // hand, and a working placement of 3 or fewer through a door leaves at least 2, so no
            // search is needed.
            starsShown = starsShown || (works && want.door && gold <= src.numChest);
        }
        shortcuts(s);
        // A level whose stated solutions all end at a goal is not asked for stars.
        return src.scored && anyDoor && !starsShown;
    }

    // The second round: a search among the sets that leave two gold in hand.
    void judgeStars(const LevelSearch& s) {
        // The search was capped at numChest gold, so a single robust way through a door settles
        // it. One that is not robust does not count.
        for (const LevelSearch::Solution& found : s.solutions()) {
            if (found.robust && found.primary.outcome == Simulator::kDoor) {
                return;
            }
        }
        fail(src.solutions.front().line, "three stars cannot be earned: no way through a door places " +
                                             std::to_string(src.numChest) +
                                             " gold or fewer (the level's 'gold'), so the 2 more of a scored "
                                             "level are never all left in hand");
    }

  private:
    void fail(int line, const std::string& message) { out.push_back({src.file, line, message}); }

    // True only if the placement reaches its stated end in every class. The index counts from 1
    // here, as result 0 is the empty placement. Class 0 serves as the reference for doors, since
    // its run is the one that knows which level lies behind the door.
    bool intendedWorks(const LevelSearch& s, std::size_t index, const IntendedSolution& want) {
        const Fresh& first = s.freshResult(index, 0);
        if (!first.allPlaced) {
            fail(want.line, "a unit of this placement cannot be placed in the game");
            return false;
        }
        std::vector<std::string> failing;
        std::string got;
        for (std::size_t c = 0; c < classes.size(); ++c) {
            const Fresh& f = s.freshResult(index, static_cast<int>(c));
            bool ok = false;
            if (want.door) {
                // Elsewhere the run stops at the door: it must be the door the first class walked through.
                ok = f.outcome == Simulator::kDoor &&
                     (c == 0 ? f.nextLevel == want.target
                             : first.outcome == Simulator::kDoor && first.nextLevel == want.target &&
                                   f.doorX == first.doorX && f.doorY == first.doorY);
            } else {
                // A treasure is known by its id in each class, so goals need no reference run.
                ok = f.outcome == Simulator::kGoal && f.treasure == want.target;
            }
            if (!ok) {
                failing.push_back(classes[c].name());
                // Keeps the ending of the first class that failed, for the message.
                if (got.empty()) {
                    got = ending(f);
                }
            }
        }
        // For a door, a wrong result in class 0 fails all the other classes too, so it is reported
        // here as a wrong end and not as a matter of cell size or speed.
        if (failing.size() == classes.size()) {
            fail(want.line, "this placement reaches " + got + ", not " + intended(want));
        } else if (!failing.empty()) {
            fail(want.line, "this placement reaches " + intended(want) +
                                " only at some cell sizes and speeds: " + where(failing, classes.size()) +
                                " it reaches " + got);
        }
        return failing.empty();
    }

    // A solution with fewer units than the intended one: the level would teach that instead.
    void shortcuts(const LevelSearch& s) {
        const std::size_t fewest = fewestUnits(src);
        for (const LevelSearch::Solution& found : s.solutions()) {
            const std::size_t units = found.plan.size();
            // GO alone has been judged above.
            if (units == 0) {
                continue;
            }
            for (std::size_t i = 0; i < src.solutions.size(); ++i) {
                const IntendedSolution& want = src.solutions[i];
                const Fresh& first = s.freshResult(i + 1, 0);
                const bool sameEnd =
                    want.door
                        ? found.primary.outcome == Simulator::kDoor && found.primary.doorX == first.doorX &&
                              found.primary.doorY == first.doorY
                        : found.primary.outcome == Simulator::kGoal && found.primary.treasure == want.target;
                if (units >= want.placement.size() || (units >= fewest && !sameEnd)) {
                    continue;
                }
                Fresh reached;
                reached.outcome = found.primary.outcome;
                reached.treasure = found.primary.treasure;
                reached.doorX = found.primary.doorX;
                reached.doorY = found.primary.doorY;
                reached.nextLevel = sameEnd && want.door ? want.target : -1;
                fail(want.line, "a shortcut: " + found.plan.text() + " (" + std::to_string(units) +
                                    (units == 1 ? " unit" : " units") + ") reaches " + ending(reached) +
                                    (found.robust ? "" : " at " + classes[searchAt].name()) +
                                    ", with fewer units than this placement's " +
                                    std::to_string(want.placement.size()));
                return;
            }
        }
    }

    const LevelSource& src;
    bool firstLevel;
    const std::vector<WorkerPool::ScreenClass>& classes;
    std::size_t searchAt;
    std::vector<Diagnostic>& out;
    bool unfairShown = false;
};

}  // namespace

bool SolutionCheck::check(const LevelConverter& converter, const Settings& settings,
                          std::vector<Diagnostic>& problems) {
    const std::size_t before = problems.size();
    const std::vector<LevelSource>& levels = converter.levels();
    for (const LevelSource& level : levels) {
        if (level.solutions.empty()) {
            problems.push_back({level.file, 1,
                                "states no intended solution: add 'solution: ...' (or 'solution: none') and "
                                "'reaches: door N' or 'reaches: goal TREASURE'"});
        }
    }
    if (problems.size() > before) {
        return false;
    }

    // The levels as these sources make them, found before any other level file.
    std::error_code ec;
    std::string scratch = (fs::temp_directory_path(ec) / "quelvaro-levels-check-XXXXXX").string();
    if (mkdtemp(scratch.data()) == nullptr) {
        problems.push_back({"quelvaro-levels", 0, "cannot make a scratch folder for the levels to check"});
        return false;
    }
    std::string error;
    bool ran = converter.write(scratch, error) == LevelConverter::kOk;

    Solver::Settings solverSettings;
    for (int cell : {32, 48, 64, 72, 80}) {
        for (bool fast : {false, true}) {
            solverSettings.classes.push_back({cell, fast});
        }
    }
    solverSettings.jobs = settings.jobs;
    solverSettings.base.resources = {scratch};
    solverSettings.base.resources.insert(solverSettings.base.resources.end(), settings.resources.begin(),
                                         settings.resources.end());
    solverSettings.base.stopAtLoop = true;
    Solver solver;
    ran = ran && solver.start(solverSettings, error);

    std::vector<std::unique_ptr<LevelSearch>> owned;
    std::vector<LevelSearch*> searches;
    std::vector<bool> isMain;  // of each search: the level's own, or one at another class for fairness
    std::vector<std::unique_ptr<LevelJudge>> judges;
    std::vector<std::size_t> needStars;
    for (std::size_t i = 0; ran && i < levels.size(); ++i) {
        std::vector<Plan> fresh = {Plan()};
        std::size_t most = 0;
        for (const IntendedSolution& s : levels[i].solutions) {
            fresh.push_back(planOf(s));
            most = std::max(most, s.placement.size());
        }
        const int fewest = static_cast<int>(fewestUnits(levels[i]));
        const bool arrows = shootsArrows(levels[i]) && fewest > 0;
        LevelSearch::Settings search;
        // Anything smaller than the largest intended placement may be a shortcut; where arrows fly,
        // anything as small as the smallest one may also differ from one screen to the next.
        search.maxUnits = std::max(static_cast<int>(most) - 1, arrows ? fewest : 0);
        const int level = static_cast<int>(i) + 1;
        owned.push_back(
            std::make_unique<LevelSearch>(level, search, solver.classCount(), solver.searchClass(), fresh));
        searches.push_back(owned.back().get());
        isMain.push_back(true);
        // A set that wins only where the main search does not run is met by a search at a class where
        // it wins.
        for (int c = 0; arrows && c < solver.classCount(); ++c) {
            if (c != solver.searchClass()) {
                LevelSearch::Settings elsewhere;
                elsewhere.maxUnits = fewest;
                owned.push_back(std::make_unique<LevelSearch>(level, elsewhere, solver.classCount(), c,
                                                              std::vector<Plan>{}));
                searches.push_back(owned.back().get());
                isMain.push_back(false);
            }
        }
        judges.push_back(std::make_unique<LevelJudge>(levels[i], i == 0, solver, problems));
    }
    ran = ran && solver.run(
                     searches,
                     [&](LevelSearch& s) {
                         const auto i = static_cast<std::size_t>(s.level() - 1);
                         const auto at = std::find(searches.begin(), searches.end(), &s) - searches.begin();
                         if (isMain[static_cast<std::size_t>(at)] && judges[i]->judge(s)) {
                             needStars.push_back(i);
                         }
                         judges[i]->judgeFairness(s);
                     },
                     error);

    std::vector<LevelSearch*> starSearches;
    for (std::size_t i : needStars) {
        LevelSearch::Settings search;
        search.goldCap = levels[i].numChest;
        search.stopAtDoorSolution = true;
        owned.push_back(std::make_unique<LevelSearch>(static_cast<int>(i) + 1, search, solver.classCount(),
                                                      solver.searchClass(), std::vector<Plan>{}));
        starSearches.push_back(owned.back().get());
    }
    ran = ran &&
          solver.run(
              starSearches,
              [&](LevelSearch& s) { judges[static_cast<std::size_t>(s.level() - 1)]->judgeStars(s); }, error);
    if (!ran) {
        problems.push_back({"quelvaro-levels", 0, "the levels could not be played: " + error});
    }
    fs::remove_all(scratch, ec);
    return problems.size() == before;
}

}  // namespace levels
