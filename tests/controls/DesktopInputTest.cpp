// The desktop's mouse and keyboard on the real game scene: the mouse aims at the cell under the
// pointer and shows, while it hovers, what a click would do; the keys press the HUD's buttons.
#include "ControlsFixture.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionCrossFade.h"
#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "world/BaseItem.h"
#include "world/ButtonColumn.h"
#include "world/ButtonGo.h"
#include "world/ButtonGold.h"
#include "world/ButtonSpeed.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"

using controlstest::ControlsTest;

namespace {

// Level 1 of the fixture: 3 gold and 2 columns; row 5 open from x = 0 to 12 with keys at x = 5
// and 10 and the door at 12; above it only (5, 6) is open, below it nothing.
class DesktopInput : public ControlsTest {
  protected:
    engine::Vec2 cellPoint(int c, int r) const {
        return {static_cast<float>(c * Map::CELL_W), static_cast<float>(r * Map::CELL_H)};
    }
    bool previewShows(const std::string& picture, int c, int r) const {
        return preview->getParent() == MapSensor::getInstance() && preview->getPictureName() == picture &&
               preview->getPosition() == cellPoint(c, r);
    }
    void key(const std::string& name) {
        engine::KeyPress k;
        ASSERT_TRUE(engine::KeyPress::parse(name, k)) << name;
        engine::Director::getInstance().getKeypadDispatcher().dispatchKey(k);
    }
    static bool menusShown() {
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionCrossFade*>(running)) {
            running = fade->getInScene();
        }
        return running == MainMenuPirate::getInstance();
    }
};

}  // namespace

TEST_F(DesktopInput, AClickPlacesOnTheCellUnderThePointer) {
    startLevel(1);
    const float w = static_cast<float>(Map::CELL_W);
    const float h = static_cast<float>(Map::CELL_H);
    struct Case {
        const char* what;
        engine::Vec2 at;
        int c, r;  // where a unit lands; c < 0: nowhere
    } cases[] = {
        {"the exact centre of an open cell", cellCentre(3, 5), 3, 5},
        {"the top of an open cell below a closed one", {4 * w + w / 2, 6 * h - 1}, 4, 5},
        {"the bottom edge of an open cell", {6 * w + 1, 5 * h + 0.5f}, 6, 5},
        // A finger here would be carried up to the open cell above; the mouse points at rock.
        {"a closed cell under an open one", cellCentre(2, 4), -1, 0},
        {"just left of the map", {-2, 5 * h + h / 2}, -1, 0},
    };
    int gold = gui->getNumGold();
    for (const Case& c : cases) {
        click(c.at);
        if (c.c >= 0) {
            ASSERT_NE(itemAt(c.c, c.r), nullptr) << c.what;
            EXPECT_EQ(itemAt(c.c, c.r)->type, ITEM_GOLD) << c.what;
            --gold;
        }
        EXPECT_EQ(gui->getNumGold(), gold) << c.what;
    }
    EXPECT_EQ(itemAt(2, 5), nullptr) << "the click on the rock below placed nothing above it";
    // A click on a placed unit takes it back.
    click(cellCentre(3, 5));
    EXPECT_EQ(itemAt(3, 5), nullptr);
    EXPECT_EQ(gui->getNumGold(), gold + 1);
}

TEST_F(DesktopInput, HoveringShowsWhatAClickWouldDoAndLeavingTheMapHidesIt) {
    startLevel(1);
    click(cellCentre(3, 5));
    EXPECT_EQ(hover(cellCentre(2, 5)), engine::Cursor::Arrow);
    EXPECT_TRUE(previewShows("Item_gold_yes", 2, 5));
    hover(cellCentre(5, 5));
    EXPECT_TRUE(previewShows("Item_gold_no", 5, 5)) << "the level's key";
    hover(cellCentre(3, 5));
    EXPECT_TRUE(previewShows("ItemDelete", 3, 5)) << "the player's own gold";
    hover(cellCentre(7, 8));
    EXPECT_TRUE(previewShows("Item_gold_no", 7, 8)) << "rock: no search up or down for the mouse";
    EXPECT_EQ(gui->getNumGold(), 2) << "hovering places nothing";

    // Over the HUD strip the map's preview goes, and the buttons ask for the hand.
    EXPECT_EQ(hover(centreOf(gui->buttonGo)), engine::Cursor::Hand);
    EXPECT_EQ(preview->getParent(), nullptr);
    EXPECT_EQ(hover(centreOf(gui->buttonColumn)), engine::Cursor::Hand);
    hover(cellCentre(6, 5));
    EXPECT_TRUE(previewShows("Item_gold_yes", 6, 5));
    hoverEnded();
    EXPECT_EQ(preview->getParent(), nullptr) << "the pointer left the window";

    // The preview follows the tool.
    press(gui->buttonColumn);
    hover(cellCentre(6, 5));
    EXPECT_TRUE(previewShows("Item_column_yes", 6, 5));
}

