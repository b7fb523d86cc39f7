// The workshop driven through the real launcher as a player drives it: a level built with the mouse
// and the keys, judged, tested in the game scene and back, recorded, saved, won; every element placed,
// changed and erased both ways; files that do not read refused with their line, nothing lost.
#include "LauncherRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levelsource/LevelSourceParser.h"
#include "levelsource/LevelSourceWriter.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace launcherrun;
using nlohmann::json;

namespace {

// A script made a line at a time, each command a couple of frames after the one before.
class Script {
  public:
    Script& at(long frame) {
        next = frame;
        return *this;
    }
    Script& add(const std::string& command, long gap = 2) {
        text += std::to_string(next) + " " + command + "\n";
        next += gap;
        return *this;
    }
    Script& key(const std::string& name) { return add("key " + name); }
    Script& tapCell(int x, int y, const std::string& how = "tap") {
        const auto p = cellTap(x, y);
        return add(how + " " + std::to_string(p.first) + " " + std::to_string(p.second));
    }
    // A drag of the mouse along a row of cells, through each of them.
    Script& drag(int x0, int x1, int y) {
        const auto from = cellTap(x0, y);
        add("down 0 " + std::to_string(from.first) + " " + std::to_string(from.second), 1);
        for (int x = x0 + 1; x <= x1; ++x) {
            const auto p = cellTap(x, y);
            add("move 0 " + std::to_string(p.first) + " " + std::to_string(p.second), 1);
        }
        const auto to = cellTap(x1, y);
        return add("up 0 " + std::to_string(to.first) + " " + std::to_string(to.second));
    }
    // The palette's entry (rows of two, from the top) clicked, or its wheel turned.
    Script& paletteEntry(int entry, const std::string& how = "tap") {
        const int x = entry % 2 == 0 ? 434 : 463;
        const int y = 18 + 31 * (entry / 2) + (entry / 2) / 2;
        return add(how + " " + std::to_string(x) + " " + std::to_string(y));
    }
    Script& wheelCell(int steps, int x, int y) {
        const auto p = cellTap(x, y);
        return add("wheel " + std::to_string(steps) + " " + std::to_string(p.first) + " " +
                   std::to_string(p.second));
    }
    // Arrow keys from the cursor's cell to another.
    Script& cursorTo(int x, int y) {
        for (; cx < x; ++cx) {
            key("Right");
        }
        for (; cx > x; --cx) {
            key("Left");
        }
        for (; cy < y; ++cy) {
            key("Up");
        }
        for (; cy > y; --cy) {
            key("Down");
        }
        return *this;
    }
    void cursorIsAt(int x, int y) {
        cx = x;
        cy = y;
    }
    std::string write(const std::string& name) const {
        const fs::path file = scratch() / name;
        std::ofstream(file) << text;
        return file.string();
    }

  private:
    std::string text;
    long next = 1;
    int cx = 0, cy = 0;
};

fs::path workshopFile(const fs::path& data, const std::string& name = "level-0001.txt") {
    return data / "Quelvaro/workshop" / name;
}

levels::LevelSource parsed(const std::string& text) {
    std::vector<levels::Diagnostic> problems;
    levels::LevelSource level;
    EXPECT_TRUE(levels::LevelSourceParser("", problems).parse(text, level))
        << (problems.empty() ? "" : problems.front().text()) << "\n"
        << text;
    return level;
}

std::string sceneOf(const fs::path& tree) {
    return json::parse(slurp(tree), nullptr, false).value("class", "");
}

// Everything a dump's labels say, one line each.
std::string texts(const fs::path& tree) {
    std::string out;
    std::vector<json> todo = {json::parse(slurp(tree), nullptr, false)};
    while (!todo.empty()) {
        const json n = todo.back();
        todo.pop_back();
        if (n.contains("text")) {
            out += n["text"].get<std::string>() + "\n";
        }
        if (n.contains("children")) {
            for (const json& c : n["children"]) {
                todo.push_back(c);
            }
        }
    }
    return out;
}

// The main menu's Workshop button, at 480 x 320.
const char* const kWorkshopButton = "tap 96 212";

}  // namespace

