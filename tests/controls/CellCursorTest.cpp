// The planning phase without a mouse: the cell cursor, moved by the arrow keys and the controller,
// shows on its cell the preview the mouse's hover shows there, and places and takes back there.
#include "ControlsFixture.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "game/GameManager.h"
#include "world/BaseItem.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"

using controlstest::ControlsTest;

namespace {

// Level 1 of the fixture: 3 gold and 2 columns; row 5 open from x = 0 to 12 with keys at x = 5
// and 10 and the door at 12; above it only (5, 6) is open.
class CellCursor : public ControlsTest {
  protected:
    void key(const std::string& name, bool repeat = false) {
        engine::KeyPress k;
        ASSERT_TRUE(engine::KeyPress::parse(name, k)) << name;
        k.repeat = repeat;
        engine::Director::getInstance().getKeypadDispatcher().dispatchKey(k);
    }
    MapSensor* sensor() const { return MapSensor::getInstance(); }
    // The cursor's cell, and what the preview shows there: its picture and the cell it stands on.
    std::string seen() const {
        if (!sensor()->isCursorShown()) {
            return "hidden";
        }
        std::string s =
            std::to_string(sensor()->cursorColumn()) + "," + std::to_string(sensor()->cursorRow());
        if (preview->getParent() == sensor()) {
            const engine::Vec2 at = preview->getPosition();
            s += " " + preview->getPictureName() + " at " +
                 std::to_string(static_cast<int>(at.x) / Map::CELL_W) + "," +
                 std::to_string(static_cast<int>(at.y) / Map::CELL_H);
        }
        return s;
    }
    // What the mouse's hover shows on the cell, in the same words.
    std::string hoverShows(int c, int r) {
        hover(cellCentre(c, r));
        const std::string s = std::to_string(c) + "," + std::to_string(r) + " " + preview->getPictureName() +
                              " at " + std::to_string(c) + "," + std::to_string(r);
        hoverEnded();
        return s;
    }
};

}  // namespace

TEST_F(CellCursor, ReachesEveryCellShowingWhatTheMouseWouldAndStopsAtTheEdges) {
    startLevel(1);
    click(cellCentre(3, 5));  // a gold of the player's own, to be shown as taken back
    EXPECT_EQ(seen(), "hidden");
    key("Left");
    EXPECT_EQ(seen(), "6,5 Item_gold_yes at 6,5") << "the first press shows the cursor where it is";
    // Into the bottom left corner, against both edges.
    for (int i = 0; i < 8; ++i) {
        key("Left", i > 0);
        key("Down", i > 0);
    }
    ASSERT_EQ(seen().substr(0, 3), "0,0");
    // Every cell of the grid, row by row: the cursor shows what hovering the cell shows.
    for (int r = 0; r < Map::kRows; ++r) {
        for (int i = 0; i < Map::kColumns; ++i) {
            const int c = r % 2 == 0 ? i : Map::kColumns - 1 - i;
            const std::string cursorSees = seen();
            const std::string mouseSees = hoverShows(c, r);
            EXPECT_EQ(cursorSees, mouseSees);
            key(r % 2 == 0 ? "Left" : "Right");  // the mouse took over: this only shows the cursor again
            if (i + 1 < Map::kColumns) {
                key(r % 2 == 0 ? "Right" : "Left", true);
            }
        }
        key("Up", true);
    }
    EXPECT_EQ(seen().substr(0, 3), "0,9") << "the top edge holds";
    key("Pad Up");
    key("Pad Left");
    EXPECT_EQ(seen().substr(0, 3), "0,9");
    EXPECT_EQ(gui->getNumGold(), 2) << "moving places nothing";
}

