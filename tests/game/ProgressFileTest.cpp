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
class ProgressFiles : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        writeFile(Global::_levelOptionsXml,
                  "<?xml version=\"1.0\"?>\n<Levels>\n  <Level open=\"1\" scores=\"0\" scoreLevel=\"No\"/>\n"
                  "  <Level open=\"0\" scores=\"0\" scoreLevel=\"Yes\"/>\n  <Rate open=\"0\"/>\n</Levels>\n");
    }
    std::string scores(int level) {
        const std::string text = readFile(Global::_levelOptionsXml);
        std::size_t at = 0;
        for (int i = 0; i < level; ++i) {
            at = text.find("<Level ", at + 1);
        }
        const std::size_t s = text.find("scores=\"", at) + 8;
        return text.substr(s, text.find('"', s) - s);
    }
};
}  // namespace

TEST_F(ProgressFiles, TheStoredRatingOnlyGrows) {
    GameManager::getInstance()->isScoredLevel = true;
    MainMenuPirate::setScoreLevel(2, 1);
    EXPECT_EQ(scores(2), "2");
    MainMenuPirate::setScoreLevel(2, 0);
    EXPECT_EQ(scores(2), "2");
    MainMenuPirate::setScoreLevel(2, 7);
    EXPECT_EQ(scores(2), "3");
    EXPECT_NE(readFile(Global::_levelOptionsXml).find("<Level open=\"1\" scores=\"3\" scoreLevel=\"Yes\" />"),
              std::string::npos);
}

TEST_F(ProgressFiles, AnUnscoredLevelAlwaysRatesThree) {
    GameManager::getInstance()->isScoredLevel = false;
    MainMenuPirate::setScoreLevel(1, 0);
    EXPECT_EQ(scores(1), "3");
}

TEST_F(ProgressFiles, OpeningALevelRecordsNoRatingAndSavesOneElementPerLineWithTabs) {
    MapBuilder builder;
    LevelLoader(&builder).setOpen(2);
    EXPECT_EQ(readFile(Global::_levelOptionsXml),
              "<?xml version=\"1.0\"?>\n<Levels>\n\t<Level open=\"1\" scores=\"0\" scoreLevel=\"No\" />\n"
              "\t<Level open=\"1\" scores=\"0\" scoreLevel=\"Yes\" />\n\t<Rate open=\"0\" />\n</Levels>\n");
    // Already open: nothing is written.
    std::filesystem::last_write_time(Global::_levelOptionsXml, std::filesystem::file_time_type{});
    LevelLoader(&builder).setOpen(2);
    EXPECT_EQ(std::filesystem::last_write_time(Global::_levelOptionsXml), std::filesystem::file_time_type{});
}

TEST_F(ProgressFiles, ADamagedFileIsNeverReplacedAndNoTemporaryIsLeft) {
    MapBuilder builder;
    writeFile(Global::_levelOptionsXml, "<Levels><Level open=\"0\"");
    LevelLoader(&builder).setOpen(1);
    MainMenuPirate::setScoreLevel(1, 2);
    EXPECT_EQ(readFile(Global::_levelOptionsXml), "<Levels><Level open=\"0\"");
    std::filesystem::remove(Global::_levelOptionsXml);
    LevelLoader(&builder).setOpen(1);
    EXPECT_FALSE(std::filesystem::exists(Global::_levelOptionsXml)) << "a missing file is not created";
    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 0);
}

TEST_F(ProgressFiles, TwoTreasuresWithTheSameIdAreBothMarkedAndTheLastNamesTheWin) {
    writeFile(Global::_tresureXml,
              "<Treasures><treasure id=\"4\" open=\"0\" name=\"harp\"/><treasure id=\"5\" open=\"0\" "
              "name=\"lamp\"/>"
              "<treasure id=\"4\" open=\"0\" name=\"crown\"/></Treasures>");
    GameManager* game = GameManager::getInstance();
    game->loadTreasure(4);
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
const char* const kTreasures =
    "<?xml version=\"1.0\"?>\n<Treasures>\n\t<treasure id=\"1\" open=\"0\" name=\"cup\" />\n"
    "\t<treasure id=\"2\" name=\"lamp\" />\n</Treasures>\n";
const char* const kDamaged = "<Levels><Level open=\"0\"";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    text.replace(text.find(from), from.size(), to);
    return text;
}

