#include "GameFixture.h"
#include "LevelLoader_p/LevelLoader.h"
#include "app/Global.h"
#include "entities/Arrow.h"
#include "entities/EntityPirate.h"
#include "game/GameManager.h"
#include "graphics/TileManager.h"
#include "world/BaseCell.h"
#include "world/BaseItem.h"
#include "world/GateItem.h"
#include "world/GuiAll.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <climits>

using gametest::GameTest;

namespace {
class Loader : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useLevels("loader");
    }
};
}  // namespace

TEST_F(Loader, ReadsNumbersAndCoordinatesOfTheLevelFile) {
    int x = 0;
    int y = 0;
    EXPECT_EQ(LevelLoader().load(1, x, y), 1);
    EXPECT_EQ(PointInt(x, y), PointInt(3, 4));
    EXPECT_EQ(GuiAll::getInstance()->getNumGold(), 3) << "unscored: no bonus";
    EXPECT_FALSE(GameManager::getInstance()->isScoredLevel);
    EXPECT_EQ(GuiAll::getInstance()->getNumColumn(), 2);
    ASSERT_NE(map->getBaseItem(1, 9), nullptr) << "other at 47.9, 0: column 1, file row 0, game row 9";
    EXPECT_EQ(map->getBaseItem(1, 9)->type, ITEM_KEY);
    ASSERT_EQ(map->enemyPirates.size(), 1u);
    EXPECT_EQ(PointInt(map->enemyPirates[0]->cellX, map->enemyPirates[0]->cellY), PointInt(2, 0));
    auto* lowered = static_cast<GateItem*>(map->getBaseItem(5, 4));
    auto* raised = static_cast<GateItem*>(map->getBaseItem(6, 4));
    ASSERT_NE(lowered, nullptr);
    ASSERT_NE(raised, nullptr);
    EXPECT_FALSE(lowered->isUp) << "only up=\"1\" raises a gate";
    EXPECT_TRUE(raised->isUp);
    EXPECT_EQ(map->getBaseItem(2, 7), nullptr) << "unknown names create nothing";
    // Items in the loader's order: other, gates, totems.
    ASSERT_EQ(map->items.size(), 4u);
    EXPECT_EQ(map->items[3]->type, ITEM_TOTEM);
    EXPECT_EQ(TileManager::getInstance()->getArrows().size(), 1u);
    EXPECT_EQ(TileManager::getInstance()->getLoadCount(), 130) << "tiles past the 130th are not sent";
    EXPECT_TRUE(map->getCell(12, 0)->isGo(nullptr))
        << "the 130th tile is open; the 10 extra closed ones are ignored";
}

TEST_F(Loader, AShortTileListLeavesTheRestOfTheGridClosed) {
    int x = 0;
    int y = 0;
    LevelLoader().load(2, x, y);
    EXPECT_TRUE(map->getCell(0, 9)->isGo(nullptr));
    EXPECT_FALSE(map->getCell(0, 4)->isGo(nullptr));
    EXPECT_FALSE(map->getCell(12, 0)->isGo(nullptr));
    EXPECT_TRUE(map->isCloseCell(5, 5));
}

TEST_F(Loader, AScoredLevelGivesTwoMoreGold) {
    int x = 0;
    int y = 0;
    LevelLoader().load(4, x, y);
    EXPECT_EQ(GuiAll::getInstance()->getNumGold(), 5);
    EXPECT_TRUE(GameManager::getInstance()->isScoredLevel);
}

TEST_F(Loader, ALevelBeyondTheFileIsEmpty) {
    int x = 7;
    int y = 7;
    LevelLoader().load(40, x, y);
    EXPECT_EQ(PointInt(x, y), PointInt(0, 0));
    EXPECT_TRUE(map->items.empty());
    EXPECT_FALSE(map->getCell(3, 3)->isGo(nullptr));
}

TEST_F(Loader, TheSearchByWorldPositionAndItsQuirks) {
    LevelLoader loader;
    int ee = -1;
    EXPECT_EQ(loader.find(9, 9, ee), 2);
    EXPECT_EQ(ee, 1);
    EXPECT_EQ(loader.find(3, 4, ee), 0) << "level 1 is never a candidate";
    // No level from the second on lies at (0, 0): the search ends on the empty place after the
    // last level, which reads as (0, 0) and as index 0.
    EXPECT_EQ(loader.find(0, 0, ee), 7);
    EXPECT_EQ(ee, 0);
    EXPECT_EQ(loader.load(0, 0), 7);
    EXPECT_EQ(GuiAll::getInstance()->getNumColumn(), 2) << "level 1 was loaded";
    map->deleteAll();
    EXPECT_EQ(loader.load(5, 5), 0);
    EXPECT_TRUE(map->items.empty()) << "nothing found, nothing loaded";
}

TEST_F(Loader, ATreasureIdThatNothingMatchesWinsQuietly) {
    GameManager* game = GameManager::getInstance();
    const std::string before = readFile(Global::_tresureXml);
    game->loadLevel(5);
    framesUntil([game] { return game->stateGoldAndColumnWait; });
    game->goDown();
    framesUntil([game] { return game->isScheduled(&GameManager::updateWin); });
    EXPECT_TRUE(game->isScheduled(&GameManager::updateWin));
    EXPECT_EQ(game->treasureName, "");
    EXPECT_EQ(readFile(Global::_tresureXml), before);
}

TEST_F(Loader, NumbersTooLargeForTheGameAreBoundedBeforeAnythingIsComputed) {
    // Level 6 holds coordinates of tens of millions and counts and world positions at the ends of
    // the int range; the arithmetic on them once overflowed.
    LevelLoader loader;
    int x = 0;
    int y = 0;
    loader.load(6, x, y);
    EXPECT_EQ(PointInt(x, y), PointInt(100000, -100000));
    EXPECT_EQ(GuiAll::getInstance()->getNumGold(), 99 + loader.getToChest(6));
    EXPECT_EQ(GuiAll::getInstance()->getNumColumn(), 0);
    // Only the saber stands on the grid; everything else is outside it and ignored or stranded.
    ASSERT_EQ(map->items.size(), 1u);
    EXPECT_EQ(map->items[0]->type, ITEM_SABER);
    for (const EntityPirate* pirate : map->enemyPirates) {
        EXPECT_FALSE(Map::isInGrid(pirate->cellX, pirate->cellY));
    }
    for (const Arrow* arrow : TileManager::getInstance()->getArrows()) {
        EXPECT_FALSE(Map::isInGrid(arrow->getCell().x, arrow->getCell().y));
    }

    int ee = 0;
    EXPECT_EQ(loader.find(100000, -100000, ee), 6);
    EXPECT_EQ(ee, INT_MAX - 1);
    map->deleteAll();
    EXPECT_EQ(loader.load(100000, -100000), 6) << "its index points past the file: an empty level";
    EXPECT_TRUE(map->items.empty());
}
