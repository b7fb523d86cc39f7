#include "VerdictEngine.h"

#include "LevelReport.h"
#include "LevelSearch.h"
#include "levelsource/LevelXmlWriter.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;
using levels::IntendedSolution;
using levels::LevelSource;
using levels::LevelVerdict;
using levels::PlacedUnit;

Plan planOf(const std::vector<PlacedUnit>& units) {
    std::vector<std::uint16_t> codes;
    for (const PlacedUnit& u : units) {
        codes.push_back(Plan::code(u.x, u.y, !u.gold));
    }
    return Plan(std::move(codes));
}

std::vector<PlacedUnit> unitsOf(const Plan& plan) {
    std::vector<PlacedUnit> out;
    for (std::uint16_t code : plan.codes) {
        const int cell = Plan::cellOf(code);
        out.push_back({!Plan::isColumn(code), cell / 10, cell % 10});
    }
    return out;
}

bool wins(std::int8_t outcome) {
    return outcome == Simulator::kDoor || outcome == Simulator::kGoal;
}

// Only arrows fly a share of the cell that differs from one screen class to the next, so only a
// level with totems can play differently on another screen (see the level check).
bool shootsArrows(const LevelSource& level) {
    return std::any_of(level.objects.begin(), level.objects.end(),
                       [](const levels::LevelObject& o) { return o.kind == levels::ObjectKind::Totem; });
}

std::string namesOf(const std::vector<std::string>& classes) {
    std::string out;
    for (std::size_t i = 0; i < classes.size(); ++i) {
        out += (i == 0 ? "" : i + 1 == classes.size() ? " and " : "; ") + classes[i];
    }
    return out;
}

// Where a set wins and where it does not, in words: the shorter of the two lists, so that the editor's
// panel can say it in a line or two.
std::string whereItWins(const LevelSearch::Solution& s, const std::vector<WorkerPool::ScreenClass>& classes) {
    std::vector<std::string> yes, no;
    for (std::size_t c = 0; c < classes.size() && c < s.ends.size(); ++c) {
        (wins(s.ends[c].outcome) ? yes : no).push_back(classes[c].name());
    }
    return no.size() <= yes.size() ? "wins on every screen but " + namesOf(no)
                                   : "wins only at " + namesOf(yes);
}

// Whether an intended solution reaches what it says at every class: a door (the same at all of
// them; a level of the workshop stands alone, so the level the door leads into is not asked), or
// the goal of its treasure.
std::string intendedProblem(const LevelSearch& s, std::size_t fresh, const IntendedSolution& want,
                            const std::vector<WorkerPool::ScreenClass>& classes) {
    const LevelSearch::FreshResult& first = s.freshResult(fresh, 0);
    if (!first.allPlaced) {
        return "a unit of it cannot be placed";
    }
    std::vector<std::string> failing;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const LevelSearch::FreshResult& f = s.freshResult(fresh, static_cast<int>(c));
        const bool ok = want.door ? f.outcome == Simulator::kDoor && first.outcome == Simulator::kDoor &&
                                        f.doorX == first.doorX && f.doorY == first.doorY
                                  : f.outcome == Simulator::kGoal && f.treasure == want.target;
        if (!ok) {
            failing.push_back(classes[c].name());
        }
    }
    if (failing.empty()) {
        return "";
    }
    const std::string what = want.door ? "the door" : "its goal";
    if (failing.size() == classes.size()) {
        return "it does not reach " + what;
    }
    return "it does not reach " + what + " at " + namesOf(failing);
}

}  // namespace

VerdictEngine::~VerdictEngine() {
    if (!scratch.empty()) {
        std::error_code ec;
        fs::remove_all(scratch, ec);
    }
}

