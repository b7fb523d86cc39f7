// Sources written back: every shipped source read and written unchanged is the same bytes, and a
// change touches only the lines of what changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "LevelConverter.h"
#include "SourceText.h"
#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelSourceWriter.h"

namespace {

using levels::LevelObject;
using levels::LevelSource;
using levels::LevelSourceWriter;
using levels::ObjectKind;

// Binary mode keeps every \r and \n as it is on disk, which the byte-for-byte comparisons below
// depend on. A file that cannot be opened reads as an empty string.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Parses text that is expected to be valid. A refusal is recorded as a failure with the first
// diagnostic and the text itself, but it does not stop the test: the caller goes on with whatever
// the level holds by then.
LevelSource parsed(const std::string& text) {
    std::vector<levels::Diagnostic> problems;
    LevelSource level;
    const bool ok = levels::LevelSourceParser("test.txt", problems).parse(text, level);
    EXPECT_TRUE(ok) << (problems.empty() ? "" : problems.front().text()) << "\n" << text;
    return level;
}

// Splits at \n and drops it, so with \r\n ends the \r stays at the end of each line. A last line
// counts with or without its break: "a\nb" and "a\nb\n" both give two lines.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        out.push_back(line);
    }
    return out;
}

// The lines of `after` that `before` does not have, and the other way round.
std::pair<std::vector<std::string>, std::vector<std::string>> difference(const std::string& before,
                                                                         const std::string& after) {
    // Lines are matched one for one, whatever their place in the file.
    std::vector<std::string> a = lines(before), b = lines(after);
    std::vector<std::string> added, removed;
    for (const std::string& line : b) {
        auto at = std::find(a.begin(), a.end(), line);
        if (at == a.end()) {
            added.push_back(line);
        } else {
            // Each match uses up one copy, so repeated lines are counted: if a map row of plain ~
            // stands five times before and four times after, one copy is left over as removed.
            a.erase(at);
        }
    }
    removed = a;
    // Both lists come back sorted, so a caller must sort what it expects before comparing.
    std::sort(added.begin(), added.end());
    std::sort(removed.begin(), removed.end());
    return {added, removed};
}

// Finds the object by the game's coordinates, where y counts up from the bottom of the ten rows
// and row counts down from the top: y 8 is row 1. The pointer leads into level.objects, so a
// change through it edits the level, and it is good only until that vector grows or shrinks. An
// empty cell gives null.
LevelObject* objectAt(LevelSource& level, int x, int y) {
    for (LevelObject& o : level.objects) {
        if (o.column == x && o.row == 9 - y) {
            return &o;
        }
    }
    return nullptr;
}

}  // namespace

TEST(LevelSourceWriter, WritesEveryShippedSourceBackByteForByte) {
    const auto files = levels::LevelConverter::sourceFiles(LEVEL_SOURCES);
    // Without a lower bound, a wrong or empty source folder would let the loop below pass without
    // comparing anything.
    ASSERT_GE(files.size(), 61u);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string text = readFile(file);
        const LevelSource level = parsed(text);
        EXPECT_EQ(LevelSourceWriter::write(level), text);
    }
}

TEST(LevelSourceWriter, KeepsLineEndsAndAMissingLastBreak) {
    SourceText s;
    s.put(5, 5, 'E');
    s.legend.push_back("E = enemy up   # the guard");
    std::string crlf;
    for (const std::string& line : lines(s.text())) {
        crlf += line + "\r\n";
    }
    // Cuts off only the last character, the break after the last line.
    const std::string noBreak = s.text().substr(0, s.text().size() - 1);
    for (const std::string& text : {crlf, noBreak}) {
        EXPECT_EQ(LevelSourceWriter::write(parsed(text)), text);
    }
    // A changed line keeps the file's line ends.
    LevelSource level = parsed(crlf);
    // The changed level comes from the \r\n text, so the rewritten definition has to take over
    // that line end.
    objectAt(level, 5, 5)->direction = levels::Direction::Left;
    const std::string written = LevelSourceWriter::write(level);
    // The match runs from "left" straight to the line end, so the remark "# the guard" must be
    // gone from the rewritten line.
    EXPECT_NE(written.find("E = enemy left\r\n"), std::string::npos) << written;
    // In a \r\n text an empty line gives \r\n\r\n, so two \n side by side can only come from an
    // empty line written without its \r.
    EXPECT_EQ(written.find("\n\n"), std::string::npos) << "every line keeps its \\r";
}

