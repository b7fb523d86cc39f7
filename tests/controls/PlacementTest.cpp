#include "ControlsFixture.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "world/BaseItem.h"
#include "world/ButtonColumn.h"
#include "world/ButtonGo.h"
#include "world/ButtonGold.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"

#include <limits>

using controlstest::ControlsTest;

namespace {

// Level 1 of the fixture: 3 gold and 2 columns; the row y = 5 is open from x = 0 to 12 with the
// level's keys at x = 5 and x = 10 and its door at x = 12; above it only (5, 6) is open.
class Placement : public ControlsTest {
  protected:
    engine::Vec2 cellPoint(int c, int r) const {
        return {static_cast<float>(c * Map::CELL_W), static_cast<float>(r * Map::CELL_H)};
    }
    void expectPreview(const std::string& picture, int c, int r) const {
        EXPECT_EQ(preview->getPictureName(), picture);
        EXPECT_EQ(preview->getPosition(), cellPoint(c, r));
    }
    int placedCount() const {
        int n = 0;
        for (BaseItem* item : map->items) {
            n += item->deletable ? 1 : 0;
        }
        return n;
    }
};

}  // namespace

TEST_F(Placement, LevelStartChoosesGoldAndTheButtonsShowIt) {
    startLevel(1);
    EXPECT_EQ(preview->tool, ITEM_GOLD);
    EXPECT_EQ(gui->buttonGold->getPictureName(), "button_gold_Active");
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column");
    EXPECT_EQ(gui->buttonGold->label->getString(), "3");
    EXPECT_EQ(gui->buttonColumn->label->getString(), "2");
}

TEST_F(Placement, ThePreviewFollowsTheFingerAndOneUnitIsPlacedOnTheLift) {
    startLevel(1);
    down(aim(2, 5));
    ASSERT_EQ(preview->getParent(), MapSensor::getInstance());
    expectPreview("Item_gold_yes", 2, 5);
    move(aim(10, 5));
    expectPreview("Item_gold_no", 10, 5);
    move(aim(3, 5));
    expectPreview("Item_gold_yes", 3, 5);
    EXPECT_EQ(placedCount(), 0);
    up(aim(3, 5));
    EXPECT_EQ(preview->getParent(), nullptr);
    ASSERT_NE(itemAt(3, 5), nullptr);
    EXPECT_EQ(itemAt(3, 5)->type, ITEM_GOLD);
    EXPECT_TRUE(itemAt(3, 5)->deletable);
    EXPECT_EQ(placedCount(), 1);
    EXPECT_EQ(gui->getNumGold(), 2);
    EXPECT_EQ(gui->buttonGold->label->getString(), "2");
}

TEST_F(Placement, PlacingTheLastGoldSwitchesTheToolAndTheButtons) {
    startLevel(1);
    tapCell(2, 5);
    tapCell(3, 5);
    tapCell(4, 5);
    EXPECT_EQ(gui->getNumGold(), 0);
    EXPECT_EQ(gui->buttonGold->label->getString(), "0");
    EXPECT_EQ(itemAt(4, 5)->type, ITEM_GOLD) << "the switch does not change the unit being placed";
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    EXPECT_EQ(gui->buttonGold->getPictureName(), "button_gold_No");
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column_Active");
    down(aim(6, 5));
    expectPreview("Item_column_yes", 6, 5);
    move(aim(10, 5));
    expectPreview("Item_column_no", 10, 5);
    up(aim(6, 5));
    tapCell(7, 5);
    EXPECT_EQ(itemAt(7, 5)->type, ITEM_COLUMN);

    // Nothing left: the preview is invisible except over what can be taken back.
    EXPECT_EQ(preview->tool, ITEM_NONE);
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column_No");
    down(aim(8, 5));
    EXPECT_EQ(preview->getPictureName(), "");
    EXPECT_TRUE(preview->getTextureRect().isEmpty());
    move(aim(10, 5));
    EXPECT_EQ(preview->getPictureName(), "");
    move(aim(7, 5));
    expectPreview("ItemDelete", 7, 5);
    move(aim(8, 5));
    up(aim(8, 5));
    EXPECT_EQ(itemAt(8, 5), nullptr);
    EXPECT_EQ(placedCount(), 5);
}

