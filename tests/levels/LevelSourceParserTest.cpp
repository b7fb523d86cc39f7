// One source on its own: what the converter writes for it, and what it refuses.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "SourceText.h"
#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelXmlWriter.h"

namespace {

using levels::Diagnostic;
using levels::LevelSource;

// Parses one source text under the name test.txt, which the diagnostics then carry. The parser
// appends its findings to the vector given to its constructor, and the result goes into level; an
// empty return means the source was accepted.
std::vector<Diagnostic> parse(const SourceText& source, LevelSource& level) {
    std::vector<Diagnostic> problems;
    levels::LevelSourceParser("test.txt", problems).parse(source.text(), level);
    return problems;
}

// Puts one diagnostic on each line, for use in failure messages.
std::string joined(const std::vector<Diagnostic>& problems) {
    std::string out;
    for (const Diagnostic& d : problems) {
        out += d.text() + "\n";
    }
    return out;
}

// Converts one valid source and returns its "Level" element.
pugi::xml_node convert(const SourceText& source, pugi::xml_document& doc) {
    // The returned node is only a handle into doc, so the caller owns doc and must keep it alive
    // while reading the node. A refused source is recorded as a failure, but the conversion still
    // runs.
    LevelSource level;
    const std::vector<Diagnostic> problems = parse(source, level);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    levels::LevelXmlWriter::writeLevels({level}, doc);
    return doc.child("Levels").child("Level");
}

// Collects the ids in document order, so the index in the result is the tile number k that the
// tests calculate with.
std::vector<int> tileIds(pugi::xml_node level) {
    std::vector<int> ids;
    for (pugi::xml_node t = level.child("tile"); t; t = t.next_sibling("tile")) {
        ids.push_back(t.attribute("id").as_int());
    }
    return ids;
}

// Adds an intended solution (and a further line, when given) after the header.
void withSolution(SourceText& s, const std::string& first, const std::string& second = "reaches: door 2") {
    if (first.rfind("also:", 0) == 0) {
        s.header.push_back("solution: none");
        s.header.push_back("reaches: door 2");
        s.header.push_back(first);
        return;
    }
    s.header.push_back(first);
    s.header.push_back(second);
}

}  // namespace

TEST(LevelSourceParser, OneClosedCellLandsInItsOwnTileEntry) {
    // The k-th tile is column k / 10, game row 9 - k % 10.
    struct Case {
        int x, y;
    };
    // Cell (4, 2) must be tile 4 * 10 + (9 - 2) = 47, and (12, 9) must be tile 120. Cells at the
    // top, at the bottom and inside the map expose a flipped row or swapped axes.
    for (const Case c : {Case{1, 9}, Case{1, 0}, Case{12, 9}, Case{4, 2}, Case{7, 6}}) {
        SCOPED_TRACE("closed cell (" + std::to_string(c.x) + ", " + std::to_string(c.y) + ")");
        SourceText source;
        source.put(c.x, c.y, '~');
        pugi::xml_document doc;
        const std::vector<int> ids = tileIds(convert(source, doc));
        // 13 columns of 10 rows. The assertion stops the test here because the loop below indexes
        // all 130 entries.
        ASSERT_EQ(ids.size(), 130u);
        for (int k = 0; k < 130; ++k) {
            const bool here = k / 10 == c.x && 9 - k % 10 == c.y;
            // Checks every tile, so a second closed cell elsewhere fails as surely as a missing
            // one.
            EXPECT_EQ(ids[static_cast<size_t>(k)], here ? 1 : 0) << "tile " << k;
        }
    }
}

TEST(LevelSourceParser, HeaderBecomesTheLevelAttributes) {
    SourceText source;
    // The four numbers all differ and one is negative, so swapped attributes or a lost sign would
    // show.
    source.header = {"title: Numbers", "gold: 3", "columns: 2", "world: -4 7", "scored: yes"};
    pugi::xml_document doc;
    const pugi::xml_node level = convert(source, doc);
    EXPECT_EQ(level.attribute("numChest").as_int(), 3);
    EXPECT_EQ(level.attribute("numColumn").as_int(), 2);
    EXPECT_EQ(level.attribute("xLevel").as_int(), -4);
    EXPECT_EQ(level.attribute("yLevel").as_int(), 7);
    // Compared as text on purpose: a missing attribute reads as an empty string and fails here,
    // while as_int would return 0 for it and hide the loss.
    EXPECT_EQ(std::string(level.attribute("ee").value()), "0");
}