// A new level built with the mouse and the keys, judged, tested in the game scene and back to the
// editor as it was, its solution recorded; then played again from the editor and won. What is saved
// is what the level source parser reads and its writer writes back, and the world's progress and
// treasure files never change.
TEST(Workshop, BuildsTestsRecordsAndWinsALevel) {
    const fs::path data = scratch() / "build_and_win";
    fs::remove_all(data);
    Script build;
    build.at(30).add(kWorkshopButton, 10).key("N");
    // Sand for a nook above the corridor, a saber in it, a skeleton in the way.
    build.key("6").key("1");
    build.add("down 0 " + std::to_string(cellTap(3, 5).first) + " " + std::to_string(cellTap(3, 5).second), 1)
        .add("move 0 " + std::to_string(cellTap(3, 6).first) + " " + std::to_string(cellTap(3, 6).second), 1)
        .add("up 0 " + std::to_string(cellTap(3, 6).first) + " " + std::to_string(cellTap(3, 6).second));
    build.key("4").tapCell(3, 5).key("6").tapCell(9, 4);
    build.add("settle").add("tree " + (scratch() / "judged.json").string(), 5);
    // Test, and Back from the game: the editor as it was, its history with it.
    build.key("Space").add("tree " + (scratch() / "testing.json").string(), 40).add("key Escape", 80);
    build.add("tree " + (scratch() / "back.json").string(), 10);
    build.key("ctrl+z").add("tree " + (scratch() / "undone.json").string()).key("ctrl+y");
    // Record as intended, from the panel, and back to the list, which saves.
    build.add("settle").key("Tab").add("tap 216 236", 5).key("Escape").key("Escape");
    build.add("tree " + (scratch() / "list.json").string()).add("quit");
    const LaunchResult built = launch("--window 480x320 --writable " + data.string() + " --script " +
                                      build.write("workshop_build.txt"));
    ASSERT_EQ(built.status, 0) << built.err;
    EXPECT_NE(texts(scratch() / "judged.json").find("Winnable with 1 unit (1 way"), std::string::npos)
        << texts(scratch() / "judged.json");
    EXPECT_EQ(sceneOf(scratch() / "testing.json"), "GameManager");
    EXPECT_EQ(sceneOf(scratch() / "back.json"), "WorkshopEditor");
    // The palette shows a skeleton too: the map's is the one that goes.
    EXPECT_EQ(count(slurp(scratch() / "back.json"), "SkeletonItem"),
              count(slurp(scratch() / "undone.json"), "SkeletonItem") + 1)
        << "undo still reaches the skeleton";
    EXPECT_NE(texts(scratch() / "list.json").find("Level 1"), std::string::npos);

    const std::string saved = slurp(workshopFile(data));
    const levels::LevelSource level = parsed(saved);
    EXPECT_EQ(levels::LevelSourceWriter::write(level), saved) << "byte for byte what the writer writes back";
    ASSERT_EQ(level.solutions.size(), 1u);
    EXPECT_EQ(levels::LevelSourceWriter::placementText(level.solutions[0].placement), "gold 3 6");
    EXPECT_NE(saved.find("~~~/~~~~~~~~~\nS.....K..X..D\n"), std::string::npos) << saved;
    const std::string progress = slurp(data / "Quelvaro/Levels/LevelsOptions.xml");
    const std::string treasures = slurp(data / "Quelvaro/setup/treasure.xml");
    ASSERT_FALSE(progress.empty());

    Script win;
    win.at(30)
        .add(kWorkshopButton, 10)
        .key("E")
        .key("Space")
        .at(100)
        .key("1")
        .tapCell(3, 6)
        .key("Space")
        .key("F");
    win.at(1100).add("tree " + (scratch() / "won.json").string()).add("quit");
    const LaunchResult won =
        launch("--window 480x320 --writable " + data.string() + " --script " + win.write("workshop_win.txt"));
    ASSERT_EQ(won.status, 0) << won.err;
    EXPECT_EQ(sceneOf(scratch() / "won.json"), "WorkshopEditor") << "a win returns to the editor";
    const std::string wins = slurp(data / "Quelvaro/workshop/wins.xml");
    EXPECT_NE(wins.find("file=\"level-0001.txt\""), std::string::npos) << wins;
    EXPECT_NE(wins.find("stars=\"3\""), std::string::npos) << wins;
    EXPECT_EQ(slurp(workshopFile(data)), saved) << "playing changes nothing of the level";
    EXPECT_EQ(slurp(data / "Quelvaro/Levels/LevelsOptions.xml"), progress)
        << "the world's progress is never touched";
    EXPECT_EQ(slurp(data / "Quelvaro/setup/treasure.xml"), treasures);
}

