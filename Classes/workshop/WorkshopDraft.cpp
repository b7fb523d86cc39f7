/*
 * Keeps a level as a chain of whole copies. An editing method first refuses what would break the
 * map's rules, then alters a copy of the current level and passes it to commit, which keeps the
 * parsed form of the copy's text and pushes the old level onto the past stack. Undo and redo move
 * levels between the past and future stacks without parsing again. Callers count y from the bottom
 * while the level stores rows from the top, so cells are converted with kRows - 1 - y.
 */
#include "workshop/WorkshopDraft.h"

#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelSourceWriter.h"
#include "levelsource/WorldChecker.h"

#include <algorithm>

namespace {

using levels::Direction;
using levels::LevelObject;
using levels::LevelSource;
using levels::ObjectKind;

// setCounters holds both counters between 0 and this, so a plus at 99 or a minus at 0 leaves the
// level as it is.
constexpr int kMostUnits = 99;

bool inGrid(int x, int y) {
    return x >= 0 && x < levels::kColumns && y >= 0 && y < levels::kRows;
}

// The caller checks inGrid first: a y at or above kRows would go negative and wrap to a huge
// index. y = 0 gives kRows - 1, the bottom row.
std::size_t rowOf(int y) {
    return static_cast<std::size_t>(levels::kRows - 1 - y);
}

// The pointer leads into level.objects, so it is good only until that list is next changed.
LevelObject* find(LevelSource& level, int x, int y) {
    for (LevelObject& o : level.objects) {
        if (o.column == x && o.row == levels::kRows - 1 - y) {
            return &o;
        }
    }
    return nullptr;
}

void removeAt(LevelSource& level, int x, int y) {
    std::erase_if(level.objects,
                  [&](const LevelObject& o) { return o.column == x && o.row == levels::kRows - 1 - y; });
}

// A negative group counts the kind across all groups; otherwise the group must match too.
int count(const LevelSource& level, ObjectKind kind, int group = -1) {
    return static_cast<int>(std::count_if(
        level.objects.begin(), level.objects.end(),
        [&](const LevelObject& o) { return o.kind == kind && (group < 0 || o.group == group); }));
}

// The sides a door on the cell can lead off: it stands on the edge it leads off.
std::vector<Direction> doorSides(int x, int y) {
    // The order is fixed as up, right, down, left. The bottom left corner gives {Down, Left}, the
    // middle of an edge gives one side, and a cell inside the map gives none. place falls back on
    // the first side, and cycle switches between two.
    std::vector<Direction> sides;
    if (y == levels::kRows - 1) {
        sides.push_back(Direction::Up);
    }
    if (x == levels::kColumns - 1) {
        sides.push_back(Direction::Right);
    }
    if (y == 0) {
        sides.push_back(Direction::Down);
    }
    if (x == 0) {
        sides.push_back(Direction::Left);
    }
    return sides;
}

// The objects are kept in map order, as the parser reads them: rows from the top, then columns.
void sortObjects(LevelSource& level) {
    std::stable_sort(level.objects.begin(), level.objects.end(),
                     [](const LevelObject& a, const LevelObject& b) {
                         return a.row != b.row ? a.row < b.row : a.column < b.column;
                     });
}

// A parser's message made short enough to stand by the pointer: its first clause.
std::string shortened(std::string message) {
    // Without " (" find returns npos, and substr then keeps the whole message.
    message = message.substr(0, message.find(" ("));
    if (!message.empty()) {
        // toupper is undefined for negative values, which a plain char can hold for bytes above
        // 127; hence the cast.
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
    }
    return message;
}

}  // namespace

WorkshopDraft::WorkshopDraft(LevelSource level) : current(std::move(level)) {}

LevelSource WorkshopDraft::newLevel(const std::string& title) {
    LevelSource level;
    level.title = title;
    // Few cells and few units: the first verdict comes at once, and the level grows from there.
    level.numChest = 1;
    level.numColumn = 1;
    level.scored = false;
    for (auto& row : level.closed) {
        row.fill(true);
    }
    const std::size_t row = 5;
    // This row counts from the top, as the level stores it. The objects below use the same number,
    // so they stand on the strip of open ground.
    level.closed[row].fill(false);
    LevelObject start;
    start.kind = ObjectKind::Start;
    start.row = static_cast<int>(row);
    LevelObject key;
    key.kind = ObjectKind::Key;
    key.column = 6;
    key.row = static_cast<int>(row);
    LevelObject door;
    door.kind = ObjectKind::Door;
    door.direction = Direction::Right;
    // A door that leads right belongs in the last column. problemOf looks at every door on each
    // later change, so a door off its edge would have other edits refused until it was moved.
    door.column = 12;
    door.row = static_cast<int>(row);
    level.objects = {start, key, door};
    levels::LevelSourceWriter::assignSymbols(level);
    // Read back, so that the level has the lines it will be saved with.
    std::vector<levels::Diagnostic> problems;
    LevelSource read;
    levels::LevelSourceParser("", problems).parse(levels::LevelSourceWriter::write(level), read);
    return read;
}