TEST_F(CellCursor, PlacesAndTakesBackAsATapThere) {
    startLevel(1);
    key("X");
    ASSERT_EQ(seen(), "6,5 Item_gold_yes at 6,5");
    EXPECT_EQ(gui->getNumGold(), 3) << "the press that showed the cursor placed nothing";
    key("X");
    ASSERT_NE(itemAt(6, 5), nullptr);
    EXPECT_EQ(itemAt(6, 5)->type, ITEM_GOLD);
    EXPECT_EQ(gui->getNumGold(), 2);
    EXPECT_EQ(seen(), "6,5 ItemDelete at 6,5") << "the preview shows the unit can be taken back";
    key("X", true);
    EXPECT_NE(itemAt(6, 5), nullptr) << "a held key does not take it back again";

    // The controller: the shoulder picks the column, A places it, and on the key's cell nothing.
    key("Pad Right Shoulder");
    key("Pad Left");
    key("Pad A");
    ASSERT_NE(itemAt(5, 5), nullptr);
    EXPECT_EQ(itemAt(5, 5)->type, ITEM_KEY) << "the level's key stays";
    key("Pad Left");
    EXPECT_EQ(seen(), "4,5 Item_column_yes at 4,5");
    key("Pad A");
    ASSERT_NE(itemAt(4, 5), nullptr);
    EXPECT_EQ(itemAt(4, 5)->type, ITEM_COLUMN);
    key("Right");
    key("Right");
    key("Pad A");
    EXPECT_EQ(itemAt(6, 5), nullptr) << "taken back with the column tool, as a tap would";
    EXPECT_EQ(gui->getNumGold(), 3);
    EXPECT_EQ(gui->getNumColumn(), 1);
}

TEST_F(CellCursor, GoesWithTheRunAndComesBackWhereItWas) {
    startLevel(1);
    key("Up");
    key("Up");
    key("Left");
    ASSERT_EQ(seen(), "5,6 Item_gold_yes at 5,6");
    key("Space");
    ASSERT_TRUE(game->stateGo);
    step(1);
    EXPECT_EQ(preview->getParent(), nullptr) << "the plan is fixed once GO is pressed";
    key("Left");
    key("X");
    EXPECT_EQ(sensor()->cursorColumn(), 5) << "Left steps a paused run, not the cursor";
    key("Space");
    ASSERT_TRUE(game->stateGoldAndColumnWait);
    step(1);
    EXPECT_EQ(seen(), "5,6 Item_gold_yes at 5,6");
}

TEST_F(CellCursor, TheMouseTakesOverWhenItMovesNotWhileItRestsAndAFingerBeatsBoth) {
    startLevel(1);
    hover(cellCentre(2, 5));
    key("Right");
    EXPECT_EQ(seen(), "6,5 Item_gold_yes at 6,5");
    // The window reports the resting pointer every frame: it keeps the cursor's preview.
    hover(cellCentre(2, 5));
    step(2);
    EXPECT_EQ(seen(), "6,5 Item_gold_yes at 6,5");
    hover(cellCentre(3, 5));
    EXPECT_EQ(seen(), "hidden");
    EXPECT_EQ(preview->getPosition(), engine::Vec2(3.0f * Map::CELL_W, 5.0f * Map::CELL_H));
    key("Right");
    EXPECT_EQ(seen(), "6,5 Item_gold_yes at 6,5") << "back where the player left it";

    // A finger down on the map owns the preview until it is lifted; the keys wait for it.
    down(aim(2, 5), 1);
    key("Right");
    key("X");
    EXPECT_EQ(gui->getNumGold(), 3);
    up(aim(2, 5), 1);
    ASSERT_NE(itemAt(2, 5), nullptr);
    EXPECT_EQ(seen(), "hidden");
}

TEST_F(CellCursor, FollowsTheKeysTheSettingsName) {
    startLevel(1);
    std::string bad;
    ASSERT_TRUE(Settings::current().keys.setKeys(ACTION_RIGHT, "D", bad));
    ASSERT_TRUE(Settings::current().keys.setKeys(ACTION_PLACE, "Keypad 0", bad));
    key("D");
    key("D");
    EXPECT_EQ(seen(), "7,5 Item_gold_yes at 7,5");
    key("Right");
    EXPECT_EQ(sensor()->cursorColumn(), 7) << "the arrow is no longer the key";
    key("Keypad 0");
    EXPECT_NE(itemAt(7, 5), nullptr);
    Settings::current().keys = KeyBindings();
}