// Every element placed, changed and erased with the keys (palette rows 1 to 9, the arrows, place,
// R, G, U, Delete), and with the mouse (a click, the wheel, a right-click, a drag); the level saved
// holds exactly what was made.
TEST(Workshop, EveryElementByKeysAndByMouse) {
    const fs::path data = scratch() / "every_element";
    fs::remove_all(data);
    Script s;
    s.at(30).add(kWorkshopButton, 10).key("N");
    // Three rows of sand by mouse drags (the sand is chosen: the palette's first entry).
    s.drag(1, 11, 6).drag(1, 11, 7).drag(1, 11, 8);
    s.cursorIsAt(11, 8);
    // With the keys, along row 6.
    s.key("7").cursorTo(1, 6).key("X").key("G").key("U");            // gate: group 2, lowered
    s.key("7").cursorTo(2, 6).key("X").key("G").key("X");            // its button: refused, then group 2
    s.key("8").cursorTo(3, 6).key("X").key("R").key("G");            // totem: heading down, group 2
    s.key("8").cursorTo(4, 6).key("G").key("X");                     // its button, group 2
    s.key("9").cursorTo(5, 6).key("X").key("R").key("U");            // arrow cell: down, turning left
    s.key("6").key("6").cursorTo(6, 6).key("X").key("R");            // enemy heading down
    s.key("3").cursorTo(7, 6).key("X").key("G");                     // goal with the chest
    s.key("3").cursorTo(8, 6).key("X");                              // key
    s.key("4").cursorTo(9, 6).key("X");                              // saber
    s.key("4").cursorTo(10, 6).key("X");                             // gold
    s.key("5").cursorTo(11, 6).key("X");                             // column
    s.key("5").cursorTo(11, 7).key("X");                             // hole
    s.key("6").cursorTo(10, 7).key("X").key("Delete");               // skeleton, erased
    s.cursorTo(8, 6).key("Delete");                                  // the key erased
    s.key("1").cursorTo(12, 7).key("X").key("2").key("2").key("X");  // sand, then a door on it
    s.key("1").cursorTo(0, 6).key("X").key("2").key("X");            // sand, and the start moved there
    s.key("1").key("1").cursorTo(5, 8).key("X");                     // sea
    // With the mouse, along row 8.
    s.paletteEntry(4).tapCell(1, 8).wheelCell(1, 1, 8);                         // goal, its treasure turned
    s.paletteEntry(11).tapCell(2, 8).wheelCell(-1, 2, 8);                       // enemy, turned up
    s.paletteEntry(16).tapCell(3, 8).wheelCell(1, 3, 8).tapCell(3, 8, "rtap");  // arrow cell, turned, erased
    s.paletteEntry(12, "wheel 1").tapCell(4, 8);                                // the palette's gate, group 2
    s.paletteEntry(1).drag(6, 7, 8);                                            // sea by a drag
    s.key("Escape").add("quit");
    const LaunchResult run =
        launch("--window 480x320 --writable " + data.string() + " --script " + s.write("workshop_every.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string saved = slurp(workshopFile(data));
    const levels::LevelSource level = parsed(saved);
    EXPECT_EQ(levels::LevelSourceWriter::write(level), saved);

    std::map<std::pair<int, int>, std::string> made;
    for (const levels::LevelObject& o : level.objects) {
        const std::string definition = levels::LevelSourceWriter::definitionOf(level, o);
        made[{o.column, 9 - o.row}] = definition.empty() ? std::string(1, o.symbol) : definition;
    }
    const std::map<std::pair<int, int>, std::string> wanted = {
        {{1, 6}, "gate 2 down"},
        {{2, 6}, "gate-button 2"},
        {{3, 6}, "totem 2 down"},
        {{4, 6}, "totem-button 2"},
        {{5, 6}, "arrow down left"},
        {{6, 6}, "enemy down"},
        {{7, 6}, "goal shest"},
        {{9, 6}, "/"},
        {{10, 6}, "$"},
        {{11, 6}, "|"},
        {{11, 7}, "O"},
        {{12, 7}, "door exit right"},
        {{0, 6}, "S"},
        {{6, 4}, "K"},
        {{12, 4}, "door exit right"},
        {{1, 8}, "goal shest"},
        {{2, 8}, "enemy up"},
        {{4, 8}, "gate 2 up"},
    };
    EXPECT_EQ(made, wanted) << saved;
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{5, 8}, {6, 8}, {7, 8}}) {
        EXPECT_TRUE(level.closed[static_cast<std::size_t>(9 - y)][static_cast<std::size_t>(x)])
            << x << "," << y;
    }
    EXPECT_FALSE(level.closed[5][0]) << "the old start cell stays sand";
}