std::string WorkshopDraft::text() const {
    return levels::LevelSourceWriter::write(current);
}

// The pointer leads into the current level and goes stale with the next change, undo or redo, so
// callers use it before they commit.
const LevelObject* WorkshopDraft::objectAt(int x, int y) const {
    for (const LevelObject& o : current.objects) {
        if (o.column == x && o.row == levels::kRows - 1 - y) {
            return &o;
        }
    }
    return nullptr;
}

bool WorkshopDraft::isClosed(int x, int y) const {
    // Cells outside the map count as closed, and this test comes first so that they are never used
    // as an index.
    return !inGrid(x, y) || current.closed[rowOf(y)][static_cast<std::size_t>(x)];
}

// Doors are checked first, then the candidate is written and parsed. On success `read` holds the
// parsed level, which is what commit keeps; a misplaced door returns before `read` is touched.
std::string WorkshopDraft::problemOf(const LevelSource& candidate, LevelSource& read) {
    for (const LevelObject& o : candidate.objects) {
        if (o.kind == ObjectKind::Door && !levels::WorldChecker::onItsEdge(o)) {
            return "A door stands on the edge it leads off";
        }
    }
    std::vector<levels::Diagnostic> problems;
    if (!levels::LevelSourceParser("", problems).parse(levels::LevelSourceWriter::write(candidate), read)) {
        return problems.empty() ? "The level would not read" : shortened(problems.front().message);
    }
    return "";
}

WorkshopDraft::Outcome WorkshopDraft::commit(LevelSource candidate) {
    Outcome out;
    // New objects are pushed at the end of the list, so they are put in map order before
    // characters are given out and the text is written.
    sortObjects(candidate);
    if (!levels::LevelSourceWriter::assignSymbols(candidate)) {
        out.refusal = "No map character is left for one more kind";
        return out;
    }
    LevelSource read;
    std::string problem = problemOf(candidate, read);
    if (!problem.empty() && !candidate.solutions.empty()) {
        // A recorded solution the change no longer leaves room for goes; the level does not.
        LevelSource without = candidate;
        without.solutions.clear();
        // This second call also fills `read`, now without the solutions, so the code below stores
        // the reduced level. If the level fails even then, the first problem stays and is the one
        // reported.
        if (problemOf(without, read).empty()) {
            problem.clear();
            out.note = "The recorded solution no longer fits and was dropped";
        }
    }
    if (!problem.empty()) {
        out.refusal = problem;
        return out;
    }
    // A change that comes to the same text, such as setting `scored` to what it was, makes no
    // history step and leaves redo intact.
    if (levels::LevelSourceWriter::write(read) == text()) {
        return out;
    }
    // The old level is moved out here, so text() must have been compared before and `current` must
    // be filled again before anything reads it. A new change also ends the redo branch.
    past.push_back(std::move(current));
    future.clear();
    current = std::move(read);
    ++changes;
    out.changed = true;
    return out;
}