TEST_F(DesktopInput, HoveringShowsNothingOutsideThePlanningPhase) {
    startLevel(1);
    hover(cellCentre(2, 5));
    ASSERT_TRUE(previewShows("Item_gold_yes", 2, 5));
    press(gui->buttonGo);
    ASSERT_TRUE(game->stateGo);
    // Told every frame: the first word from the pointer after GO takes the preview away.
    hover(cellCentre(2, 5));
    EXPECT_EQ(preview->getParent(), nullptr);
    step(5);
    hover(cellCentre(3, 5));
    EXPECT_EQ(preview->getParent(), nullptr);
    press(gui->buttonGo);
    ASSERT_TRUE(game->stateGoldAndColumnWait);
    hover(cellCentre(3, 5));
    EXPECT_TRUE(previewShows("Item_gold_yes", 3, 5));
}

TEST_F(DesktopInput, AFingerPlacingIsNotDisturbedByThePointer) {
    startLevel(1);
    down(aim(2, 5), 1);
    ASSERT_TRUE(previewShows("Item_gold_yes", 2, 5));
    hover(cellCentre(7, 5));
    EXPECT_TRUE(previewShows("Item_gold_yes", 2, 5));
    up(aim(2, 5), 1);
    ASSERT_NE(itemAt(2, 5), nullptr);
    EXPECT_EQ(itemAt(7, 5), nullptr);
}

TEST_F(DesktopInput, EachKeyPressesItsButtonUnderTheButtonsConditions) {
    startLevel(1, false);
    step(2);
    ASSERT_TRUE(game->stateBegin);
    key("Space");
    EXPECT_TRUE(game->stateBegin) << "GO during the walk in";
    EXPECT_FALSE(gui->buttonGo->isScaling);
    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 300));

    key("2");
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    EXPECT_TRUE(gui->buttonColumn->isScaling);
    key("Keypad 1");
    EXPECT_EQ(preview->tool, ITEM_GOLD);
    key("F");
    EXPECT_FALSE(gui->buttonSpeed->normalSpeed);
    key("f");
    EXPECT_TRUE(gui->buttonSpeed->normalSpeed);
    key("ctrl+Space");
    key("alt+2");
    EXPECT_TRUE(game->stateGoldAndColumnWait) << "with Ctrl or Alt a key is not the button";
    EXPECT_EQ(preview->tool, ITEM_GOLD);

    key("Return");
    ASSERT_TRUE(game->stateGo);
    key("F");
    EXPECT_TRUE(gui->buttonSpeed->normalSpeed) << "the speed switch waits for the planning phase";
    key("2");
    EXPECT_EQ(preview->tool, ITEM_GOLD);
    key("Keypad Enter");
    EXPECT_TRUE(game->stateGoldAndColumnWait) << "GO again stops the run";

    key("M");
    step(1);
    EXPECT_TRUE(menusShown());
}

TEST_F(DesktopInput, TheControllersButtonsAreTheSameButtonsAndAHeldKeyPressesOnce) {
    startLevel(1);
    key("Pad Right Shoulder");
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    key("Pad Left Shoulder");
    EXPECT_EQ(preview->tool, ITEM_GOLD);
    key("Pad X");
    EXPECT_FALSE(gui->buttonSpeed->normalSpeed);
    engine::KeyPress held;
    ASSERT_TRUE(engine::KeyPress::parse("F", held));
    held.repeat = true;
    engine::Director::getInstance().getKeypadDispatcher().dispatchKey(held);
    EXPECT_FALSE(gui->buttonSpeed->normalSpeed) << "the key held down switched the speed back";
    key("Pad Start");
    EXPECT_TRUE(game->stateGo);
    key("Pad Back");
    step(1);
    EXPECT_TRUE(menusShown()) << "Back (the select button) is MAP";
}

TEST_F(DesktopInput, AToolKeyWithNothingLeftDoesNothing) {
    startLevel(3);  // no gold, one column
    key("1");
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    EXPECT_FALSE(gui->buttonGold->isScaling);
}