// Every kind of object, read back the way the game's loader reads it.
TEST(LevelSourceParser, EveryObjectIsWrittenWhereTheLoaderFindsIt) {
    SourceText source;
    // Replaces all ten rows, top row first, so map[0] is game row 9. The characters K / $ | O X
    // and S have fixed meanings and need no legend entry; the letters defined below do. Upper and
    // lower case are different characters, as with T and t.
    source.map = {
        "..........G..",  // y 9
        "K/$|OX.......",  // y 8
        ".............",  // y 7
        "..g..b.......",  // y 6
        "..h..c.......",  // y 5
        "S.....E.....D",  // y 4
        "..t..T.......",  // y 3
        "..a..l.......",  // y 2
        ".............",  // y 1
        "............."   // y 0
    };
    // The goal names its treasure by word and must come out as index 7. Only the totem is marked
    // closed, which the tile check at the end relies on. The decor line takes no map character, as
    // it gives its own position.
    source.legend = {"D = door exit right",  "G = goal crown",          "E = enemy down",
                     "g = gate 2 up",        "h = gate 3 down",         "b = gate-button 2",
                     "c = gate-button 3",    "T = totem 1 left closed", "t = totem-button 1",
                     "a = arrow right left", "l = arrow down right",    "decor Decor_palm 17 301"};
    pugi::xml_document doc;
    const pugi::xml_node level = convert(source, doc);

    struct Expected {
        const char* element;
        const char* str;  // the "str" attribute, or the empty string when the element has none
        int x, y;         // the game's cell
        std::vector<std::pair<const char*, int>> attributes;
    };
    // One entry for each drawn character. Directions become numbers: the enemy's down is 3 and the
    // totem's left is 4, while each arrow's index follows its first direction, right 2 and down 3.
    // A gate's up attribute is 1 for up and 0 for down.
    const std::vector<Expected> expected = {
        {"other", "Key_1", 0, 8, {}},
        {"other", "Saber_1", 1, 8, {}},
        {"other", "Chest_5", 2, 8, {}},
        {"other", "column_2_down", 3, 8, {}},
        {"other", "Hole_2", 4, 8, {}},
        {"other", "Enemy_Skeleton_5", 5, 8, {}},
        {"other", "BeginCellColumn", 0, 4, {}},
        {"other", "Door_4", 12, 4, {}},
        {"goal", "goal_1", 10, 9, {{"index", 7}}},
        {"EnemyPirate", "", 6, 4, {{"index", 3}}},
        {"gate", "", 2, 6, {{"index", 2}, {"up", 1}}},
        {"gate", "", 2, 5, {{"index", 3}, {"up", 0}}},
        {"gateButton", "", 5, 6, {{"index", 2}}},
        {"gateButton", "", 5, 5, {{"index", 3}}},
        {"Totem", "", 5, 3, {{"index", 1}, {"indexGo", 4}}},
        {"TotemButton", "", 2, 3, {{"index", 1}}},
        {"ArrowCell", "ArrowCellLeft", 2, 2, {{"index", 2}}},
        {"ArrowCell", "ArrowCell", 5, 2, {{"index", 3}}},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.element) + " " + e.str + " at (" + std::to_string(e.x) + ", " +
                     std::to_string(e.y) + ")");
        // Counts matches instead of stopping at the first, so an object written twice fails like
        // one that is missing.
        int found = 0;
        for (pugi::xml_node n = level.child(e.element); n; n = n.next_sibling(e.element)) {
            int column = 0;
            int row = 0;
            if (std::string(e.element) == "other") {
                // Single-precision division, truncated; the loader turns the file row into 9 - r.
                column = static_cast<int>(n.attribute("x").as_float() / 32.0f);
                // File rows count down from the top in steps of 32, game rows count up from the
                // bottom. A y of 160 is file row 5 and so game row 4.
                row = 9 - static_cast<int>(n.attribute("y").as_float() / 32.0f);
            } else {
                // The other element kinds are read as whole numbers, with integer division and the
                // same row flip.
                column = n.attribute("x").as_int() / 32;
                row = 9 - n.attribute("y").as_int() / 32;
            }
            // An element without a str attribute reads as an empty string here, which is why the
            // table uses "" for those. Elements of the same name in other cells are passed over.
            if (column != e.x || row != e.y || std::string(n.attribute("str").value()) != e.str) {
                continue;
            }
            ++found;
            // Reached only by the element whose cell and str match, so these values are compared
            // with the right object.
            for (const auto& [name, value] : e.attributes) {
                EXPECT_EQ(n.attribute(name).as_int(), value) << name;
            }
        }
        EXPECT_EQ(found, 1);
    }
    // 8 "other" entries, the cell elements above, nothing else beside the tiles and the decoration.
    int elements = 0;
    for (pugi::xml_node n : level.children()) {
        // The comparison adds 1 for each child that is not a tile.
        elements += std::string(n.name()) != "tile";
    }
    // The 18 expected entries plus the one decoration make 19. Any further element, even of a kind
    // the table does not list, breaks the count.
    EXPECT_EQ(elements, static_cast<int>(expected.size()) + 1);

    const pugi::xml_node decor = level.child("decor");
    // A decoration keeps its layout coordinates as the source gives them: no cell size is applied
    // and the row is not flipped.
    EXPECT_EQ(decor.attribute("x").as_int(), 17);
    EXPECT_EQ(decor.attribute("y").as_int(), 301);
    EXPECT_STREQ(decor.attribute("str").value(), "Decor_palm");

    // The totem's cell is closed ground, all others open.
    const std::vector<int> ids = tileIds(level);
    for (int k = 0; k < 130; ++k) {
        // The totem at (5, 3) is tile 5 * 10 + 6 = 56. Gates, goal, enemy and arrows must leave
        // their tiles at 0.
        EXPECT_EQ(ids[static_cast<size_t>(k)], k == 5 * 10 + (9 - 3) ? 1 : 0) << "tile " << k;
    }
}