WorkshopDraft::Outcome WorkshopDraft::place(const WorkshopChoice& choice, int x, int y) {
    if (!inGrid(x, y)) {
        return {};
    }
    if (choice.tool == WorkshopTool::Erase) {
        return erase(x, y);
    }
    if (choice.tool == WorkshopTool::OpenGround || choice.tool == WorkshopTool::ClosedGround) {
        return paint(x, y, choice.tool == WorkshopTool::ClosedGround);
    }
    LevelSource candidate = current;
    LevelObject object = choice.objectAt(x, y);
    // This points into `current`, not into the candidate, so it stays good while the candidate's
    // objects are removed below.
    const LevelObject* there = objectAt(x, y);
    Outcome refused;
    if (isClosed(x, y) && object.kind != ObjectKind::Totem) {
        refused.refusal = "Only on open ground";
        return refused;
    }
    // A start placed on the start cell passes; anything else would leave the level without one.
    if (there != nullptr && there->kind == ObjectKind::Start && object.kind != ObjectKind::Start) {
        refused.refusal = "The level needs its start cell: place it elsewhere first";
        return refused;
    }
    if (object.kind == ObjectKind::Door) {
        const std::vector<Direction> sides = doorSides(x, y);
        if (sides.empty()) {
            refused.refusal = "A door stands on the map's edge";
            return refused;
        }
        // The chosen heading is kept if the cell allows it, otherwise the first allowed side is
        // taken. With Up chosen on the middle of the left edge the door leads left; with Right
        // chosen in the bottom left corner it leads down.
        object.direction = std::find(sides.begin(), sides.end(), choice.direction) != sides.end()
                               ? choice.direction
                               : sides.front();
    }
    if (object.kind == ObjectKind::GateButton && count(current, ObjectKind::Gate, object.group) == 0) {
        refused.refusal = "No gate of group " + std::to_string(object.group) + " for this button";
        return refused;
    }
    if (object.kind == ObjectKind::TotemButton && count(current, ObjectKind::Totem, object.group) == 0) {
        refused.refusal = "No totem of group " + std::to_string(object.group) + " for this button";
        return refused;
    }
    if (object.kind == ObjectKind::Start) {
        // One start cell: placing it moves it.
        std::erase_if(candidate.objects, [](const LevelObject& o) { return o.kind == ObjectKind::Start; });
    }
    if (there != nullptr) {
        // What the new object replaces must not leave the level without a way out or a button
        // without what it works.
        LevelSource without = candidate;
        removeAt(without, x, y);
        // A key put on the only door would leave 0 doors and goals and is refused. A goal put
        // there passes, since the level still has a way out.
        if ((there->kind == ObjectKind::Door || there->kind == ObjectKind::Goal) &&
            object.kind != ObjectKind::Door && object.kind != ObjectKind::Goal &&
            count(without, ObjectKind::Door) + count(without, ObjectKind::Goal) == 0) {
            refused.refusal = "The level needs a door or a goal";
            return refused;
        }
    }
    // Clearing the cell first keeps it to one object.
    removeAt(candidate, x, y);
    candidate.objects.push_back(object);
    return commit(std::move(candidate));
}

WorkshopDraft::Outcome WorkshopDraft::erase(int x, int y) {
    const LevelObject* there = objectAt(x, y);
    if (!inGrid(x, y) || there == nullptr) {
        return {};
    }
    Outcome refused;
    if (there->kind == ObjectKind::Start) {
        refused.refusal = "The level needs its start cell: place it elsewhere to move it";
        return refused;
    }
    // The count includes the object to be erased, so 1 means it is the last way out.
    if ((there->kind == ObjectKind::Door || there->kind == ObjectKind::Goal) &&
        count(current, ObjectKind::Door) + count(current, ObjectKind::Goal) == 1) {
        refused.refusal = "The level needs a door or a goal";
        return refused;
    }
    // With one gate and two buttons in group 2, erasing the gate is refused; with two gates in the
    // group it passes, because the buttons still have one to switch.
    if (there->kind == ObjectKind::Gate && count(current, ObjectKind::Gate, there->group) == 1 &&
        count(current, ObjectKind::GateButton, there->group) > 0) {
        refused.refusal = "Its buttons would switch nothing: erase them first";
        return refused;
    }
    if (there->kind == ObjectKind::Totem && count(current, ObjectKind::Totem, there->group) == 1 &&
        count(current, ObjectKind::TotemButton, there->group) > 0) {
        refused.refusal = "Its buttons would fire nothing: erase them first";
        return refused;
    }
    LevelSource candidate = current;
    removeAt(candidate, x, y);
    return commit(std::move(candidate));
}

WorkshopDraft::Outcome WorkshopDraft::paint(int x, int y, bool closed) {
    // Ground that is already as wanted gives an empty outcome, so a stroke that crosses it makes
    // no history steps.
    if (!inGrid(x, y) || isClosed(x, y) == closed) {
        return {};
    }
    const LevelObject* there = objectAt(x, y);
    if (closed && there != nullptr && there->kind != ObjectKind::Totem) {
        Outcome refused;
        refused.refusal = "Only a totem stands on closed ground";
        return refused;
    }
    LevelSource candidate = current;
    candidate.closed[rowOf(y)][static_cast<std::size_t>(x)] = closed;
    return commit(std::move(candidate));
}