bool VerdictEngine::start(const Settings& settings, std::string& error) {
    Simulator::scratchInMemory();
    std::error_code ec;
    std::string folder = (fs::temp_directory_path(ec) / "quelvaro-verdict-XXXXXX").string();
    if (mkdtemp(folder.data()) == nullptr) {
        error = "cannot make a scratch folder for the levels to judge";
        return false;
    }
    scratch = folder;
    // The workers read the level file when they start: an empty level stands in until the first source.
    if (!writeLevel(LevelSource{}, error)) {
        return false;
    }
    Solver::Settings s;
    for (int cell : {32, 48, 64, 72, 80}) {
        for (bool fast : {false, true}) {
            s.classes.push_back({cell, fast});
        }
    }
    s.jobs = settings.jobs;
    s.base.resources = {scratch};
    s.base.resources.insert(s.base.resources.end(), settings.resources.begin(), settings.resources.end());
    s.base.maxSteps = settings.maxSteps;
    s.base.stopAtLoop = true;
    return solver.start(s, error);
}

bool VerdictEngine::writeLevel(const LevelSource& level, std::string& error) {
    const fs::path dir = fs::path(scratch) / "Levels";
    std::error_code ec;
    fs::create_directories(dir, ec);
    pugi::xml_document doc;
    levels::LevelXmlWriter::writeLevels({level}, doc);
    // Written beside and renamed over, so that no worker ever reads half a file.
    const fs::path levelsFile = dir / "Levels.xml";
    const fs::path progressFile = dir / "LevelsOptions.xml";
    bool ok = doc.save_file((dir / "Levels.xml.new").c_str(), "\t");
    levels::LevelXmlWriter::writeProgress({level}, doc);
    ok = ok && doc.save_file((dir / "LevelsOptions.xml.new").c_str(), "\t");
    fs::rename(dir / "Levels.xml.new", levelsFile, ec);
    ok = ok && !ec;
    fs::rename(dir / "LevelsOptions.xml.new", progressFile, ec);
    ok = ok && !ec;
    if (!ok) {
        error = "cannot write the level file to judge into " + dir.string();
    }
    return ok;
}