TEST(LevelSourceParser, GroupsComeInTheLoadersOrder) {
    SourceText source;
    // Every character drawn here needs its legend entry below; the default start cell and door
    // stay on the map. The legend lists the goal first and the gate last, so the expected order
    // cannot come from the legend.
    source.put(3, 3, 'G').put(4, 4, 'E').put(5, 5, 'b').put(6, 6, 'g');
    source.legend = {"D = door exit right", "G = goal 1", "E = enemy up", "b = gate-button 1",
                     "g = gate 1 down"};
    pugi::xml_document doc;
    const pugi::xml_node level = convert(source, doc);
    std::vector<std::string> names;
    for (pugi::xml_node n : level.children()) {
        // Keeps a name only where it differs from the one before, so a run of equal elements
        // counts once. A group split in two would put its name in the list twice and fail the
        // comparison.
        if (names.empty() || names.back() != n.name()) {
            names.emplace_back(n.name());
        }
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"tile", "other", "gate", "gateButton", "EnemyPirate", "goal"}));
}

TEST(LevelSourceParser, RefusesBrokenSourcesNamingTheLine) {
    struct Case {
        // Names the case in the failure trace; the parser never sees it.
        const char* what;
        std::function<void(SourceText&)> change;
        // A function and not a number, because the position of map rows and legend entries depends
        // on the text after the change. It is called with the changed source.
        std::function<int(const SourceText&)> line;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"a row one cell short", [](SourceText& s) { s.map[2] = "............"; },
         [](const SourceText& s) { return s.rowLine(2); }, "this map row has 12 cells; every row has 13"},
        {"a row one cell long", [](SourceText& s) { s.map[9] += "."; },
         [](const SourceText& s) { return s.rowLine(9); }, "this map row has 14 cells"},
        {"nine rows", [](SourceText& s) { s.map.pop_back(); },
         [](const SourceText& s) { return s.mapLine(); }, "the map has 9 rows"},
        {"eleven rows", [](SourceText& s) { s.map.push_back("............."); },
         [](const SourceText& s) { return s.mapLine(); }, "the map has 11 rows"},
        {"an unknown character", [](SourceText& s) { s.put(6, 7, 'Q'); },
         [](const SourceText& s) { return s.rowLine(2); }, "unknown map character 'Q' at cell (6, 7)"},
        {"no start cell", [](SourceText& s) { s.put(0, 4, '.'); },
         [](const SourceText& s) { return s.mapLine(); }, "no start cell"},
        {"two start cells", [](SourceText& s) { s.put(5, 1, 'S'); },
         [](const SourceText& s) { return s.rowLine(8); }, "a second start cell at cell (5, 1)"},
        {"neither door nor goal",
         [](SourceText& s) {
             // Erasing the door from the map alone would leave D defined but not drawn, which is a
             // fault of its own. Clearing the legend keeps this case to one problem.
             s.put(12, 4, '.');
             s.legend.clear();
         },
         [](const SourceText& s) { return s.mapLine(); }, "neither a door nor a goal"},
        {"an enemy on closed ground",
         [](SourceText& s) {
             // Drawn and defined together, since either one alone is refused for another reason.
             // The new entry is legendLine(1), after the default door at index 0.
             s.put(6, 6, 'E');
             s.legend.push_back("E = enemy left closed");
         },
         [](const SourceText& s) { return s.legendLine(1); },
         "an enemy pirate cannot stand on closed ground"},
        {"a goal on closed ground",
         [](SourceText& s) {
             s.put(6, 6, 'G');
             s.legend.push_back("G = goal 0 closed");
         },
         [](const SourceText& s) { return s.legendLine(1); }, "a goal cannot stand on closed ground"},
        {"a definition that is never drawn", [](SourceText& s) { s.legend.push_back("E = enemy up"); },
         [](const SourceText& s) { return s.legendLine(1); }, "'E' is defined but not drawn on the map"},
        {"a fixed character redefined", [](SourceText& s) { s.legend.push_back("K = enemy up"); },
         [](const SourceText& s) { return s.legendLine(1); }, "'K' always means a key"},
        {"a character defined twice", [](SourceText& s) { s.legend.push_back("D = door exit up"); },
         [](const SourceText& s) { return s.legendLine(1); }, "'D' is already defined on line"},
        {"a door without its side", [](SourceText& s) { s.legend[0] = "D = door right"; },
         [](const SourceText& s) { return s.legendLine(0); },
         "should read 'D = door exit up|right|down|left'"},
        {"a treasure that does not exist",
         [](SourceText& s) {
             // The goal is drawn so that its number is the only fault. 8 is just past 7, the index
             // the crown gets in the test above.
             s.put(5, 5, 'G');
             s.legend.push_back("G = goal 8");
         },
         [](const SourceText& s) { return s.legendLine(1); }, "should read 'G = goal TREASURE"},
        {"an unknown kind",
         [](SourceText& s) {
             // The kind is refused in the legend; the drawn P must not add an unknown character to
             // the report.
             s.put(5, 5, 'P');
             s.legend.push_back("P = parrot");
         },
         [](const SourceText& s) { return s.legendLine(1); }, "unknown kind 'parrot'"},
        {"a gate button without its gate",
         [](SourceText& s) {
             // The button's definition is valid by itself, so the report points at the map row
             // where it is drawn: y 5 is row 4.
             s.put(5, 5, 'b');
             s.legend.push_back("b = gate-button 2");
         },
         [](const SourceText& s) { return s.rowLine(4); }, "no gate of group 2"},
        {"a totem group with the mark of a gate group",
         [](SourceText& s) {
             // Gate group 2 and totem group 4 are accepted together, while totem group 5 clashes
             // with the gates. T and u both belong to group 5, yet a single problem is expected,
             // on the row y 7 that holds them.
             s.put(5, 5, 'g').put(7, 7, 't').put(8, 7, 'T').put(9, 7, 'u');
             s.legend.insert(s.legend.end(),
                             {"g = gate 2 up", "t = totem 4 left", "T = totem 5 left", "u = totem-button 5"});
         },
         [](const SourceText& s) { return s.rowLine(2); },
         "totem group 5 would show the same mark as gate group 2"},
        {"a negative gold count", [](SourceText& s) { s.header[1] = "gold: -1"; },
         [](const SourceText&) { return 2; }, "'gold' takes one whole number"},
        {"more gold than a level can hold", [](SourceText& s) { s.header[1] = "gold: 2147483647"; },
         [](const SourceText&) { return 2; }, "from 0 to 99"},
        {"a hundred columns", [](SourceText& s) { s.header[2] = "columns: 100"; },
         [](const SourceText&) { return 3; }, "from 0 to 99"},
        {"a world position beyond any map", [](SourceText& s) { s.header[3] = "world: 0 100001"; },
         [](const SourceText&) { return 4; }, "each from -100000 to 100000"},
        {"a missing header", [](SourceText& s) { s.header.erase(s.header.begin() + 2); },
         [](const SourceText&) { return 1; }, "the header line 'columns: ...' is missing"},
        {"scored neither yes nor no", [](SourceText& s) { s.header[4] = "scored: maybe"; },
         [](const SourceText&) { return 5; }, "'scored' is 'yes' or 'no'"},
        {"a chapter without a treasure", [](SourceText& s) { s.header.push_back("chapter: 9"); },
         [](const SourceText&) { return 6; }, "'chapter' takes the chapter's number, 1 to 8"},
        {"chapter zero", [](SourceText& s) { s.header.push_back("chapter: 0"); },
         [](const SourceText&) { return 6; }, "'chapter' takes the chapter's number"},
        {"a decoration outside the layout",
         [](SourceText& s) { s.legend.push_back("decor Decor_rock 481 10"); },
         [](const SourceText& s) { return s.legendLine(1); }, "outside the 480 x 320 layout"},
        {"a solution without what it reaches", [](SourceText& s) { s.header.push_back("solution: none"); },
         [](const SourceText&) { return 6; }, "'solution' needs a line 'reaches: door N'"},
        {"what a solution reaches without the solution",
         [](SourceText& s) { s.header.push_back("reaches: door 2"); }, [](const SourceText&) { return 6; },
         "'reaches' needs a line 'solution: ...'"},
        {"a further outcome without the solution",
         [](SourceText& s) { s.header.push_back("also: none reaches door 2"); },
         [](const SourceText&) { return 6; }, "'also' adds to a 'solution'"},
        {"a further outcome without its outcome", [](SourceText& s) { withSolution(s, "also: gold 3 3"); },
         [](const SourceText&) { return 8; }, "'also' reads 'also: PLACEMENT reaches door N'"},
        {"a unit of no known kind", [](SourceText& s) { withSolution(s, "solution: chest 3 3"); },
         [](const SourceText&) { return 6; }, "units 'gold X Y' and 'column X Y' separated by commas"},
        {"a unit without its row", [](SourceText& s) { withSolution(s, "solution: gold 3 3, column 4"); },
         [](const SourceText&) { return 6; }, "units 'gold X Y'"},
        {"a unit outside the map", [](SourceText& s) { withSolution(s, "solution: column 13 0"); },
         [](const SourceText&) { return 6; }, "the column at (13, 0) lies outside the map"},
        {"a unit on closed ground",
         [](SourceText& s) {
             // One gold is allowed here, because the default count of 0 would add a second problem
             // about using too much.
             s.put(3, 3, '~');
             s.header[1] = "gold: 1";
             withSolution(s, "solution: gold 3 3");
         },
         [](const SourceText&) { return 6; }, "the gold at cell (3, 3) would stand on closed ground"},
        {"a unit on the key",
         [](SourceText& s) {
             // K is a fixed character and needs no legend entry. The gold count is raised for the
             // same reason as in the case before.
             s.put(3, 3, 'K');
             s.header[1] = "gold: 1";
             withSolution(s, "solution: gold 3 3");
         },
         [](const SourceText&) { return 6; }, "the gold at cell (3, 3) would stand on a key"},
        {"two units on one cell",
         [](SourceText& s) {
             // Exactly one of each unit is allowed, so the counts fit and the shared cell is the
             // only fault.
             s.header[1] = "gold: 1";
             s.header[2] = "columns: 1";
             withSolution(s, "solution: gold 3 3, column 3 3");
         },
         [](const SourceText&) { return 6; }, "two units on cell (3, 3)"},
        {"more gold than the level gives", [](SourceText& s) { withSolution(s, "solution: gold 3 3"); },
         [](const SourceText&) { return 6; }, "uses 1 gold; the level gives 0"},
        {"more columns than the level gives",
         [](SourceText& s) {
             // The two columns stand on different open cells, which leaves the count of 2 against
             // 1 as the only fault.
             s.header[2] = "columns: 1";
             withSolution(s, "solution: column 3 3, column 4 4");
         },
         [](const SourceText&) { return 6; }, "uses 2 columns; the level gives 1"},
        {"a door the level does not have",
         [](SourceText& s) {
             // Turns the door character into a goal without touching the map. The level still has
             // an end and stays valid, but no door is left for the solution to reach.
             s.legend = {"D = goal cup"};
             withSolution(s, "solution: none", "reaches: door 2");
         },
         [](const SourceText&) { return 6; }, "the level has no door to reach"},
        {"a treasure the level does not hold",
         [](SourceText& s) {
             // The level holds a cup while the solution asks for an egg. The message gives the
             // treasure by its number, 3, although the source used its name.
             s.legend = {"D = goal cup"};
             withSolution(s, "solution: none", "reaches: goal egg");
         },
         [](const SourceText&) { return 6; }, "no goal holding treasure 3"},
        {"an outcome of no known kind",
         [](SourceText& s) { withSolution(s, "solution: none", "reaches: exit 2"); },
         [](const SourceText&) { return 7; }, "an outcome reads 'door N'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so no change carries over into the next.
        SourceText source;
        c.change(source);
        LevelSource level;
        const std::vector<Diagnostic> problems = parse(source, level);
        // Exactly one problem: a fault must not set off follow-up reports. The assertion also
        // guards problems[0] below, and when it fails the remaining cases are not run.
        ASSERT_EQ(problems.size(), 1u) << joined(problems);
        EXPECT_EQ(problems[0].file, "test.txt");
        // c.line must run after c.change, as it measures the changed text.
        EXPECT_EQ(problems[0].line, c.line(source)) << joined(problems);
        // Only a part of the message is compared, so the table can leave out the rest of the
        // wording.
        EXPECT_NE(problems[0].message.find(c.message), std::string::npos) << joined(problems);
    }
}