// Each change, made on level 5 of the shipped world, and the lines it adds and removes: nothing else
// of the file moves.
TEST(LevelSourceWriter, ChangesOnlyTheLinesOfWhatChanged) {
    const std::string source = readFile(std::filesystem::path(LEVEL_SOURCES) / "level05.txt");
    struct Case {
        const char* what;
        std::function<void(LevelSource&)> change;
        std::vector<std::string> added, removed;
    };
    const std::vector<Case> cases = {
        {"title",
         [](LevelSource& l) { l.title = "A guard of my own"; },
         {"title: A guard of my own"},
         {"title: The guard"}},
        {"counters", [](LevelSource& l) { l.numChest = 3; }, {"gold: 3"}, {"gold: 1"}},
        {"the only enemy turned: its own line changes",
         [](LevelSource& l) { objectAt(l, 6, 8)->direction = levels::Direction::Left; },
         {"E = enemy left"},
         {"E = enemy down"}},
        {"a second enemy, as the first: the same character, no new line",
         [](LevelSource& l) {
             // A copy, not a reference: push_back below may move the vector's storage, and a
             // reference into it would then dangle.
             LevelObject e = *objectAt(l, 6, 8);
             e.column = 4;
             // The new cell is column 4, y 7, which is row 2. In the map line expected below, the
             // fifth character turns from . to E.
             e.row = 9 - 7;
             // Clears the copied character, so the writer has to find out by itself that the first
             // enemy's E already stands for this definition.
             e.symbol = 0;
             l.objects.push_back(e);
         },
         {"~~~~EO.~.~~~~"},
         {"~~~~.O.~.~~~~"}},
        {"an intended solution dropped",
         [](LevelSource& l) { l.solutions.clear(); },
         {},
         {"solution: gold 4 7", "reaches: door 6", "also: gold 4 7, column 9 4 reaches door 7"}},
        {"a door erased: its definition goes",
         [](LevelSource& l) {
             // U is the door that leads up into level 7. Its map cell becomes free sand and its
             // legend line has no user left.
             l.objects.erase(std::remove_if(l.objects.begin(), l.objects.end(),
                                            [](const LevelObject& o) { return o.symbol == 'U'; }),
                             l.objects.end());
             // The last solution is the one that reaches door 7, so it leaves together with that
             // door.
             l.solutions.pop_back();
         },
         {"~~~~~~~~.~~~~"},
         {"~~~~~~~~U~~~~", "U = door exit up", "also: gold 4 7, column 9 4 reaches door 7"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Parsed afresh for each case, so that no change carries over into the next one.
        LevelSource level = parsed(source);
        c.change(level);
        const std::string written = LevelSourceWriter::write(level);
        const auto [added, removed] = difference(source, written);
        std::vector<std::string> wantAdded = c.added, wantRemoved = c.removed;
        std::sort(wantAdded.begin(), wantAdded.end());
        std::sort(wantRemoved.begin(), wantRemoved.end());
        EXPECT_EQ(added, wantAdded);
        EXPECT_EQ(removed, wantRemoved);
        // What was written reads back as the changed level, and writes back the same.
        const LevelSource again = parsed(written);
        EXPECT_EQ(LevelSourceWriter::write(again), written);
    }
}

TEST(LevelSourceWriter, PutsNewLinesAfterTheirKind) {
    SourceText s;
    s.legend.push_back("# the end");
    LevelSource level = parsed(s.text());
    level.numChest = 1;
    // The lines expected below show how this reads: {true, 2, 4} becomes "gold 2 4", and true with
    // 2 becomes "door 2".
    level.solutions.push_back({{{true, 2, 4}}, true, 2, 0});
    LevelObject gate;
    gate.kind = ObjectKind::Gate;
    gate.group = 1;
    gate.raised = true;
    gate.column = 6;
    gate.row = 5;
    // The button takes over the gate's group, row and raised flag; only the kind and the column
    // differ. Its expected line, "gate-button 1", has no "up" although the flag is set.
    LevelObject button = gate;
    button.kind = ObjectKind::GateButton;
    button.column = 3;
    level.objects.push_back(gate);
    level.objects.push_back(button);
    const std::string written = LevelSourceWriter::write(level);
    const std::vector<std::string> out = lines(written);
    // Gives the index of a line, or the number of lines if it is absent. An absent line cannot
    // pass for one that follows its neighbour, because the last line is checked to be "# the end".
    const auto at = [&](const std::string& line) {
        return std::find(out.begin(), out.end(), line) - out.begin();
    };
    EXPECT_EQ(at("gold: 1"), at("title: Test") + 1) << written;
    EXPECT_EQ(at("solution: gold 2 4"), at("scored: no") + 1);
    EXPECT_EQ(at("reaches: door 2"), at("scored: no") + 2);
    EXPECT_EQ(at("g = gate 1 up"), at("D = door exit right") + 1);
    EXPECT_EQ(at("b = gate-button 1"), at("D = door exit right") + 2);
    // New definitions go in above the remark that closes the legend, not at the end of the file.
    EXPECT_EQ(out.back(), "# the end");
    EXPECT_EQ(LevelSourceWriter::write(parsed(written)), written);
}

TEST(LevelSourceWriter, WritesALevelMadeInTheGameInTheUsualLayout) {
    // This level was never parsed, so there are no source lines to keep. The columns, world and
    // scored lines in the expected text come from fields left at their defaults.
    LevelSource level;
    level.title = "Made here";
    level.numChest = 1;
    for (auto& row : level.closed) {
        row.fill(true);
    }
    // Opens row 4 across all 13 columns; it is the only map line below that is not all ~.
    for (int c = 0; c < 13; ++c) {
        level.closed[4][static_cast<std::size_t>(c)] = false;
    }
    // The column is left at its default, and S appears in the first cell. The start gets no legend
    // line, while the door does.
    LevelObject start;
    start.kind = ObjectKind::Start;
    start.row = 4;
    LevelObject door;
    door.kind = ObjectKind::Door;
    door.direction = levels::Direction::Right;
    door.column = 12;
    door.row = 4;
    level.objects = {start, door};
    const std::string written = LevelSourceWriter::write(level);
    EXPECT_EQ(written,
              "title: Made here\ngold: 1\ncolumns: 0\nworld: 0 0\nscored: yes\n\nmap:\n~~~~~~~~~~~~~\n"
              "~~~~~~~~~~~~~\n~~~~~~~~~~~~~\n~~~~~~~~~~~~~\nS...........D\n~~~~~~~~~~~~~\n~~~~~~~~~~~~~\n"
              "~~~~~~~~~~~~~\n~~~~~~~~~~~~~\n~~~~~~~~~~~~~\n\nD = door exit right\n");
    EXPECT_EQ(LevelSourceWriter::write(parsed(written)), written);
}

TEST(LevelSourceWriter, GivesEveryDefinitionACharacterOfItsOwn) {
    LevelSource level = parsed(SourceText().text());
    // Enemies in every heading and gates of six groups: ten definitions, none of them alike.
    for (int i = 0; i < 4; ++i) {
        LevelObject e;
        e.kind = ObjectKind::Enemy;
        e.direction = static_cast<levels::Direction>(i + 1);
        e.column = i + 2;
        e.row = 1;
        level.objects.push_back(e);
    }
    for (int g = 1; g <= 6; ++g) {
        LevelObject gate;
        gate.kind = ObjectKind::Gate;
        gate.group = g;
        gate.column = g + 2;
        gate.row = 3;
        level.objects.push_back(gate);
        // The same object is pushed again as the button of its group, so each group adds a gate on
        // row 3 and a button on row 6, in columns 3 to 8. None of the added objects share a cell,
        // which lets the search below tell them apart by cell alone.
        gate.kind = ObjectKind::GateButton;
        gate.row = 6;
        level.objects.push_back(gate);
    }
    const LevelSource again = parsed(LevelSourceWriter::write(level));
    ASSERT_EQ(again.objects.size(), level.objects.size());
    for (const LevelObject& o : level.objects) {
        const auto twin = std::find_if(again.objects.begin(), again.objects.end(), [&](const LevelObject& a) {
            return a.column == o.column && a.row == o.row;
        });
        // Must stop the test here, since the next line dereferences the iterator.
        ASSERT_NE(twin, again.objects.end());
        // Compares definitions and not characters, as the writer is free to choose those. If two
        // unlike definitions shared a character, one of these objects would read back as the
        // other.
        EXPECT_EQ(LevelSourceWriter::definitionOf(again, *twin), LevelSourceWriter::definitionOf(level, o));
    }
}