VerdictEngine::Result VerdictEngine::judge(const LevelSource& level, LevelVerdict& out, std::string& error,
                                           const std::function<bool()>& stop,
                                           const std::function<void(const Progress&)>& progress) {
    out = LevelVerdict{};
    if (!writeLevel(level, error) || !solver.forgetLevels(error)) {
        return kFailed;
    }
    const auto& classes = solver.classes();
    std::vector<Plan> fresh = {Plan()};
    std::size_t fewest = 0;
    for (const IntendedSolution& s : level.solutions) {
        fresh.push_back(planOf(s.placement));
        fewest = fresh.size() == 2 ? s.placement.size() : std::min(fewest, s.placement.size());
    }
    LevelSearch::Settings settings;
    settings.samples = kSamples;
    settings.listCount = 1;
    LevelSearch main(1, settings, solver.classCount(), solver.searchClass(), fresh);
    std::vector<LevelSearch*> searches = {&main};
    std::vector<std::unique_ptr<LevelSearch>> elsewhere;

    long runsBefore = 0;
    auto tell = [&] {
        if (!progress) {
            return;
        }
        Progress p;
        p.units = main.layerUnits();
        p.of = main.entered() ? main.unitLimit() : 0;
        p.runs = runsBefore + main.runs();
        for (const auto& s : elsewhere) {
            p.runs += s->runs();
        }
        progress(p);
    };
    auto stopOrTell = [&] {
        if (stop && stop()) {
            return true;
        }
        tell();
        return false;
    };
    if (!solver.run(
            searches, [](LevelSearch&) {}, error, stopOrTell)) {
        return solver.stopped() ? kStopped : kFailed;
    }

    const LevelReport report(main, 1);
    out.solvable = report.solvable;
    out.minUnits = report.minUnits;
    out.countMin = report.countMin;
    out.maxStars = report.maxStars;
    out.randomShare = report.randomShare < 0 ? 0 : report.randomShare;
    out.fragile = report.fragile;
    out.goAlone = report.noplace;
    if (!report.minimal.empty()) {
        out.solution = unitsOf(report.minimal.front());
        for (const LevelSearch::Solution& found : main.solutions()) {
            if (found.plan == report.minimal.front()) {
                out.solutionDoor = found.primary.outcome == Simulator::kDoor;
                out.solutionTreasure = found.primary.treasure;
            }
        }
    }
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const LevelSearch::FreshResult& f = main.freshResult(0, static_cast<int>(c));
        out.goAloneWins = out.goAloneWins || wins(f.outcome);
        if (f.beforeWait && out.walkIn.empty()) {
            out.walkIn = f.outcome == Simulator::kBeginTimeout ? "it never ends"
                         : wins(f.outcome)                     ? "it ends in a door or a goal"
                                                               : "it ends in a death";
        }
    }

    out.hasIntended = !level.solutions.empty();
    out.intendedWorks = out.hasIntended;
    for (std::size_t i = 0; i < level.solutions.size(); ++i) {
        const std::string problem = intendedProblem(main, i + 1, level.solutions[i], classes);
        if (!problem.empty() && out.intendedProblem.empty()) {
            out.intendedWorks = false;
            out.intendedProblem = problem;
        }
    }
    // A set with fewer units than an intended placement that reaches what it reaches, or fewer than the
    // smallest intended placement, as the level check finds shortcuts.
    for (const LevelSearch::Solution& found : main.solutions()) {
        const std::size_t units = found.plan.size();
        for (std::size_t i = 0; units > 0 && !out.hasShortcut && i < level.solutions.size(); ++i) {
            const IntendedSolution& want = level.solutions[i];
            const LevelSearch::FreshResult& first = main.freshResult(i + 1, 0);
            const bool sameEnd =
                want.door
                    ? found.primary.outcome == Simulator::kDoor && found.primary.doorX == first.doorX &&
                          found.primary.doorY == first.doorY
                    : found.primary.outcome == Simulator::kGoal && found.primary.treasure == want.target;
            if (units < want.placement.size() && (sameEnd || units < fewest)) {
                out.hasShortcut = true;
                out.shortcut = unitsOf(found.plan);
            }
        }
    }

    // Sets as small as the smallest intended solution (or, without one, the smallest found) that win on
    // some screens and not on others. The main search meets those that win where it runs; where arrows
    // fly, a search at every other class meets those that win only there.
    const int bound = out.hasIntended ? static_cast<int>(fewest) : std::max(out.minUnits, 0);
    std::vector<Plan> seen;
    auto collect = [&](const LevelSearch& s) {
        for (const LevelSearch::Solution& found : s.solutions()) {
            if (found.robust || found.plan.empty() || static_cast<int>(found.plan.size()) > bound ||
                std::find(seen.begin(), seen.end(), found.plan) != seen.end()) {
                continue;
            }
            seen.push_back(found.plan);
            out.unfair.push_back({unitsOf(found.plan), whereItWins(found, classes)});
        }
    };
    collect(main);
    runsBefore = main.runs();
    out.runs = main.runs();
    out.milliseconds = main.milliseconds();
    if (bound > 0 && shootsArrows(level)) {
        std::vector<LevelSearch*> others;
        for (int c = 0; c < solver.classCount(); ++c) {
            if (c != solver.searchClass()) {
                LevelSearch::Settings s;
                s.maxUnits = bound;
                elsewhere.push_back(
                    std::make_unique<LevelSearch>(1, s, solver.classCount(), c, std::vector<Plan>{}));
                others.push_back(elsewhere.back().get());
            }
        }
        if (!solver.run(
                others, [](LevelSearch&) {}, error, stopOrTell)) {
            return solver.stopped() ? kStopped : kFailed;
        }
        for (const auto& s : elsewhere) {
            collect(*s);
            out.runs += s->runs();
            out.milliseconds += s->milliseconds();
        }
    }
    return kDone;
}