TEST_F(Placement, EveryToolTakesThePlayersOwnItemsBack) {
    startLevel(1);
    tapCell(2, 5);  // gold
    press(gui->buttonColumn);
    ASSERT_EQ(preview->tool, ITEM_COLUMN);
    tapCell(3, 5);  // column
    EXPECT_EQ(gui->getNumColumn(), 1);

    press(gui->buttonGold);
    ASSERT_EQ(preview->tool, ITEM_GOLD);
    tapCell(3, 5);
    EXPECT_EQ(itemAt(3, 5), nullptr) << "the gold tool takes a column back";
    EXPECT_EQ(gui->getNumColumn(), 2);
    EXPECT_EQ(gui->getNumGold(), 2) << "and places nothing in its stead";

    press(gui->buttonColumn);
    tapCell(2, 5);
    EXPECT_EQ(itemAt(2, 5), nullptr) << "the column tool takes gold back";
    EXPECT_EQ(gui->getNumGold(), 3);
    EXPECT_EQ(preview->tool, ITEM_COLUMN);

    // The level's own items are never taken back.
    tapCell(5, 5);
    ASSERT_NE(itemAt(5, 5), nullptr);
    EXPECT_EQ(itemAt(5, 5)->type, ITEM_KEY);
}

TEST_F(Placement, GoldComingBackFollowsTheCounterRules) {
    startLevel(1);
    for (int c : {2, 3, 4}) {
        tapCell(c, 5);
    }
    ASSERT_EQ(preview->tool, ITEM_COLUMN);

    // Columns still in hand: the gold button is back to normal, the tool stays.
    tapCell(3, 5);
    EXPECT_EQ(gui->getNumGold(), 1);
    EXPECT_EQ(gui->buttonGold->label->getString(), "1");
    EXPECT_EQ(gui->buttonGold->getPictureName(), "button_gold");
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column_Active");

    tapCell(3, 5);  // gold again
    tapCell(6, 5);
    tapCell(7, 5);
    ASSERT_EQ(preview->tool, ITEM_NONE);
    step(30);  // no press pulse left over
    ASSERT_FALSE(gui->buttonGold->isScaling);

    // Nothing in hand at all: gold coming back becomes the tool, with the press pulse.
    tapCell(4, 5);
    EXPECT_EQ(gui->getNumGold(), 1);
    EXPECT_EQ(preview->tool, ITEM_GOLD);
    EXPECT_EQ(gui->buttonGold->getPictureName(), "button_gold_Active");
    EXPECT_TRUE(gui->buttonGold->isScaling);
}

TEST_F(Placement, AFingerOnABlockedCellAimsUpItsColumn) {
    startLevel(1);
    // (2, 4) is closed ground under the open (2, 5).
    down(aim(2, 4));
    expectPreview("Item_gold_yes", 2, 5);
    up(aim(2, 4));
    ASSERT_NE(itemAt(2, 5), nullptr);
    EXPECT_EQ(itemAt(2, 5)->type, ITEM_GOLD);

    // A finger below the grid finds the lowest cell of its column that takes a unit.
    down(engine::Vec2(3 * Map::CELL_W + 3, -40));
    expectPreview("Item_gold_yes", 3, 5);
    up(engine::Vec2(3 * Map::CELL_W + 3, -40));
    EXPECT_EQ(itemAt(3, 5)->type, ITEM_GOLD);

    // The placed gold can be taken back, so a finger below it aims at it.
    down(aim(2, 2));
    expectPreview("ItemDelete", 2, 5);
    up(aim(2, 2));
    EXPECT_EQ(itemAt(2, 5), nullptr);
}

TEST_F(Placement, AFingerOnTheLevelsOwnKey) {
    startLevel(1);
    // The key at (5, 5) has the open (5, 6) above it.
    down(aim(5, 5));
    expectPreview("Item_gold_yes", 5, 6);
    up(aim(5, 5));
    ASSERT_NE(itemAt(5, 6), nullptr);
    EXPECT_EQ(itemAt(5, 6)->type, ITEM_GOLD);
    EXPECT_EQ(itemAt(5, 5)->type, ITEM_KEY);

    // Above the key at (10, 5) nothing is open: the no picture stays on the key.
    down(aim(10, 5));
    expectPreview("Item_gold_no", 10, 5);
    up(aim(10, 5));
    EXPECT_EQ(gui->getNumGold(), 2);
    EXPECT_EQ(itemAt(10, 5)->type, ITEM_KEY);
}

TEST_F(Placement, TheTargetSitsAboveTheFingertip) {
    startLevel(1);
    // Column 3: (3, 5) open, everything above it closed. The line between the two rows lies the
    // lift below the top of (3, 5), whatever the screen class.
    const float x = 3 * Map::CELL_W + 2;
    const float line = 6 * static_cast<float>(Map::CELL_H) - 27.2f;
    down(engine::Vec2(x, line - 1));
    expectPreview("Item_gold_yes", 3, 5);
    move(engine::Vec2(x, line + 1));
    expectPreview("Item_gold_no", 3, 6);
    up(engine::Vec2(x, line + 1));
    EXPECT_EQ(gui->getNumGold(), 3);
}