// Files that do not read, brought in every way there is: the message names the line, and no level of
// the workshop is lost or altered.
TEST(Workshop, AFileThatDoesNotReadChangesNothing) {
    const fs::path data = scratch() / "bad_files";
    fs::remove_all(data);
    fs::create_directories(data / "Quelvaro/workshop");
    const std::string good = slurp(fs::path(QUELVARO_FIXTURES) / "workshop/shortcut.txt");
    std::ofstream(workshopFile(data)) << good;
    const fs::path bad = scratch() / "bad-level.txt";
    std::string broken = good;
    broken.replace(broken.find("gold: 2"), 7, "gold: 123456789012");
    std::ofstream(bad) << broken;

    const LaunchResult refused = launch("--import " + bad.string() + " --writable " + data.string());
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "quelvaro: --import: bad-level.txt: line 4: 'gold' takes one whole number of gold "
              "pieces, from 0 to 99\n");

    const fs::path binary = scratch() / "picture.txt";
    std::ofstream(binary, std::ios::binary) << std::string("\x89PNG\r\n\x1a\n\0\0\0", 12);
    Script s;
    s.at(40)
        .add("drop " + bad.string(), 5)
        .add(kWorkshopButton, 10)
        .add("tree " + (scratch() / "dropped.json").string());
    s.add("drop " + binary.string(), 5).add("tree " + (scratch() / "binary.json").string()).add("quit");
    const LaunchResult dropped =
        launch("--window 480x320 --writable " + data.string() + " --script " + s.write("workshop_drop.txt"));
    ASSERT_EQ(dropped.status, 0) << dropped.err;
    EXPECT_NE(texts(scratch() / "dropped.json").find("bad-level.txt: line 4: 'gold' takes one whole number"),
              std::string::npos)
        << texts(scratch() / "dropped.json");
    EXPECT_NE(texts(scratch() / "binary.json").find("picture.txt: not a level source (it is not text)"),
              std::string::npos);
    // The levels, that is: the list may have judged the one there meanwhile and kept its verdict.
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(data / "Quelvaro/workshop")) {
        if (e.path().extension() == ".txt") {
            names.push_back(e.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, std::vector<std::string>{"level-0001.txt"}) << "nothing new, nothing gone";
    EXPECT_EQ(slurp(workshopFile(data)), good);

    // A file that reads comes in whole, and the game starts in the workshop to show it.
    const LaunchResult imported = launch(
        "--import " + (fs::path(QUELVARO_FIXTURES) / "workshop/unfair.txt").string() + " --writable " +
        data.string() + " --script " +
        Script().at(60).add("tree " + (scratch() / "imported.json").string()).add("quit").write("imp.txt"));
    ASSERT_EQ(imported.status, 0) << imported.err;
    EXPECT_NE(texts(scratch() / "imported.json").find("Imported \"A shield in time\""), std::string::npos);
    EXPECT_EQ(slurp(workshopFile(data, "level-0002.txt")),
              slurp(fs::path(QUELVARO_FIXTURES) / "workshop/unfair.txt"));
}

// The list's own work, by its keys: a level duplicated, renamed by typing, deleted and brought back,
// exported beside the game; and the editor by a finger: a tap places, a finger held still erases.
TEST(Workshop, TheListsWorkAndAFinger) {
    const fs::path data = scratch() / "list_work";
    const fs::path out = scratch() / "exports";
    fs::remove_all(data);
    fs::remove_all(out);
    fs::create_directories(data / "Quelvaro/workshop");
    fs::create_directories(out);
    const std::string source = slurp(fs::path(QUELVARO_FIXTURES) / "workshop/shortcut.txt");
    std::ofstream(workshopFile(data)) << source;
    Script s;
    s.at(30).add(kWorkshopButton, 10).key("D").key("F2");
    // The title field has the keyboard: Backspace takes the old title away, typing gives the new one.
    for (int i = 0; i < 20; ++i) {
        s.key("Backspace");
    }
    s.add("text Shortcut two").key("Return");
    s.key("Up").key("Delete").add("tree " + (scratch() / "deleted.json").string()).key("ctrl+z");
    // Export offers a file beside the program, named by the title: typed over, it goes to a folder.
    s.key("X");
    for (std::size_t i = 0; i < (fs::current_path() / "The-guard.txt").string().size() + 8; ++i) {
        s.key("Backspace");
    }
    s.add("text " + out.string() + "/").key("Return").add("tree " + (scratch() / "exported.json").string());
    // A finger on the editor: the palette's key, a tap on a cell of the corridor, then held still there.
    const auto below = [](int x, int y) {
        const auto p = cellTap(x, y);
        return std::to_string(p.first) + " " + std::to_string(p.second + 27);
    };
    s.key("N").add("down 1 463 81", 1).add("up 1 463 81");
    s.add("down 1 " + below(3, 4), 1)
        .add("up 1 " + below(3, 4), 10)
        .add("tree " + (scratch() / "tapped.json").string());
    s.add("down 1 " + below(3, 4), 45)
        .add("up 1 " + below(3, 4), 5)
        .add("tree " + (scratch() / "held.json").string());
    s.key("Escape").add("quit");
    const LaunchResult run =
        launch("--window 480x320 --writable " + data.string() + " --script " + s.write("workshop_list.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(texts(scratch() / "deleted.json").find("Deleted \"The guard\""), std::string::npos)
        << texts(scratch() / "deleted.json");
    EXPECT_NE(texts(scratch() / "exported.json").find("Exported to " + out.string() + "/The-guard.txt"),
              std::string::npos)
        << texts(scratch() / "exported.json");
    EXPECT_EQ(slurp(out / "The-guard.txt"), source);
    // The first level back under its own name, the copy renamed, the new level with its key gone again.
    EXPECT_EQ(slurp(workshopFile(data)), source);
    const std::string copy = slurp(workshopFile(data, "level-0002.txt"));
    EXPECT_EQ(parsed(copy).title, "Shortcut two");
    EXPECT_EQ(count(slurp(scratch() / "tapped.json"), "KeyItem"), 3u)
        << "the palette's, the corridor's, the tapped";
    EXPECT_EQ(count(slurp(scratch() / "held.json"), "KeyItem"), 2u) << "held still, the finger erased it";
    const std::string made = slurp(workshopFile(data, "level-0003.txt"));
    EXPECT_NE(made.find("S.....K.....D"), std::string::npos) << made;
}

// The verdict in full on the smallest screen: a long line (where an unfair placement wins and where
// not) is wrapped over the panel's lines at the size of the rest, never shrunk out of reading.
TEST(Workshop, TheFullVerdictReadsOnTheSmallestScreen) {
    const fs::path data = scratch() / "full_verdict";
    fs::remove_all(data);
    fs::create_directories(data / "Quelvaro/workshop");
    std::ofstream(workshopFile(data)) << slurp(fs::path(QUELVARO_FIXTURES) / "workshop/unfair.txt");
    Script s;
    s.at(30).add(kWorkshopButton, 10).key("E").add("settle").key("Tab");
    s.add("tree " + (scratch() / "panel.json").string()).add("quit");
    const LaunchResult run =
        launch("--window 480x320 --writable " + data.string() + " --script " + s.write("workshop_panel.txt"));
    ASSERT_EQ(run.status, 0) << run.err;
    // The panel's column of text, in the order it is drawn.
    std::string column;
    std::vector<std::string> shrunk;
    std::vector<json> todo = {json::parse(slurp(scratch() / "panel.json"), nullptr, false)};
    while (!todo.empty()) {
        const json n = todo.front();
        todo.erase(todo.begin());
        if (n.value("class", "") == "Label" && n["pos"][0] == 44) {
            column += n["text"].get<std::string>() + " ";
            if (n["scale"][0].get<float>() < 1.0f) {
                shrunk.push_back(n["text"]);
            }
        }
        if (n.contains("children")) {
            todo.insert(todo.begin(), n["children"].begin(), n["children"].end());
        }
    }
    EXPECT_NE(
        column.find("Unfair (2 placements): gold 1 2, column 6 5 wins on every screen but cell 72, fast"),
        std::string::npos)
        << column;
    EXPECT_NE(column.find("GO alone: the pirate dies on the way"), std::string::npos) << column;
    EXPECT_TRUE(shrunk.empty()) << shrunk.front();
}