// An empty outcome means the element has nothing to turn that way. Doors go through place, which
// checks their sides again; other kinds are altered where they stand.
WorkshopDraft::Outcome WorkshopDraft::cycle(int x, int y, WorkshopChoice::Variant variant, int step) {
    const LevelObject* there = objectAt(x, y);
    if (there == nullptr) {
        return {};
    }
    const WorkshopChoice was = WorkshopChoice::of(*there);
    if (there->kind == ObjectKind::Door) {
        // A door turns only where it stands on two edges: in a corner.
        const std::vector<Direction> sides = doorSides(x, y);
        if (variant != WorkshopChoice::Variant::Heading || sides.size() < 2) {
            return {};
        }
        WorkshopChoice next = was;
        // There are two sides to choose from, so `step` does not matter. In the bottom left corner
        // the sides are {Down, Left}: a door heading down takes index 1 and leads left, and the
        // next cycle brings it back.
        next.direction = sides[sides.front() == there->direction ? 1 : 0];
        return place(next, x, y);
    }
    if (!was.varies(variant)) {
        return {};
    }
    const WorkshopChoice next = was.cycled(variant, step);
    LevelSource candidate = current;
    // The candidate is a copy of the level in which `there` was found, so the object exists and
    // needs no null check.
    LevelObject* object = find(candidate, x, y);
    const LevelObject made = next.objectAt(x, y);
    object->direction = made.direction;
    object->group = made.group;
    object->raised = made.raised;
    object->turnLeft = made.turnLeft;
    // The old map character belonged to the old variant; it is cleared so that commit has a
    // fitting one assigned.
    object->symbol = 0;
    return commit(std::move(candidate));
}

WorkshopDraft::Outcome WorkshopDraft::setCounters(int gold, int columns) {
    LevelSource candidate = current;
    candidate.numChest = std::clamp(gold, 0, kMostUnits);
    candidate.numColumn = std::clamp(columns, 0, kMostUnits);
    return commit(std::move(candidate));
}

WorkshopDraft::Outcome WorkshopDraft::setScored(bool scored) {
    LevelSource candidate = current;
    candidate.scored = scored;
    return commit(std::move(candidate));
}

WorkshopDraft::Outcome WorkshopDraft::setTitle(const std::string& title) {
    Outcome refused;
    // A '#' would start a comment in the source, and a line break end the header line.
    const auto bad = std::find_if(title.begin(), title.end(), [](char c) {
        // The cast keeps bytes above 127, as in accented letters, from counting as negative and so
        // as control characters.
        return c == '#' || static_cast<unsigned char>(c) < ' ' || c == 127;
    });
    const std::size_t first = title.find_first_not_of(' ');
    if (bad != title.end()) {
        refused.refusal = "A title has no '#' and no control characters";
        return refused;
    }
    if (first == std::string::npos) {
        refused.refusal = "A title is not empty";
        return refused;
    }
    // The bounds are known to exist, since a title of nothing but spaces was refused above. "  Bay
    // " has its first letter at 2 and its last at 4, which gives a length of 3.
    const std::string trimmed = title.substr(first, title.find_last_not_of(' ') - first + 1);
    if (trimmed.size() > kLongestTitle) {
        refused.refusal = "A title has at most " + std::to_string(kLongestTitle) + " letters";
        return refused;
    }
    LevelSource candidate = current;
    candidate.title = trimmed;
    return commit(std::move(candidate));
}

WorkshopDraft::Outcome WorkshopDraft::setIntended(const std::vector<levels::PlacedUnit>& placement, bool door,
                                                  int treasure) {
    LevelSource candidate = current;
    levels::IntendedSolution s;
    s.placement = placement;
    s.door = door;
    // A workshop level stands alone: its door leads on as into the level after the first.
    s.target = door ? 2 : treasure;
    candidate.solutions = {s};
    levels::LevelSourceWriter::assignSymbols(candidate);
    LevelSource read;
    // The solution is checked here before commit sees it. commit would drop a solution that does
    // not fit and go on, but here the solution is the change itself, so a misfit has to be a
    // refusal.
    const std::string problem = problemOf(candidate, read);
    if (!problem.empty()) {
        Outcome refused;
        refused.refusal = problem;
        return refused;
    }
    return commit(std::move(candidate));
}

bool WorkshopDraft::undo() {
    if (past.empty()) {
        return false;
    }
    future.push_back(std::move(current));
    current = std::move(past.back());
    past.pop_back();
    // The count goes up on an undo too, so a number never stands for two different levels and
    // callers can compare it to tell whether what they hold is still current.
    ++changes;
    return true;
}

bool WorkshopDraft::redo() {
    if (future.empty()) {
        return false;
    }
    // The redo list is not cleared here, unlike in commit, so several steps can be redone in a
    // row.
    past.push_back(std::move(current));
    current = std::move(future.back());
    future.pop_back();
    ++changes;
    return true;
}