class ProgressFileFormat : public GameTest {
  protected:
    ProgressFile files() const { return ProgressFile(dir + "LevelsOptions.xml", dir + "treasure.xml"); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir)) {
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
    struct Case {
        const char* what;
        std::string progress, treasures;
        std::function<std::string(const ProgressFile&)> change;
        std::string answer, progressAfter, treasuresAfter;
    };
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
    auto rated = [](const ProgressFile& f) {
        f.markRated();
        return std::string();
    };
    const Case cases[] = {
        {"opening a closed level", kProgress, kTreasures, open(2), "1", opened2, kTreasures},
        {"opening an open level", kProgress, kTreasures, open(1), "0", kProgress, kTreasures},
        {"a level without an open mark is reported opened, the file unchanged", kProgress, kTreasures,
         open(3), "1", kProgress, kTreasures},
        {"a level beyond the file", kProgress, kTreasures, open(9), "1", kProgress, kTreasures},
        {"opening in a damaged file", kDamaged, kTreasures, open(2), "1", kDamaged, kTreasures},
        {"a higher rating is stored and opens the level", kProgress, kTreasures, rate(2, 3), "1",
         replaced(kProgress, "open=\"0\" scores=\"0\"", "open=\"1\" scores=\"3\""), kTreasures},
        {"the same rating", kProgress, kTreasures, rate(1, 2), "0", kProgress, kTreasures},
        {"a lower rating", kProgress, kTreasures, rate(1, 1), "0", kProgress, kTreasures},
        {"a rating beyond the file", kProgress, kTreasures, rate(9, 3), "0", kProgress, kTreasures},
        {"a rating into a damaged file", kDamaged, kTreasures, rate(1, 3), "0", kDamaged, kTreasures},
        {"the rating answer", kProgress, kTreasures, rated, "",
         replaced(kProgress, "<Rate open=\"0\"", "<Rate open=\"1\""), kTreasures},
        {"no rating marker", opened2.substr(0, opened2.find("\t<Rate")) + "</Levels>\n", kTreasures, rated,
         "", opened2.substr(0, opened2.find("\t<Rate")) + "</Levels>\n", kTreasures},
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
        {"a treasure without an open mark is named, the file unchanged", kProgress, kTreasures, treasure(2),
         "lamp", kProgress, kTreasures},
        {"a treasure the file does not hold", kProgress, kTreasures, treasure(5), "", kProgress, kTreasures},
        {"a treasure in a damaged file", kProgress, "<Treasures><treasure id=\"1\"", treasure(1), "",
         kProgress, "<Treasures><treasure id=\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir + "LevelsOptions.xml", c.progress);
        writeFile(dir + "treasure.xml", c.treasures);
        EXPECT_EQ(c.change(files()), c.answer);
        EXPECT_EQ(readFile(dir + "LevelsOptions.xml"), c.progressAfter);
        EXPECT_EQ(readFile(dir + "treasure.xml"), c.treasuresAfter);
        // Saves leave no temporary file behind.
        EXPECT_EQ(entries(), (std::vector<std::string>{"LevelsOptions.xml", "treasure.xml"}));
    }
}

TEST_F(ProgressFileFormat, MissingFilesAreNeverCreated) {
    const ProgressFile f = files();
    EXPECT_TRUE(f.openLevel(1));
    EXPECT_FALSE(f.recordRating(1, 3));
    f.markRated();
    EXPECT_EQ(f.markTreasureFound(0), "");
    EXPECT_TRUE(entries().empty());
}

TEST_F(ProgressFileFormat, ReadsLevelsRatingPromptAndFirstPlay) {
    writeFile(dir + "LevelsOptions.xml", kProgress);
    const ProgressFile f = files();
    const std::vector<ProgressFile::Level> levels = f.levels(4);
    ASSERT_EQ(levels.size(), 4u);
    const std::vector<std::pair<bool, int>> expected = {{true, 2}, {false, 0}, {false, 0}, {false, 0}};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        EXPECT_EQ(std::make_pair(levels[i].open, levels[i].score), expected[i]) << "level " << i + 1;
    }
    EXPECT_EQ(f.score(1), 2);
    EXPECT_TRUE(f.firstPlay());
    EXPECT_EQ(levels[0].doors, 0u) << "no mark: no door walked yet";

    // The doors mark: known sides in any order; anything else is not a side.
    writeFile(dir + "LevelsOptions.xml",
              replaced(kProgress, "scoreLevel=\"Yes\"", "scoreLevel=\"Yes\" doors=\" right  up sideways\""));
    EXPECT_EQ(f.levels(1)[0].doors, ProgressFile::doorBit(GO_RIGHT) | ProgressFile::doorBit(GO_UP));
    EXPECT_TRUE(f.ratingAsked());

    // Damaged or missing: every level closed, no first play and no prompt (their marks are absent).
    for (const char* text : {kDamaged, ""}) {
        SCOPED_TRACE(text);
        writeFile(dir + "LevelsOptions.xml", text);
        for (const ProgressFile::Level& l : f.levels(2)) {
            EXPECT_FALSE(l.open);
            EXPECT_EQ(l.score, 0);
        }
        EXPECT_FALSE(f.firstPlay());
        EXPECT_FALSE(f.ratingAsked());
    }
}

TEST_F(ProgressFileFormat, TreasuresKeepOneEntryPerIdOfTheGame) {
    writeFile(
        dir + "treasure.xml",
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
    EXPECT_EQ(files().foundTreasures(), (std::vector<int>{3, 8, -1, 0}));
}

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