TEST_F(Placement, TouchesOutsideTheGridPlaceNothing) {
    startLevel(1);
    // The HUD panel between the tool buttons is not a button: the sensor has it, off the grid.
    const engine::Vec2 between = (centreOf(gui->buttonGold) + centreOf(gui->buttonColumn)) * 0.5f;
    down(between);
    EXPECT_EQ(preview->getParent(), MapSensor::getInstance());
    EXPECT_EQ(preview->getPosition(), engine::Vec2(-100, -100));
    up(between);
    EXPECT_EQ(gui->getNumGold(), 3);
    EXPECT_EQ(gui->getNumColumn(), 2);
}

TEST_F(Placement, AButtonSwallowsItsTouchBeforeTheMapSeesIt) {
    startLevel(1);
    press(gui->buttonColumn);
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    down(centreOf(gui->buttonGold));
    EXPECT_EQ(preview->getParent(), nullptr) << "the sensor saw a touch a button had claimed";
    move(aim(3, 5));
    up(aim(3, 5));
    EXPECT_EQ(itemAt(3, 5), nullptr);
    EXPECT_EQ(preview->tool, ITEM_GOLD);
}

TEST_F(Placement, OnlyInTheWaitPhase) {
    startLevel(1, false);
    step(2);
    ASSERT_TRUE(game->stateBegin);
    // A touch that began during the walk in is never claimed, so its end places nothing later.
    down(aim(3, 5), 1);
    EXPECT_EQ(preview->getParent(), nullptr);
    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 300));
    up(aim(3, 5), 1);
    EXPECT_EQ(itemAt(3, 5), nullptr);

    // A finger down in the wait phase and lifted after another finger pressed GO places nothing.
    down(aim(4, 5), 2);
    press(gui->buttonGo);
    ASSERT_TRUE(game->stateGo);
    up(aim(4, 5), 2);
    EXPECT_EQ(itemAt(4, 5), nullptr);
    EXPECT_EQ(gui->getNumGold(), 3);
    EXPECT_EQ(preview->getParent(), nullptr);

    // Nor is a touch during the run claimed.
    down(aim(6, 5), 3);
    EXPECT_EQ(preview->getParent(), nullptr);
    up(aim(6, 5), 3);
    EXPECT_EQ(gui->getNumGold(), 3);
}

TEST_F(Placement, ACancelledTouchTakesThePreviewAwayAndPlacesNothing) {
    startLevel(1);
    down(aim(3, 5));
    ASSERT_NE(preview->getParent(), nullptr);
    cancel(aim(3, 5));
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_EQ(itemAt(3, 5), nullptr);
    EXPECT_EQ(gui->getNumGold(), 3);
}

TEST_F(Placement, PlacedItemsStayThroughARestart) {
    startLevel(1);
    tapCell(11, 5);
    press(gui->buttonGo);
    step(10);
    press(gui->buttonGo);
    ASSERT_TRUE(game->stateGoldAndColumnWait);
    ASSERT_NE(itemAt(11, 5), nullptr);
    EXPECT_EQ(itemAt(11, 5)->type, ITEM_GOLD);
    EXPECT_EQ(gui->getNumGold(), 2);
}

TEST_F(Placement, FingersAtNoNumberOrFarOffTheScreenPlaceNothing) {
    // Such a touch once sent the column search through two billion rows.
    startLevel(1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const engine::Vec2 nowhere[] = {{nan, 100}, {100, nan},     {nan, nan},    {inf, 100},  {-inf, 100},
                                    {100, inf}, {1e30f, 1e30f}, {-1e30f, 100}, {100, 1e30f}};
    for (const engine::Vec2& p : nowhere) {
        SCOPED_TRACE(::testing::Message() << p.x << ", " << p.y);
        down(p);
        EXPECT_EQ(preview->getPosition(), engine::Vec2(-100, -100));
        move(p);
        up(p);
        EXPECT_EQ(placedCount(), 0);
        EXPECT_EQ(gui->getNumGold(), 3);
    }
    // However far below the grid, a finger in a column still finds its lowest open cell.
    for (const float y : {-1e30f, -inf}) {
        down(engine::Vec2(3 * Map::CELL_W + 3, y));
        expectPreview("Item_gold_yes", 3, 5);
        up(engine::Vec2(3 * Map::CELL_W + 3, y));
        ASSERT_NE(itemAt(3, 5), nullptr);
        tapCell(3, 5);  // taken back for the next round
        EXPECT_EQ(itemAt(3, 5), nullptr);
    }
}
