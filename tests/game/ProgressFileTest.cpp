/*
 * Checks how progress (open levels, ratings, walked doors, found treasures) is read from and
 * written to two XML files. The ProgressFiles tests go through the game's own entry points,
 * LevelLoader, MainMenuPirate and GameManager, and then look at the files under the Global paths.
 * The ProgressFileFormat tests call ProgressFile directly on files in a data directory, with
 * shipped copies on the search path from which absent entries are completed. Both compare whole
 * file texts, so layout, attribute order and untouched entries count as much as the changed value.
 * The last test checks the rule that turns gold into stars.
 */
#include "GameFixture.h"
#include "LevelLoader_p/LevelLoader.h"
#include "LevelLoader_p/ProgressFile.h"
#include "base/Global.h"
#include "engine/FileUtils.h"
#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "world/MapBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <utility>
#include <vector>

using gametest::GameTest;

namespace {
// Starts each test with a level file of two unrated levels, the first open and the second closed.
// The text is indented with spaces and has no blank before "/>", unlike what a save writes, so a
// rewrite shows in the bytes.
class ProgressFiles : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        writeFile(Global::_levelOptionsXml,
                  "<?xml version=\"1.0\"?>\n<Levels>\n  <Level open=\"1\" scores=\"0\" scoreLevel=\"No\"/>\n"
                  "  <Level open=\"0\" scores=\"0\" scoreLevel=\"Yes\"/>\n  <Rate open=\"0\"/>\n</Levels>\n");
    }
    // Cuts the scores value of a level, counted from 1, out of the raw text, so the check does not
    // depend on the reader under test. The level must exist in the file, because a failed search
    // is not handled here.
    std::string scores(int level) {
        const std::string text = readFile(Global::_levelOptionsXml);
        std::size_t at = 0;
        for (int i = 0; i < level; ++i) {
            // The blank after "<Level" keeps the root tag "<Levels>" from counting as a level.
            // Starting at + 1 steps past the entry found in the round before.
            at = text.find("<Level ", at + 1);
        }
        // 8 is the length of the text scores=" and so moves from the match to the first character
        // of the value.
        const std::size_t s = text.find("scores=\"", at) + 8;
        return text.substr(s, text.find('"', s) - s);
    }
};
}  // namespace

TEST_F(ProgressFiles, TheStoredRatingOnlyGrows) {
    // On a scored level the second argument of setScoreLevel is turned into gold + 1 stars, at
    // most 3. Gold 1 therefore stores 2, gold 0 would be 1 star and leaves the 2 in place, and
    // gold 7 stores 3.
    GameManager::getInstance()->isScoredLevel = true;
    MainMenuPirate::setScoreLevel(2, 1);
    EXPECT_EQ(scores(2), "2");
    MainMenuPirate::setScoreLevel(2, 0);
    EXPECT_EQ(scores(2), "2");
    MainMenuPirate::setScoreLevel(2, 7);
    EXPECT_EQ(scores(2), "3");
    // The whole element is compared to show that rating a closed level also opens it, and that its
    // scoreLevel mark is kept.
    EXPECT_NE(readFile(Global::_levelOptionsXml).find("<Level open=\"1\" scores=\"3\" scoreLevel=\"Yes\" />"),
              std::string::npos);
}

TEST_F(ProgressFiles, AnUnscoredLevelAlwaysRatesThree) {
    // The same gold of 0 that is worth one star on a scored level is worth three here.
    GameManager::getInstance()->isScoredLevel = false;
    MainMenuPirate::setScoreLevel(1, 0);
    EXPECT_EQ(scores(1), "3");
}

TEST_F(ProgressFiles, OpeningALevelRecordsNoRatingAndSavesOneElementPerLineWithTabs) {
    MapBuilder builder;
    LevelLoader(&builder).setOpen(2);
    // Level 2 gets open="1" while its scores stay "0": opening must not look like a finished
    // level. The spaces of the starting text have become tabs.
    EXPECT_EQ(readFile(Global::_levelOptionsXml),
              "<?xml version=\"1.0\"?>\n<Levels>\n\t<Level open=\"1\" scores=\"0\" scoreLevel=\"No\" />\n"
              "\t<Level open=\"1\" scores=\"0\" scoreLevel=\"Yes\" />\n\t<Rate open=\"0\" />\n</Levels>\n");
    // Already open: nothing is written.
    std::filesystem::last_write_time(Global::_levelOptionsXml, std::filesystem::file_time_type{});
    // The write time was just set to the clock's epoch, so even a rewrite with identical bytes
    // would move it and be noticed.
    LevelLoader(&builder).setOpen(2);
    EXPECT_EQ(std::filesystem::last_write_time(Global::_levelOptionsXml), std::filesystem::file_time_type{});
}

