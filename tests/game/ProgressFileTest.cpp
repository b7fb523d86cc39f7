#include "GameFixture.h"
#include "LevelLoader_p/LevelLoader.h"
#include "base/Global.h"
#include "engine/FileUtils.h"
#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "world/MapBuilder.h"

#include <gtest/gtest.h>

#include <filesystem>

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
