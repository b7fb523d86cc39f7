// The workshop's model of a level being built: every element placed, turned and erased; what the
// source format refuses, refused with a reason and nothing changed; the history; and every shipped
// source loaded and saved unchanged.

#include <gtest/gtest.h>

#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelSourceWriter.h"
#include "workshop/WorkshopDraft.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using levels::Direction;
using levels::LevelSource;
using levels::ObjectKind;
using Variant = WorkshopChoice::Variant;

// Opened in binary so that line ends come through untouched, because the tests compare whole
// sources byte for byte. A path that cannot be opened gives an empty string rather than an
// exception, so the failure shows where the text is used.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Serves both to build a level for a test and to read back what a draft has written. A text that
// does not parse fails the running test with the first diagnostic, but EXPECT does not stop it:
// the caller goes on with whatever the parser had filled in by then.
LevelSource parsed(const std::string& text) {
    std::vector<levels::Diagnostic> problems;
    LevelSource level;
    EXPECT_TRUE(levels::LevelSourceParser("", problems).parse(text, level))
        << (problems.empty() ? "" : problems.front().text());
    return level;
}

// An open map with the start cell on the left edge and a door on the right one, two gold and two
// columns to place.
WorkshopDraft openLevel() {
    // Text rows run from the top of the map down while y counts up from the bottom, so row 5 of
    // the ten is y = 9 - 5 = 4. That puts the start on cell (0, 4) and the door on cell (12, 4),
    // the two ends of a row of 13. The tests name these cells by number, so moving either letter
    // breaks them.
    std::string map;
    for (int r = 0; r < 10; ++r) {
        map += r == 5 ? "S...........D\n" : ".............\n";
    }
    // 'S' is understood without a line of its own, while 'D' gets its kind and its side from the
    // line after the map.
    return WorkshopDraft(parsed("title: Open\ngold: 2\ncolumns: 2\nworld: 0 0\nscored: yes\n\nmap:\n" + map +
                                "\nD = door exit right\n"));
}

// Only the tool is set; the rest of the choice keeps its defaults. The refusals that speak of
// group 1 rest on the default group being 1, and so does a button placed this way finding a gate
// or totem placed the same way.
WorkshopChoice choice(WorkshopTool tool) {
    WorkshopChoice c;
    c.tool = tool;
    return c;
}

}  // namespace

// The path is text to parser to draft and back to text with no change made in between, so a byte
// that differs was lost or reshaped by the parser, the draft or the writer.
TEST(WorkshopDraft, SavesEveryShippedSourceUnchanged) {
    std::vector<std::filesystem::path> files;
    for (const auto& e : std::filesystem::directory_iterator(LEVEL_SOURCES)) {
        if (e.path().extension() == ".txt") {
            files.push_back(e.path());
        }
    }
    // Without this floor a wrong or nearly empty folder would let the loop run over nothing and
    // the test pass.
    ASSERT_GE(files.size(), 61u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = readFile(file);
        // The draft is const: neither taking over a level nor writing it out may need a change to
        // it.
        const WorkshopDraft draft(parsed(text));
        EXPECT_EQ(draft.text(), text);
    }
}