TEST_F(ProgressFiles, ADamagedFileIsNeverReplacedAndNoTemporaryIsLeft) {
    MapBuilder builder;
    // The text breaks off inside a tag, so it cannot be parsed. Saving over it would lose whatever
    // a player could still recover, hence the demand for unchanged bytes after both kinds of
    // change.
    writeFile(Global::_levelOptionsXml, "<Levels><Level open=\"0\"");
    LevelLoader(&builder).setOpen(1);
    MainMenuPirate::setScoreLevel(1, 2);
    EXPECT_EQ(readFile(Global::_levelOptionsXml), "<Levels><Level open=\"0\"");
    std::filesystem::remove(Global::_levelOptionsXml);
    LevelLoader(&builder).setOpen(1);
    EXPECT_FALSE(std::filesystem::exists(Global::_levelOptionsXml)) << "a missing file is not created";
    // Counts what is left in the directory. Zero proves two things at once: the removed file was
    // not made again, and no save left a temporary file next to it.
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 0);
}

// A player's file from when the world had 14 levels, and a treasure file without the cup: what is won
// past their end is recorded, and kept through a restart (a new read of the files).
TEST_F(ProgressFiles, FilesOfAnOlderWorldKeepTheWinsPastTheirEnd) {
    std::string older = "<Levels>";
    for (int i = 1; i <= 14; ++i) {
        // Levels 1 to 13 are open with three stars. Level 14 has no open attribute at all, which
        // reads as closed.
        older += i <= 13 ? "<Level open=\"1\" scores=\"3\" scoreLevel=\"No\"/>" : "<Level scores=\"0\"/>";
    }
    writeFile(Global::_levelOptionsXml, older + "<Rate open=\"1\"/></Levels>");
    writeFile(Global::_tresureXml, "<Treasures><treasure id=\"1\" open=\"0\" name=\"shest\"/></Treasures>");
    MapBuilder builder;
    // Level 13's second door leads into level 15.
    LevelLoader(&builder).setOpen(15);
    // Level 14 is opened after 15 on purpose: by then the file has grown past 14, and the entry
    // without an open mark must still be changed in its place.
    LevelLoader(&builder).setOpen(14);
    GameManager::getInstance()->isScoredLevel = true;
    // Gold 1 gives two stars. Level 16 was never opened beforehand, so the rating itself has to
    // add the entry and open it.
    MainMenuPirate::setScoreLevel(16, 1);
    GameManager::getInstance()->loadTreasure(0);

    // A newly built ProgressFile stands for the restart. Asking for 17 levels, one more than was
    // won, shows that nothing past level 16 was opened along the way.
    const std::vector<ProgressFile::Level> levels = ProgressFile().levels(17);
    for (int level : {14, 15, 16}) {
        EXPECT_TRUE(levels[static_cast<std::size_t>(level - 1)].open) << "level " << level;
    }
    // The vector counts from 0, so index 15 is level 16 and index 16 is level 17.
    EXPECT_EQ(levels[15].score, 2);
    EXPECT_FALSE(levels[16].open);
    EXPECT_EQ(
        std::count_if(levels.begin(), levels.end(), [](const ProgressFile::Level& l) { return !l.open; }), 1)
        << "only level 17 is closed";
    // Treasure 1 is in the file with open="0", so it must not be listed. Id 0 was absent and had
    // to be added before it could be marked.
    EXPECT_EQ(ProgressFile().foundTreasures(), std::vector<int>{0});
    EXPECT_EQ(GameManager::getInstance()->treasureName, "cup");
}