TEST(LevelSourceParser, CommentsAndBlankLinesAreIgnoredOutsideTheMap) {
    SourceText source;
    // Pushes the title from header[0] to header[1], which is the line that gets the trailing
    // comment next.
    source.header.insert(source.header.begin(), "# a designer's note");
    source.header[1] += "   # with a trailing comment";
    // A blank line and an indented comment after the legend entries must be read neither as
    // definitions nor as decorations.
    source.legend.push_back("");
    source.legend.push_back("   # another note");
    LevelSource level;
    const std::vector<Diagnostic> problems = parse(source, level);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    // The title must end before the spaces in front of the comment sign, so both the comment and
    // the padding are cut off.
    EXPECT_EQ(level.title, "Test");
}

TEST(LevelSourceParser, ReadsTheIntendedSolutions) {
    SourceText source;
    source.header = {"title: Two ways",
                     "gold: 1",
                     "columns: 2",
                     "world: 0 0",
                     "scored: yes",
                     "solution: gold 3 2, column 5 4",
                     "reaches: door 2",
                     "also: column 6 6, column 7 7, gold 1 1 reaches door 9",
                     "also: none reaches goal 4"};
    // The last solution names this goal by number, 4, while the legend uses the word harp; both
    // must mean the same treasure.
    source.put(6, 0, 'G');
    source.legend.push_back("G = goal harp");
    // Units may lie under an enemy pirate and on an arrow cell, as the game allows.
    source.put(7, 7, 'E');
    // The second solution puts a column on this cell, (7, 7), and its gold on the arrow at (1, 1).
    // Neither may be refused the way a unit on a key or on closed ground is.
    source.legend.push_back("E = enemy left");
    source.put(1, 1, 'a');
    source.legend.push_back("a = arrow up right");
    LevelSource level;
    const std::vector<Diagnostic> problems = parse(source, level);
    ASSERT_TRUE(problems.empty()) << joined(problems);
    ASSERT_EQ(level.solutions.size(), 3u);
    // Writes a placement as short text, a gold at (3, 2) as "g3,2 ", so that one comparison covers
    // kind, cell and order.
    auto units = [](const levels::IntendedSolution& s) {
        std::string out;
        for (const levels::PlacedUnit& u : s.placement) {
            out += (u.gold ? "g" : "c") + std::to_string(u.x) + "," + std::to_string(u.y) + " ";
        }
        return out;
    };
    EXPECT_EQ(units(level.solutions[0]), "g3,2 c5,4 ");
    EXPECT_TRUE(level.solutions[0].door);
    EXPECT_EQ(level.solutions[0].target, 2);
    EXPECT_EQ(level.solutions[0].line, 6);
    // The gold stays last, as in the source: units are not sorted or grouped by kind.
    EXPECT_EQ(units(level.solutions[1]), "c6,6 c7,7 g1,1 ");
    EXPECT_EQ(level.solutions[1].target, 9);
    EXPECT_EQ(level.solutions[1].line, 8);
    // The word none gives an empty placement, yet the solution still counts as one of the three.
    EXPECT_EQ(units(level.solutions[2]), "");
    // With door false, target holds a treasure number instead of a door number.
    EXPECT_FALSE(level.solutions[2].door);
    EXPECT_EQ(level.solutions[2].target, 4);
}