// Each element is placed with its palette variant, each of its variants turned once, and erased; the
// source written at every step reads back as the same level.
TEST(WorkshopDraft, PlacesTurnsAndErasesEveryElement) {
    // One element of the palette, the object it must become on the map, and the variants it
    // answers to. A variant that is not listed must be refused.
    struct Case {
        WorkshopTool tool;
        ObjectKind kind;
        std::vector<Variant> variants;  // what it has to turn
    };
    // Only elements that can stand alone on open ground are listed. The two buttons, the start and
    // the door depend on something else on the map and are tried after the loop.
    const std::vector<Case> cases = {
        {WorkshopTool::Goal, ObjectKind::Goal, {Variant::Group}},
        {WorkshopTool::Key, ObjectKind::Key, {}},
        {WorkshopTool::Saber, ObjectKind::Saber, {}},
        {WorkshopTool::Gold, ObjectKind::Gold, {}},
        {WorkshopTool::Column, ObjectKind::Column, {}},
        {WorkshopTool::Hole, ObjectKind::Hole, {}},
        {WorkshopTool::Skeleton, ObjectKind::Skeleton, {}},
        {WorkshopTool::Enemy, ObjectKind::Enemy, {Variant::Heading}},
        {WorkshopTool::Gate, ObjectKind::Gate, {Variant::Group, Variant::Flip}},
        {WorkshopTool::Totem, ObjectKind::Totem, {Variant::Heading, Variant::Group}},
        {WorkshopTool::Arrow, ObjectKind::Arrow, {Variant::Heading, Variant::Flip}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(WorkshopChoice::nameOf(c.tool));
        WorkshopDraft draft = openLevel();
        // Cell (6, 6) is open ground, away from the start, the door and the edges, so nothing but
        // the element itself decides whether it can be placed.
        ASSERT_TRUE(draft.place(choice(c.tool), 6, 6).changed);
        // The pointer is read before the next change to the draft and not used after it; later
        // steps ask for the object again.
        const levels::LevelObject* placed = draft.objectAt(6, 6);
        ASSERT_NE(placed, nullptr);
        EXPECT_EQ(placed->kind, c.kind);
        // All three variants are tried on each element, not just those it has. A goal, for
        // example, must turn its group but report no change for heading and flip.
        for (Variant v : {Variant::Heading, Variant::Group, Variant::Flip}) {
            const std::string before = draft.text();
            const bool has = std::find(c.variants.begin(), c.variants.end(), v) != c.variants.end();
            EXPECT_EQ(draft.cycle(6, 6, v, 1).changed, has) << static_cast<int>(v);
            // The outcome and the text have to agree: a reported change shows in the source, and a
            // refused one leaves it as it was.
            EXPECT_EQ(draft.text() != before, has);
        }
        // Compares the number of objects after a round trip through the text, which shows that the
        // turned element was neither dropped nor doubled on reading.
        EXPECT_EQ(parsed(draft.text()).objects.size(), draft.level().objects.size());
        EXPECT_TRUE(draft.erase(6, 6).changed);
        EXPECT_EQ(draft.objectAt(6, 6), nullptr);
    }

    // The buttons need their gate or totem; the start cell moves; a door takes its side from its edge.
    WorkshopDraft draft = openLevel();
    // The gate goes in before its button, and the totem before its own: in the other order the
    // button would be refused, as the next test shows.
    ASSERT_TRUE(draft.place(choice(WorkshopTool::Gate), 3, 3).changed);
    ASSERT_TRUE(draft.place(choice(WorkshopTool::GateButton), 5, 5).changed);
    ASSERT_TRUE(draft.place(choice(WorkshopTool::Totem), 3, 8).changed);
    ASSERT_TRUE(draft.place(choice(WorkshopTool::TotemButton), 7, 8).changed);
    EXPECT_EQ(draft.objectAt(5, 5)->kind, ObjectKind::GateButton);
    EXPECT_EQ(draft.objectAt(7, 8)->kind, ObjectKind::TotemButton);
    // Placing a start moves the one there is, so its old cell (0, 4) empties and the level still
    // has a single start.
    ASSERT_TRUE(draft.place(choice(WorkshopTool::Start), 0, 2).changed);
    EXPECT_EQ(draft.objectAt(0, 4), nullptr);
    EXPECT_EQ(draft.objectAt(0, 2)->kind, ObjectKind::Start);
    // Cell (12, 9) lies on the right edge and on the top one. The door first faces right; one turn
    // then has the top edge to go to, which gives up. On (6, 0) only the bottom edge is at hand,
    // so there is nothing to turn to.
    ASSERT_TRUE(draft.place(choice(WorkshopTool::Door), 12, 9).changed);
    EXPECT_EQ(draft.objectAt(12, 9)->direction, Direction::Right);
    ASSERT_TRUE(draft.cycle(12, 9, Variant::Heading, 1).changed) << "a corner door turns to its other edge";
    EXPECT_EQ(draft.objectAt(12, 9)->direction, Direction::Up);
    ASSERT_TRUE(draft.place(choice(WorkshopTool::Door), 6, 0).changed);
    EXPECT_EQ(draft.objectAt(6, 0)->direction, Direction::Down);
    EXPECT_FALSE(draft.cycle(6, 0, Variant::Heading, 1).changed) << "a door on one edge has one side";
    // Ground: a totem may stand on closed ground, and is then a closed totem.
    ASSERT_TRUE(draft.paint(3, 8, true).changed);
    // This is the totem placed on (3, 8) above. Painting the ground under it changes the totem's
    // own line in the source, and that line is what the check looks for.
    EXPECT_NE(draft.text().find("totem 1 right closed"), std::string::npos) << draft.text();
    ASSERT_TRUE(draft.paint(1, 1, true).changed);
    EXPECT_TRUE(draft.isClosed(1, 1));
    ASSERT_TRUE(draft.paint(1, 1, false).changed);
    EXPECT_FALSE(draft.isClosed(1, 1));
    // After this mix of changes the text must be in the writer's own form: reading it and writing
    // it again gives the same bytes.
    EXPECT_EQ(levels::LevelSourceWriter::write(parsed(draft.text())), draft.text());
}

// Each case goes through three steps: prepare an open level, try one change, then compare the text
// and the history with what they were just before that change.
TEST(WorkshopDraft, RefusesWhatTheFormatRefusesAndChangesNothing) {
    // `before` brings the draft into the state that makes the change impossible. Its own outcome
    // is not checked, so a preparation that fails shows up only through a missing or different
    // refusal.
    struct Case {
        const char* what;
        std::function<void(WorkshopDraft&)> before;
        std::function<WorkshopDraft::Outcome(WorkshopDraft&)> change;
        const char* refusal;  // the beginning of the reason
    };
    // For cases where the open level itself is already enough to be refused.
    const auto none = [](WorkshopDraft&) {};
    const std::vector<Case> cases = {
        {"an object on closed ground", [](WorkshopDraft& d) { d.paint(5, 5, true); },
         [](WorkshopDraft& d) { return d.place(choice(WorkshopTool::Key), 5, 5); }, "Only on open ground"},
        {"closed ground under an object", [](WorkshopDraft& d) { d.place(choice(WorkshopTool::Key), 5, 5); },
         [](WorkshopDraft& d) { return d.paint(5, 5, true); }, "Only a totem stands on closed ground"},
        {"a door off the edge", none,
         [](WorkshopDraft& d) { return d.place(choice(WorkshopTool::Door), 5, 5); },
         "A door stands on the map's edge"},
        {"a gate button whose group has no gate", none,
         [](WorkshopDraft& d) { return d.place(choice(WorkshopTool::GateButton), 5, 5); },
         "No gate of group 1"},
        {"a totem button whose group has no totem", none,
         [](WorkshopDraft& d) { return d.place(choice(WorkshopTool::TotemButton), 5, 5); },
         "No totem of group 1"},
        {"the start cell erased", none, [](WorkshopDraft& d) { return d.erase(0, 4); },
         "The level needs its start"},
        {"the start cell covered", none,
         [](WorkshopDraft& d) { return d.place(choice(WorkshopTool::Key), 0, 4); },
         "The level needs its start"},
        {"the only door erased", none, [](WorkshopDraft& d) { return d.erase(12, 4); },
         "The level needs a door"},
        {"the only door covered", none,
         [](WorkshopDraft& d) { return d.place(choice(WorkshopTool::Key), 12, 4); },
         "The level needs a door"},
        {"the last gate of a group with a button",
         [](WorkshopDraft& d) {
             // The gate must come first, since a button without a gate in its group is refused.
             // Once both stand, erasing the gate would leave the button without one.
             d.place(choice(WorkshopTool::Gate), 3, 3);
             d.place(choice(WorkshopTool::GateButton), 5, 5);
         },
         [](WorkshopDraft& d) { return d.erase(3, 3); }, "Its buttons would switch nothing"},
        {"a totem group that looks like a gate group",
         [](WorkshopDraft& d) { d.place(choice(WorkshopTool::Gate), 3, 3); },
         [](WorkshopDraft& d) {
             // Gates and totems number their groups separately, yet share the marks on show: totem
             // group 6 gets the mark of gate group 1, so the two cannot stand in one level.
             WorkshopChoice t = choice(WorkshopTool::Totem);
             t.group = 6;
             return d.place(t, 5, 5);
         },
         "Totem group 6 would show the same mark as gate group 1"},
        {"a title with a comment sign", none, [](WorkshopDraft& d) { return d.setTitle("Gold # more"); },
         "A title has no '#'"},
        {"an empty title", none, [](WorkshopDraft& d) { return d.setTitle("   "); }, "A title is not empty"},
        {"a title too long", none, [](WorkshopDraft& d) { return d.setTitle(std::string(41, 'a')); },
         "A title has at most 40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WorkshopDraft draft = openLevel();
        c.before(draft);
        // Taken after the preparation, so that its steps do not count as changes made by the
        // refused one.
        const std::string before = draft.text();
        const bool couldUndo = draft.canUndo();
        const WorkshopDraft::Outcome out = c.change(draft);
        EXPECT_FALSE(out.changed);
        // Searching backwards from position 0 can match only at the very start, so this asks
        // whether the reason begins with the expected words. What follows them is free to change.
        EXPECT_EQ(out.refusal.rfind(c.refusal, 0), 0u) << out.refusal;
        EXPECT_EQ(draft.text(), before);
        // A refusal must not leave a step behind in the history. On an open level with no
        // preparation there is nothing to undo, and that must still hold afterwards.
        EXPECT_EQ(draft.canUndo(), couldUndo);
    }
    // Counters stay within what the format takes.
    WorkshopDraft draft = openLevel();
    // Values out of range are pulled to the nearest limit instead of being refused: -5 becomes 0
    // and 500 becomes 99.
    draft.setCounters(-5, 500);
    EXPECT_EQ(draft.level().numChest, 0);
    EXPECT_EQ(draft.level().numColumn, 99);
}

// Keeps the text after each change in `seen`, then walks the history back to the first entry and
// forward to the last one.
TEST(WorkshopDraft, UndoesAndRedoesAsFarAsItGoes) {
    WorkshopDraft draft = openLevel();
    const std::string first = draft.text();
    std::vector<std::string> seen = {first};
    // x runs over 1 to 11 and y goes up one row after 11 cells. At i = 110 the rows start again
    // from 0, so the last 40 rounds come back to cells painted earlier.
    for (int i = 0; i < 150; ++i) {
        const int x = 1 + i % 11;
        const int y = i / 11 % 10;
        if (y == 4) {
            // Row 4 holds the start and the door and is left alone, which takes out 11 rounds and
            // leaves at most 139 changes.
            continue;
        }
        // Painting the opposite of what is there makes a second visit open the cell again;
        // painting it closed twice would change nothing. Only real changes are recorded, so that
        // `seen` and the history keep the same length.
        if (draft.paint(x, y, !draft.isClosed(x, y)).changed) {
            seen.push_back(draft.text());
        }
    }
    // Makes sure the history is long enough for the walk to mean something: a limit of 100 steps
    // or fewer would be noticed.
    ASSERT_GT(seen.size(), 100u);
    for (std::size_t i = seen.size() - 1; i > 0; --i) {
        ASSERT_TRUE(draft.undo());
        // One undo takes back exactly one change, so the text must equal the entry before it, not
        // merely some earlier state.
        ASSERT_EQ(draft.text(), seen[i - 1]);
    }
    // At the first text there is nothing left, and undo says so by its result.
    EXPECT_FALSE(draft.undo());
    for (std::size_t i = 1; i < seen.size(); ++i) {
        ASSERT_TRUE(draft.redo());
    }
    EXPECT_EQ(draft.text(), seen.back());
    EXPECT_FALSE(draft.redo());
    // A change after an undo has no redo.
    draft.undo();
    // Cell (6, 4) is in the row the loop skipped, so it is certainly open and closing it is a real
    // change. That change has to discard the step the undo has just made available.
    ASSERT_TRUE(draft.paint(6, 4, true).changed);
    EXPECT_FALSE(draft.canRedo());
}

// A recorded solution lives only as long as the level can still hold it. A change that clashes
// with it goes through, removes it and says so in a note.
TEST(WorkshopDraft, DropsARecordedSolutionThatNoLongerFits) {
    WorkshopDraft draft = openLevel();
    // The flag of each unit tells gold from column: true is written as gold, false as a column, as
    // the text below shows.
    ASSERT_TRUE(draft.setIntended({{true, 3, 4}, {false, 5, 4}}, true, -1).changed);
    EXPECT_NE(draft.text().find("solution: gold 3 4, column 5 4\nreaches: door 2\n"), std::string::npos)
        << draft.text();
    // Cell (0, 4) is the start, where nothing can be placed, so the solution is refused when it is
    // recorded.
    EXPECT_FALSE(draft.setIntended({{true, 0, 4}}, true, -1).changed) << "on the start cell";
    // The key lands on (3, 4), where the solution puts its gold. The key wins: the change is made
    // and the solution goes.
    const WorkshopDraft::Outcome out = draft.place(choice(WorkshopTool::Key), 3, 4);
    EXPECT_TRUE(out.changed);
    EXPECT_FALSE(out.note.empty());
    EXPECT_TRUE(draft.level().solutions.empty());
    // Placing the key and dropping the solution are one step of the history, so a single undo
    // brings the solution back.
    draft.undo();
    EXPECT_EQ(draft.level().solutions.size(), 1u);
    // Fewer counters than the solution uses drop it as well.
    EXPECT_FALSE(draft.setCounters(0, 0).note.empty());
}

// A new level must already satisfy the parser, start cell included, and be in the writer's form
// before the player has touched it.
TEST(WorkshopDraft, StartsANewLevelThatReadsAsASource) {
    const WorkshopDraft draft(WorkshopDraft::newLevel("My first"));
    const LevelSource read = parsed(draft.text());
    EXPECT_EQ(read.title, "My first");
    EXPECT_NE(read.start(), nullptr);
    EXPECT_EQ(levels::LevelSourceWriter::write(read), draft.text());
}