TEST_F(ProgressFiles, TwoTreasuresWithTheSameIdAreBothMarkedAndTheLastNamesTheWin) {
    // Id 5 sits between the two entries with id 4, so a change that runs on from the first match
    // to the last would be seen on it.
    writeFile(Global::_tresureXml,
              "<Treasures><treasure id=\"4\" open=\"0\" name=\"harp\"/><treasure id=\"5\" open=\"0\" "
              "name=\"lamp\"/>"
              "<treasure id=\"4\" open=\"0\" name=\"crown\"/></Treasures>");
    GameManager* game = GameManager::getInstance();
    game->loadTreasure(4);
    // Both entries with id 4 are visited, and the name of the later one, "crown", is what remains.
    EXPECT_EQ(game->treasureName, "crown");
    EXPECT_EQ(readFile(Global::_tresureXml),
              "<?xml version=\"1.0\"?>\n<Treasures>\n\t<treasure id=\"4\" open=\"1\" name=\"harp\" />\n"
              "\t<treasure id=\"5\" open=\"0\" name=\"lamp\" />\n\t<treasure id=\"4\" open=\"1\" "
              "name=\"crown\" />\n"
              "</Treasures>\n");
}

namespace {
// A small progress file as the game writes it, and the same after one change.
const char* const kProgress =
    "<?xml version=\"1.0\"?>\n<Levels>\n\t<Level open=\"1\" scores=\"2\" scoreLevel=\"Yes\" />\n"
    "\t<Level open=\"0\" scores=\"0\" scoreLevel=\"No\" />\n\t<Level scores=\"0\" />\n"
    "\t<Rate open=\"0\" />\n</Levels>\n";
// Treasure 2 has no open attribute, so marking it must add one. Neither id is in the shipped
// treasures, which hold 0 and 5.
const char* const kTreasures =
    "<?xml version=\"1.0\"?>\n<Treasures>\n\t<treasure id=\"1\" open=\"0\" name=\"cup\" />\n"
    "\t<treasure id=\"2\" name=\"lamp\" />\n</Treasures>\n";
// Ends in the middle of an element, so parsing fails.
const char* const kDamaged = "<Levels><Level open=\"0\"";

// Returns a copy with the first occurrence of from exchanged; later ones stay. The text must
// contain from, otherwise std::string::replace throws std::out_of_range, which also exposes an
// expectation that no longer fits its sample.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

// The shipped copies a file that lacks entries is completed from: five levels and two treasures.
const char* const kShippedProgress =
    "<Levels><Level open=\"1\" scores=\"0\" scoreLevel=\"Yes\"/><Level open=\"0\" scores=\"0\" "
    "scoreLevel=\"No\"/><Level open=\"0\" scores=\"0\" scoreLevel=\"Yes\"/><Level open=\"0\" "
    "scores=\"0\" scoreLevel=\"No\"/><Level open=\"0\" scores=\"0\" scoreLevel=\"Yes\"/><Rate "
    "open=\"0\"/></Levels>";
// Shares no id with kTreasures, so a lookup of 5 can succeed through this copy alone, and 6 is
// found in neither.
const char* const kShippedTreasures =
    "<Treasures><treasure id=\"0\" open=\"0\" name=\"cup\"/><treasure id=\"5\" open=\"0\" "
    "name=\"lamp\"/></Treasures>";

// Keeps the files being changed in data and the shipped copies in shipped, so a test can list data
// and see exactly what a change left there.
class ProgressFileFormat : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        std::filesystem::create_directories(dir + "shipped/Levels");
        std::filesystem::create_directories(dir + "shipped/setup");
        std::filesystem::create_directories(dir + "data");
        writeFile(dir + "shipped/Levels/LevelsOptions.xml", kShippedProgress);
        writeFile(dir + "shipped/setup/treasure.xml", kShippedTreasures);
        // Makes shipped the search path, while the files under test are given by full path. An
        // entry that appears in data without having been written there can thus be traced to the
        // shipped copy.
        engine::FileUtils::getInstance().setSearchPaths({dir + "shipped"});
    }
    ProgressFile files() const {
        return ProgressFile(dir + "data/LevelsOptions.xml", dir + "data/treasure.xml");
    }
    // Sorted because a directory iterator gives its entries in no fixed order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir + "data")) {
            names.push_back(e.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};
}  // namespace

