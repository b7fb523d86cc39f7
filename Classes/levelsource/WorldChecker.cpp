/*
 * Checks a list of level sources as one connected world and appends a Diagnostic, with file and
 * line, for each problem it reports. The check goes from the number of levels and their world
 * positions to the chapters, then to each door and the level behind it, and last to which levels a
 * walk from the first one reaches. List indices tie the stages together: chapter numbers, door
 * targets and reach flags are vectors parallel to the levels. A problem found in one stage does
 * not stop the next, so one run can report several kinds.
 */
#include "levelsource/WorldChecker.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

#include "levelsource/LevelSourceParser.h"

namespace levels {

namespace {

struct Side {
    // The step from this level's world position to its neighbour's: from (2, 3) an exit Up, with
    // dx 0 and dy 1, leads to (2, 4).
    int dx;
    int dy;
    const char* walksOff;  // how the pirate leaves this level
    const char* edge;      // the edge of this level the door must stand on
};

// World positions count upwards, so Up is +1 here, although the rows inside a level count
// downwards from the top.
Side sideOf(Direction exit) {
    switch (exit) {
        case Direction::Up:
            return {0, 1, "off the top", "top"};
        case Direction::Down:
            return {0, -1, "off the bottom", "bottom"};
        case Direction::Left:
            return {-1, 0, "off the left side", "left"};
        case Direction::Right:
            return {1, 0, "off the right side", "right"};
    }
    return {0, 0, "", ""};
}

// Row 0 is the top row, so a door leading Up must have row 0 and one leading Down row kRows - 1.
bool onExitEdge(const LevelObject& door) {
    switch (door.direction) {
        case Direction::Up:
            return door.row == 0;
        case Direction::Down:
            return door.row == kRows - 1;
        case Direction::Left:
            return door.column == 0;
        case Direction::Right:
            return door.column == kColumns - 1;
    }
    return false;
}

// The cell of the next level where a pirate who walks through the door comes in: the same row or
// column on the opposite edge. Rows from the top, as LevelObject counts them.
void entryCell(const LevelObject& door, int& column, int& row) {
    // Only the coordinate along the walk changes. A door leading Up in column 5 of row 0 comes in
    // at column 5 of row kRows - 1, which messages call (5, 0).
    column = door.column;
    row = door.row;
    switch (door.direction) {
        case Direction::Up:
            row = kRows - 1;
            break;
        case Direction::Down:
            row = 0;
            break;
        case Direction::Left:
            column = kColumns - 1;
            break;
        case Direction::Right:
            column = 0;
            break;
    }
}

std::string position(int x, int y) {
    std::string text = "(";
    text += std::to_string(x);
    text += ", ";
    text += std::to_string(y);
    text += ')';
    return text;
}

// Cells named as the game counts them: y from the bottom.
std::string cell(int column, int row) {
    // Row 0 becomes y = kRows - 1 and the bottom row becomes y = 0. Only messages use this;
    // comparisons stay in rows from the top.
    return position(column, kRows - 1 - row);
}

std::string treasure(int id) {
    const auto& names = LevelSourceParser::treasureNames();
    // The id comes from the source, or from a chapter number that may itself be wrong, so it can
    // lie outside the list of names; then "?" stands in for the name.
    const bool known = id >= 0 && id < static_cast<int>(names.size());
    return std::to_string(id) + " (" + (known ? names[static_cast<size_t>(id)] : "?") + ")";
}

bool holdsGoal(const LevelSource& level) {
    for (const LevelObject& o : level.objects) {
        if (o.kind == ObjectKind::Goal) {
            return true;
        }
    }
    return false;
}

// The line a chapter problem points at. A level that inherits its chapter has no chapter line of
// its own, so the line of its world position serves instead.
int chapterLine(const LevelSource& level) {
    return level.chapterLine > 0 ? level.chapterLine : level.worldLine;
}

// The levels each level's doors lead into (0-based), leaving out doors into nothing.
std::vector<std::vector<int>> doorTargets(const std::vector<LevelSource>& levels) {
    // The result has one list per level, empty when no door leads anywhere. Two doors into the
    // same level give that level twice, which does no harm to the walk in reachable.
    std::vector<std::vector<int>> targets(levels.size());
    for (size_t i = 0; i < levels.size(); ++i) {
        for (const LevelObject& door : levels[i].objects) {
            if (door.kind == ObjectKind::Door) {
                const Side side = sideOf(door.direction);
                const int next =
                    WorldChecker::levelAt(levels, levels[i].xLevel + side.dx, levels[i].yLevel + side.dy);
                if (next >= 0) {
                    targets[i].push_back(next);
                }
            }
        }
    }
    return targets;
}

// The levels a pirate can reach from level 1; a goal ends the journey, so unless `throughGoals`
// nothing is reached through a goal level.
std::vector<bool> reachable(const std::vector<LevelSource>& levels,
                            const std::vector<std::vector<int>>& targets, bool throughGoals) {
    std::vector<bool> reached(levels.size(), false);
    if (levels.empty()) {
        return reached;
    }
    // A breadth-first walk. A level is marked when it is queued, not when it is taken out, so it
    // enters the queue once and doors leading in a circle cannot keep the loop going.
    std::deque<size_t> open = {0};
    reached[0] = true;
    while (!open.empty()) {
        const size_t at = open.front();
        open.pop_front();
        // The goal level itself stays marked as reached; only its doors are not followed.
        if (!throughGoals && holdsGoal(levels[at])) {
            continue;
        }
        for (int next : targets[at]) {
            if (!reached[static_cast<size_t>(next)]) {
                reached[static_cast<size_t>(next)] = true;
                open.push_back(static_cast<size_t>(next));
            }
        }
    }
    return reached;
}

void checkChapters(const std::vector<LevelSource>& levels, const std::vector<int>& chapter,
                   std::vector<Diagnostic>& problems) {
    for (size_t i = 0; i < levels.size(); ++i) {
        // Each level is compared with the one just before it, not with the highest chapter so far:
        // chapters 1, 3, 4 give one problem, at the 3. The value 1 for the first level is only a
        // filler, since both later branches ask for i > 0.
        const int previous = i == 0 ? 1 : chapter[i - 1];
        if (i == 0 && chapter[0] != 1) {
            problems.push_back({levels[0].file, chapterLine(levels[0]), "the first level opens chapter 1"});
        } else if (i > 0 && chapter[i] < previous) {
            problems.push_back({levels[i].file, chapterLine(levels[i]),
                                "chapter " + std::to_string(chapter[i]) + " comes after chapter " +
                                    std::to_string(previous) +
                                    "; the chapters follow one another in level order"});
        } else if (i > 0 && chapter[i] > previous + 1) {
            problems.push_back({levels[i].file, chapterLine(levels[i]),
                                "chapter " + std::to_string(chapter[i]) + " follows chapter " +
                                    std::to_string(previous) + "; no chapter may be left out"});
        }
    }

    // Each chapter ends in the goal of its own treasure: chapter 1 the first (id 0), and so on.
    std::map<int, size_t> holder;  // treasure id -> the level whose goal holds it
    for (size_t i = 0; i < levels.size(); ++i) {
        for (const LevelObject& goal : levels[i].objects) {
            if (goal.kind != ObjectKind::Goal) {
                continue;
            }
            // Chapters count from 1 and treasures from 0, so a level in chapter 3 must hold
            // treasure 2.
            const int expected = chapter[i] - 1;
            if (goal.group != expected) {
                problems.push_back({levels[i].file, goal.line,
                                    "the goal at " + cell(goal.column, goal.row) + " holds treasure " +
                                        treasure(goal.group) + ", but the level is in chapter " +
                                        std::to_string(chapter[i]) + ", whose treasure is " +
                                        treasure(expected)});
                // A goal with the wrong treasure is not entered in the holder map, so it cannot
                // make the rightful goal level look like a second finder.
                continue;
            }
            // emplace keeps the first entry, so later levels are reported against the first that
            // holds the treasure. Two goals for it within the same level are accepted, as the
            // stored index is then i itself.
            const auto [first, added] = holder.emplace(goal.group, i);
            if (!added && first->second != i) {
                problems.push_back({levels[i].file, goal.line,
                                    "treasure " + treasure(goal.group) + " is already the goal of " +
                                        levels[first->second].file +
                                        "; each treasure is found in one level"});
            }
        }
    }
    // Counts levels, not goals, and takes a goal of any treasure. A chapter whose only goal holds
    // the wrong treasure is therefore not also reported as having no goal.
    auto goalLevels = [&](int c) {
        int n = 0;
        for (size_t j = 0; j < levels.size(); ++j) {
            n += chapter[j] == c && holdsGoal(levels[j]);
        }
        return n;
    };
    for (size_t i = 0; i < levels.size(); ++i) {
        // The end of the list is tested first, so chapter[i + 1] is read only when it exists. For
        // the same reason levels[i + 1] can be named in the message below, which needs
        // lastOfChapter to be false.
        const bool lastOfChapter = i + 1 == levels.size() || chapter[i + 1] != chapter[i];
        // A second goal level of the chapter has been reported as a treasure found twice.
        if (holdsGoal(levels[i]) && !lastOfChapter && goalLevels(chapter[i]) == 1) {
            problems.push_back({levels[i].file, chapterLine(levels[i]),
                                "this level holds the goal of chapter " + std::to_string(chapter[i]) +
                                    ", but the chapter goes on in " + levels[i + 1].file +
                                    "; a chapter ends in its goal level"});
        }
        if (lastOfChapter && goalLevels(chapter[i]) == 0) {
            problems.push_back({levels[i].file, chapterLine(levels[i]),
                                "chapter " + std::to_string(chapter[i]) +
                                    " ends here without a goal: treasure " + treasure(chapter[i] - 1) +
                                    " is missing"});
        }
    }
    // Asked only of a full world: a shorter list may still get its missing chapters from levels
    // yet to be added. Since the chapters should rise in order, the last level's number tells how
    // many there are.
    if (static_cast<int>(levels.size()) == WorldChecker::kMaxLevels &&
        chapter.back() < WorldChecker::kChapters) {
        problems.push_back({levels.back().file, chapterLine(levels.back()),
                            "the whole world holds only " + std::to_string(chapter.back()) +
                                " chapters; every one of the 8 treasures needs its own"});
    }
}

}  // namespace

bool WorldChecker::onItsEdge(const LevelObject& door) {
    return onExitEdge(door);
}

// With two levels at one position the lower index wins; check relies on this to find duplicates.
int WorldChecker::levelAt(const std::vector<LevelSource>& levels, int xLevel, int yLevel) {
    for (size_t i = 0; i < levels.size(); ++i) {
        if (levels[i].xLevel == xLevel && levels[i].yLevel == yLevel) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::vector<int> WorldChecker::chapters(const std::vector<LevelSource>& levels) {
    std::vector<int> chapter(levels.size(), 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        // A level without a chapter takes the value already worked out for the one before, so the
        // loop must run in list order: stated chapters 0, 0, 2, 0 give 1, 1, 2, 2.
        chapter[i] = levels[i].chapter > 0 ? levels[i].chapter : (i == 0 ? 1 : chapter[i - 1]);
    }
    return chapter;
}

bool WorldChecker::check(const std::vector<LevelSource>& levels, std::vector<Diagnostic>& problems) {
    // The list may already hold problems from elsewhere; only those added from here on decide the
    // result.
    const size_t before = problems.size();
    if (static_cast<int>(levels.size()) > kMaxLevels) {
        // Points at the first source past the limit, which exists because the size has just been
        // found greater than kMaxLevels.
        problems.push_back({levels[kMaxLevels].file, 1,
                            "there are " + std::to_string(levels.size()) + " level sources; the game keeps " +
                                std::to_string(kMaxLevels) + " levels"});
    }
    for (size_t i = 0; i < levels.size(); ++i) {
        // A level finds at least itself, so the result is not -1 here. A lower index means an
        // earlier level has the place: if levels 2, 5 and 7 share it, 5 and 7 are each reported
        // against 2.
        const int first = levelAt(levels, levels[i].xLevel, levels[i].yLevel);
        if (first != static_cast<int>(i)) {
            problems.push_back({levels[i].file, levels[i].worldLine,
                                "world position " + position(levels[i].xLevel, levels[i].yLevel) +
                                    " is already taken by " + levels[first].file});
        }
    }
    if (levels.empty()) {
        return problems.size() == before;
    }
    const std::vector<int> chapter = chapters(levels);
    checkChapters(levels, chapter, problems);

    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelSource& level = levels[i];
        for (const LevelObject& door : level.objects) {
            if (door.kind != ObjectKind::Door) {
                continue;
            }
            const Side side = sideOf(door.direction);
            // A door off its edge is reported, yet its target is still checked. Only the start
            // cell comparison further down is left out, because the entry cell is worked out as if
            // the door stood on its edge.
            const bool onEdge = onItsEdge(door);
            if (!onEdge) {
                problems.push_back({level.file, door.line,
                                    "the door at " + cell(door.column, door.row) + " leads " + side.walksOff +
                                        " but does not stand on the " + side.edge +
                                        " edge; a door stands on the edge it leads off"});
            }
            const int x = level.xLevel + side.dx;
            const int y = level.yLevel + side.dy;
            const std::string where = "the door at " + cell(door.column, door.row) + " sends the pirate " +
                                      side.walksOff + " to world position " + position(x, y);
            const int next = levelAt(levels, x, y);
            if (next < 0) {
                problems.push_back({level.file, door.line, where + ", where there is no level"});
                continue;
            }
            // The search by world position starts at the second level, so the first is never found
            // there (and a search for (0, 0) ends past the last level, loading the first by accident).
            if (next == 0) {
                problems.push_back({level.file, door.line,
                                    where + ", which is the first level's; the first level cannot be "
                                            "entered from another"});
                // Leaving here also protects the chapter test below, which reads the entry at next
                // - 1 and so needs next to be at least 1.
                continue;
            }
            const int to = chapter[static_cast<size_t>(next)];
            // The target opens its chapter when the level before it in the list belongs to another
            // one. With chapters 1, 1, 2, 2, a door from index 1 may lead to index 2, but not to
            // index 3, whose predecessor is already in chapter 2. A door back into an earlier
            // chapter fails both tests.
            const bool intoNextChapter = to == chapter[i] + 1 && chapter[static_cast<size_t>(next) - 1] != to;
            if (to != chapter[i] && !intoNextChapter) {
                problems.push_back(
                    {level.file, door.line,
                     where + ", into chapter " + std::to_string(to) + " (" + levels[next].file +
                         "); a door leads on within its chapter or into the first level of the "
                         "next"});
            }
            const LevelObject* start = levels[static_cast<size_t>(next)].start();
            int column = 0;
            int row = 0;
            entryCell(door, column, row);
            // A level without a start cell is passed over here. The problem is filed under the
            // level being entered, at its start line, and each door leading in is compared
            // separately, so two doors with different entry cells cannot both fit.
            if (onEdge && start && (start->column != column || start->row != row)) {
                problems.push_back({levels[static_cast<size_t>(next)].file, start->line,
                                    "the start cell is at " + cell(start->column, start->row) +
                                        ", but the door of " + level.file + " at " +
                                        cell(door.column, door.row) + " leads in at " + cell(column, row)});
            }
        }
    }

    // Reported once per group of unreached levels: at its first level, the one no other unreached
    // level leads into.
    const std::vector<std::vector<int>> targets = doorTargets(levels);
    // The strict walk decides what counts as unreached; the second, which also follows the doors
    // of goal levels, only chooses between the two messages.
    const std::vector<bool> reached = reachable(levels, targets, false);
    const std::vector<bool> reachedThroughGoals = reachable(levels, targets, true);
    bool reported = false;
    // The list size stands for "none found", as it is no valid index.
    size_t firstUnreached = levels.size();
    for (size_t i = 0; i < levels.size(); ++i) {
        if (reached[i]) {
            continue;
        }
        firstUnreached = std::min(firstUnreached, i);
        // Three kinds of entrance do not count: the level's own doors, doors of reached levels,
        // and doors of goal levels. The last matter because making a goal level reachable would
        // still not open the way behind it, so the level needs its own report.
        bool enteredFromUnreached = false;
        for (size_t j = 0; j < levels.size(); ++j) {
            for (int t : targets[j]) {
                enteredFromUnreached = enteredFromUnreached || (t == static_cast<int>(i) && j != i &&
                                                                !reached[j] && !holdsGoal(levels[j]));
            }
        }
        // If unreached level 4 leads to 5 and 5 to 6, and none holds a goal, only 4 is reported;
        // connecting it brings in the others.
        if (enteredFromUnreached) {
            continue;
        }
        reported = true;
        problems.push_back(
            {levels[i].file, levels[i].worldLine,
             reachedThroughGoals[i]
                 ? "this level is reached from level 1 only through a goal level, where the journey "
                   "ends; a chapter's way on must not pass through its goal"
                 : "no door leads here from level 1: the level can never be reached"});
    }
    // Unreached levels that only lead into one another have no first one.
    if (!reported && firstUnreached < levels.size()) {
        // If levels 6 and 7 lead only into each other, the loop skips both as entered from an
        // unreached level. When nothing else was reported, the lowest index, 6, speaks for them,
        // so that check does not pass.
        problems.push_back({levels[firstUnreached].file, levels[firstUnreached].worldLine,
                            "no door leads here from level 1: the level can never be reached"});
    }
    return problems.size() == before;
}

}  // namespace levels