// Every change: what it answers and the bytes of both files after it. A file that is missing or
// damaged, and anything a change does not concern, stays exactly as it was.
TEST_F(ProgressFileFormat, EachChangeWritesOnlyWhatItConcerns) {
    // One row of the table. The answer is a string so that yes/no changes, as "1" or "0", and
    // treasure names fit the same field.
    struct Case {
        const char* what;
        std::string progress, treasures;
        std::function<std::string(const ProgressFile&)> change;
        std::string answer, progressAfter, treasuresAfter;
    };
    // kProgress with level 2 opened. The Rate element also has open="0", but no scores after it,
    // so the longer search text can match a level only.
    const std::string opened2 =
        replaced(kProgress, "open=\"0\" scores=\"0\" scoreLevel", "open=\"1\" scores=\"0\" scoreLevel");
    auto open = [](int level) {
        return [level](const ProgressFile& f) { return std::to_string(f.openLevel(level)); };
    };
    auto rate = [](int level, int rating) {
        return
            [level, rating](const ProgressFile& f) { return std::to_string(f.recordRating(level, rating)); };
    };
    auto treasure = [](int id) { return [id](const ProgressFile& f) { return f.markTreasureFound(id); }; };
    auto door = [](int level, tagEntityGoType side) {
        return [level, side](const ProgressFile& f) { return std::to_string(f.recordDoor(level, side)); };
    };
    const std::string upWalked = replaced(kProgress, "scores=\"2\" scoreLevel=\"Yes\" />",
                                          "scores=\"2\" scoreLevel=\"Yes\" doors=\"up\" />");
    // markRated() gives no answer, so the empty string stands in for one and the row checks the
    // files alone.
    auto rated = [](const ProgressFile& f) {
        f.markRated();
        return std::string();
    };
    const std::string level3 = "\t<Level scores=\"0\" />\n";
    // Puts the new lines directly before the Rate line, since added levels must follow the
    // existing ones and stay ahead of that marker.
    auto levelsAdded = [](const std::string& added) {
        return replaced(kProgress, "\t<Rate", added + "\t<Rate");
    };
    // Opening answers 1 unless the level is already marked open, even when nothing can be written,
    // whereas a rating or a door answers 1 only when it was stored. For open(5) the file has three
    // levels, so 4 and 5 are copied from the shipped five: 4 stays closed and 5 is opened. Level 9
    // is in neither, so the bytes stay as they were.
    const Case cases[] = {
        {"opening a closed level", kProgress, kTreasures, open(2), "1", opened2, kTreasures},
        {"opening an open level", kProgress, kTreasures, open(1), "0", kProgress, kTreasures},
        {"a level without an open mark gets one", kProgress, kTreasures, open(3), "1",
         replaced(kProgress, level3, "\t<Level scores=\"0\" open=\"1\" />\n"), kTreasures},
        {"a level beyond the file is added from the shipped copy, and those before it", kProgress, kTreasures,
         open(5), "1",
         levelsAdded("\t<Level open=\"0\" scores=\"0\" scoreLevel=\"No\" />\n\t<Level open=\"1\" "
                     "scores=\"0\" scoreLevel=\"Yes\" />\n"),
         kTreasures},
        {"a level beyond the shipped copy too", kProgress, kTreasures, open(9), "1", kProgress, kTreasures},
        {"a file without levels gets them before the rating marker", "<Levels><Rate open=\"0\"/></Levels>",
         kTreasures, open(2), "1",
         "<?xml version=\"1.0\"?>\n<Levels>\n\t<Level open=\"1\" scores=\"0\" scoreLevel=\"Yes\" />\n"
         "\t<Level open=\"1\" scores=\"0\" scoreLevel=\"No\" />\n\t<Rate open=\"0\" />\n</Levels>\n",
         kTreasures},
        {"a document that is no progress file", "<Other/>", kTreasures, open(2), "1", "<Other/>", kTreasures},
        {"opening in a damaged file", kDamaged, kTreasures, open(2), "1", kDamaged, kTreasures},
        {"a higher rating is stored and opens the level", kProgress, kTreasures, rate(2, 3), "1",
         replaced(kProgress, "open=\"0\" scores=\"0\"", "open=\"1\" scores=\"3\""), kTreasures},
        {"a rating of a level without an open mark adds it", kProgress, kTreasures, rate(3, 2), "1",
         replaced(kProgress, level3, "\t<Level scores=\"2\" open=\"1\" />\n"), kTreasures},
        {"a rating of a level without scores adds them", "<Levels><Level open=\"1\"/></Levels>", kTreasures,
         rate(1, 2), "1",
         "<?xml version=\"1.0\"?>\n<Levels>\n\t<Level open=\"1\" scores=\"2\" />\n</Levels>\n", kTreasures},
        {"the same rating", kProgress, kTreasures, rate(1, 2), "0", kProgress, kTreasures},
        {"a lower rating", kProgress, kTreasures, rate(1, 1), "0", kProgress, kTreasures},
        {"a rating beyond the file is added from the shipped copy", kProgress, kTreasures, rate(4, 3), "1",
         levelsAdded("\t<Level open=\"1\" scores=\"3\" scoreLevel=\"No\" />\n"), kTreasures},
        {"a rating beyond the shipped copy too", kProgress, kTreasures, rate(9, 3), "0", kProgress,
         kTreasures},
        {"a rating into a damaged file", kDamaged, kTreasures, rate(1, 3), "0", kDamaged, kTreasures},
        {"the rating answer", kProgress, kTreasures, rated, "",
         replaced(kProgress, "<Rate open=\"0\"", "<Rate open=\"1\""), kTreasures},
        {"no rating marker: one is added", opened2.substr(0, opened2.find("\t<Rate")) + "</Levels>\n",
         kTreasures, rated, "", replaced(opened2, "<Rate open=\"0\"", "<Rate open=\"1\""), kTreasures},
        {"the rating answer into a damaged file", kDamaged, kTreasures, rated, "", kDamaged, kTreasures},
        {"a door walked, noted in a file from before doors were noted", kProgress, kTreasures, door(1, GO_UP),
         "1", upWalked, kTreasures},
        {"a second door of the level, the sides in their fixed order", upWalked, kTreasures, door(1, GO_DOWN),
         "1", replaced(upWalked, "doors=\"up\"", "doors=\"up down\""), kTreasures},
        {"a door noted already", upWalked, kTreasures, door(1, GO_UP), "0", upWalked, kTreasures},
        {"a door of a level beyond the file", kProgress, kTreasures, door(9, GO_UP), "0", kProgress,
         kTreasures},
        {"a door into a damaged file", kDamaged, kTreasures, door(1, GO_UP), "0", kDamaged, kTreasures},
        {"a treasure found", kProgress, kTreasures, treasure(1), "cup", kProgress,
         replaced(kTreasures, "id=\"1\" open=\"0\"", "id=\"1\" open=\"1\"")},
        {"a treasure without an open mark gets one", kProgress, kTreasures, treasure(2), "lamp", kProgress,
         replaced(kTreasures, "name=\"lamp\" />", "name=\"lamp\" open=\"1\" />")},
        {"a treasure the file does not hold is added from the shipped copy", kProgress, kTreasures,
         treasure(5), "lamp", kProgress,
         replaced(kTreasures, "</Treasures>",
                  "\t<treasure id=\"5\" open=\"1\" name=\"lamp\" />\n</Treasures>")},
        {"a treasure neither holds", kProgress, kTreasures, treasure(6), "", kProgress, kTreasures},
        {"a treasure in a damaged file", kProgress, "<Treasures><treasure id=\"1\"", treasure(1), "",
         kProgress, "<Treasures><treasure id=\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both files are written anew for each row, so no row depends on the one before it.
        writeFile(dir + "data/LevelsOptions.xml", c.progress);
        writeFile(dir + "data/treasure.xml", c.treasures);
        EXPECT_EQ(c.change(files()), c.answer);
        EXPECT_EQ(readFile(dir + "data/LevelsOptions.xml"), c.progressAfter);
        // The treasure file is compared after level changes too, and the level file after treasure
        // changes, to catch a write to the wrong one.
        EXPECT_EQ(readFile(dir + "data/treasure.xml"), c.treasuresAfter);
        // Saves leave no temporary file behind.
        EXPECT_EQ(entries(), (std::vector<std::string>{"LevelsOptions.xml", "treasure.xml"}));
    }
}

// Opening still answers true, while the rating is refused and the treasure has no name, although
// the shipped copies hold level 1 and treasure 0. Completion needs an existing file to add to.
TEST_F(ProgressFileFormat, MissingFilesAreNeverCreated) {
    const ProgressFile f = files();
    EXPECT_TRUE(f.openLevel(1));
    EXPECT_FALSE(f.recordRating(1, 3));
    f.markRated();
    EXPECT_EQ(f.markTreasureFound(0), "");
    EXPECT_TRUE(entries().empty());
}

TEST_F(ProgressFileFormat, ReadsLevelsRatingPromptAndFirstPlay) {
    writeFile(dir + "data/LevelsOptions.xml", kProgress);
    // The same object is used while the file beneath it is rewritten several times, so its answers
    // must come from the file as it is at each call.
    const ProgressFile f = files();
    const std::vector<ProgressFile::Level> levels = f.levels(4);
    ASSERT_EQ(levels.size(), 4u);
    // The file holds three levels and four are asked for. Level 3 has no open mark and level 4 no
    // entry; both read as closed with score 0.
    const std::vector<std::pair<bool, int>> expected = {{true, 2}, {false, 0}, {false, 0}, {false, 0}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(std::make_pair(levels[i].open, levels[i].score), expected[i]) << "level " << i + 1;
    }
    EXPECT_EQ(f.score(1), 2);
    EXPECT_TRUE(f.firstPlay());
    EXPECT_EQ(levels[0].doors, 0u) << "no mark: no door walked yet";

    // The doors mark: known sides in any order; anything else is not a side.
    writeFile(dir + "data/LevelsOptions.xml",
              replaced(kProgress, "scoreLevel=\"Yes\"", "scoreLevel=\"Yes\" doors=\" right  up sideways\""));
    // Extra blanks are skipped and "sideways" adds no bit. Sides are combined as bits, so their
    // order in the text makes no difference.
    EXPECT_EQ(f.levels(1)[0].doors, ProgressFile::doorBit(GO_RIGHT) | ProgressFile::doorBit(GO_UP));
    EXPECT_TRUE(f.ratingAsked());

    EXPECT_TRUE(f.readable());

    // Damaged, missing or no progress file: every level closed but the first, which is always open,
    // no first play and no prompt (their marks are absent).
    for (const char* text : {kDamaged, "", "<Progress/>"}) {
        SCOPED_TRACE(text);
        writeFile(dir + "data/LevelsOptions.xml", text);
        // Even without a usable file the caller gets as many levels as it asked for, so it can
        // index them without a check of its own.
        const std::vector<ProgressFile::Level> damaged = f.levels(3);
        for (std::size_t i = 0; i < damaged.size(); ++i) {
            EXPECT_EQ(damaged[i].open, i == 0);
            EXPECT_EQ(damaged[i].score, 0);
        }
        EXPECT_FALSE(f.firstPlay());
        EXPECT_FALSE(f.ratingAsked());
        EXPECT_FALSE(f.readable());
    }
    std::filesystem::remove(dir + "data/LevelsOptions.xml");
    EXPECT_FALSE(f.readable());
    EXPECT_TRUE(f.levels(1)[0].open);
}

TEST_F(ProgressFileFormat, TreasuresKeepOneEntryPerIdOfTheGame) {
    // Five entries for the two readers to treat differently: id 3 twice with different marks, 8
    // and -1, which treasures() leaves out, and 0.
    writeFile(
        dir + "data/treasure.xml",
        "<Treasures><treasure id=\"3\" open=\"0\" name=\"egg\"/><treasure id=\"3\" open=\"1\" name=\"egg\"/>"
        "<treasure id=\"8\" open=\"1\" name=\"far\"/><treasure id=\"-1\" open=\"1\" name=\"neg\"/>"
        "<treasure id=\"0\" open=\"1\" name=\"cup\"/></Treasures>");
    const std::vector<ProgressFile::Treasure> t = files().treasures();
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].id, 3);
    EXPECT_EQ(t[0].name, "egg");
    EXPECT_FALSE(t[0].open) << "the first entry of an id is the one that counts";
    EXPECT_EQ(t[1].id, 0);
    EXPECT_TRUE(t[1].open);
    // The list of found ids is not limited to the game's own, so 8 and -1 appear. Id 3 counts
    // through its second entry, although treasures() reports it closed from the first.
    EXPECT_EQ(files().foundTreasures(), (std::vector<int>{3, 8, -1, 0}));
}

// Gold of -1 gives no star, scored or not, so that check comes before the three stars of an
// unscored level. On scored levels 0, 1 and 2 give 1, 2 and 3, and 40 is still capped at 3.
TEST(ProgressRating, OneMoreStarThanTheGoldLeftAtMostThree) {
    struct Case {
        int gold;
        bool scored;
        int stars;
    };
    for (const Case& c : {Case{-1, true, 0}, Case{-1, false, 0}, Case{0, true, 1}, Case{1, true, 2},
                          Case{2, true, 3}, Case{40, true, 3}, Case{0, false, 3}}) {
        EXPECT_EQ(ProgressFile::ratingFor(c.gold, c.scored), c.stars) << c.gold << " " << c.scored;
    }
}
