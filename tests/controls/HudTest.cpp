/*
 * Plays levels through the fixture and checks the button strip beside the map: where the buttons
 * stand, in which phase a press acts and what it changes. A test starts a level, presses buttons
 * and runs frames, then reads the game's state flags, the player, and the buttons' pictures,
 * labels and pulses. startLevel(n) returns in the wait phase, startLevel(n, false) already during
 * the walk in. Frame counts matter, because the pulses, the death pause and the delayed emptying
 * of a level all take frames to run.
 */
#include "ControlsFixture.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionCrossFade.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/TextureManager.h"
#include "menus/MainMenuPirate.h"
#include "world/ButtonColumn.h"
#include "world/ButtonGo.h"
#include "world/ButtonGold.h"
#include "world/ButtonSpeed.h"
#include "world/ExitButton.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"

using controlstest::ControlsTest;

namespace {

class Hud : public ControlsTest {
  protected:
    // Frames the player's pirate needs, from the press of GO, to walk one cell to the right.
    int framesToNextCell() {
        EntityPlayer* player = EntityPlayer::getInstance();
        // position.x is scaled by kofPos, so one cell is CELL_W * kofPos wide here. The target is
        // measured from where he stands at the call, so call this right after GO, before a frame
        // has run.
        const int target = player->position.x + Map::CELL_W * Global::kofPos;
        int frames = 0;
        // The cap keeps a pirate who never moves from hanging the test: the result is then 100,
        // which fails against the expected 20 or 10.
        while (frames < 100 && player->position.x < target) {
            step(1);
            ++frames;
        }
        return frames;
    }
    void backKey() { engine::Director::getInstance().getKeypadDispatcher().dispatchBack(); }
    // The menus are shown, or fading in where the screen class cross-fades.
    static bool menusShown() {
        // With _useRenderTexture set, the menu running without a fade does not count as shown, so
        // ask while the fade is still on. Without it the menu must be the running scene itself.
        engine::Scene* running = engine::Director::getInstance().getRunningScene();
        if (auto* fade = dynamic_cast<engine::TransitionCrossFade*>(running)) {
            return Global::_useRenderTexture && fade->getInScene() == MainMenuPirate::getInstance();
        }
        return !Global::_useRenderTexture && running == MainMenuPirate::getInstance();
    }
};

}  // namespace

TEST_F(Hud, TheButtonsStandInTheStripInTheirLayoutPlaces) {
    startLevel(1);
    const float right = static_cast<float>(Global::_widthGame);
    // The strip's origin is the top of the window, so the buttons' y values below are negative and
    // count downwards.
    EXPECT_EQ(gui->getPosition(),
              engine::Vec2(right - Global::correctW(64), static_cast<float>(Global::_heightGame)));
    // GO and MAP share the picture button_go, so the label checks after the loop are what tells
    // the two apart.
    struct Row {
        const ButtonGuiBase* button;
        float y;
        const char* picture;
    } rows[] = {{gui->buttonGold, -35, "button_gold_Active"},
                {gui->buttonColumn, -99, "button_column"},
                {gui->buttonGo, -161, "button_go"},
                {gui->buttonSpeed, -235, "SpeedButton"},
                {gui->exitButton, -293, "button_go"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.picture);
        EXPECT_EQ(r.button->getPosition(), engine::Vec2(Global::correctW(31), Global::correctH(r.y)));
        EXPECT_EQ(r.button->getPictureName(), r.picture);
        const engine::Rect box = r.button->boundingBox();
        EXPECT_GT(box.size.width, 0);
        // Inside the strip, which starts 64 layout pixels left of the right edge.
        EXPECT_GE(gui->getPositionX() + box.getMinX(), right - Global::correctW(64) - 0.5f);
        // The half pixel of slack here and in the checks around it absorbs rounding from the
        // scaled layout values.
        EXPECT_LE(gui->getPositionX() + box.getMaxX(), right + 0.5f);
        EXPECT_GE(gui->getPositionY() + box.getMinY(), -0.5f);
    }
    EXPECT_EQ(gui->buttonGo->label->getString(), "GO");
    EXPECT_EQ(gui->exitButton->label->getString(), "MAP");
}

TEST_F(Hud, GoActsOnlyWhenItsPhaseAllows) {
    startLevel(1, false);
    step(2);
    ASSERT_TRUE(game->stateBegin);
    press(gui->buttonGo);
    EXPECT_TRUE(game->stateBegin) << "GO during the walk in";
    EXPECT_FALSE(gui->buttonGo->isScaling) << "a press that does nothing does not pulse";

    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 300));
    EntityPlayer* player = EntityPlayer::getInstance();
    // Taken before GO, because this is the cell a second GO has to put him back on.
    const PointInt restartCell = player->getRealCellPos();
    press(gui->buttonGo);
    EXPECT_TRUE(game->stateGo);
    EXPECT_TRUE(gui->buttonGo->isScaling);
    // A cell takes 20 frames at normal speed, so 30 frames carry him beyond the restart cell.
    // Without that, the later check that he is back there would prove nothing.
    step(30);
    ASSERT_FALSE(player->getRealCellPos() == restartCell);

    // GO again during the run: back to the wait phase at once, without the death pause.
    press(gui->buttonGo);
    EXPECT_TRUE(game->stateGoldAndColumnWait);
    EXPECT_FALSE(game->stateGo);
    EXPECT_TRUE(player->getRealCellPos() == restartCell);

    // Without goEnabled (while the next level loads) GO does nothing.
    gui->goEnabled = false;
    press(gui->buttonGo);
    EXPECT_TRUE(game->stateGoldAndColumnWait);
    gui->goEnabled = true;

    // Through the exit door: the walk to the edge ignores GO.
    press(gui->buttonGo);
    // At 20 frames a cell, 400 frames are enough for 20 cells, more than the row to the door
    // needs.
    ASSERT_TRUE(stepUntil([this] { return game->stateFindEnd || game->stateEnd; }, 400));
    press(gui->buttonGo);
    // Both flags have to stay false: stateGo would mean a new run, stateGoldAndColumnWait a return
    // to the restart cell.
    EXPECT_FALSE(game->stateGo);
    EXPECT_FALSE(game->stateGoldAndColumnWait);
}

TEST_F(Hud, GoDoesNothingDuringTheDeathPause) {
    startLevel(5);
    press(gui->buttonGo);
    // The death pause is recognised by what is missing: the game is neither running, nor waiting,
    // nor walking in.
    ASSERT_TRUE(stepUntil(
        [this] { return !game->stateGo && !game->stateGoldAndColumnWait && !game->stateBegin; }, 200));
    step(20);  // the press pulse of the start is over
    press(gui->buttonGo);
    press(gui->buttonSpeed);
    EXPECT_FALSE(game->stateGo);
    EXPECT_FALSE(game->stateGoldAndColumnWait);
    EXPECT_FALSE(gui->buttonGo->isScaling);
    EXPECT_TRUE(gui->buttonSpeed->normalSpeed);
    // Nothing is pressed here, so the pause has to end by itself.
    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 70));
}

TEST_F(Hud, TheSpeedSwitchHalvesTheStepsOfAWalkAndOnlyInTheWaitPhase) {
    startLevel(1);
    step(1);
    EXPECT_TRUE(gui->buttonSpeed->looksUsable());
    EXPECT_EQ(gui->buttonSpeed->getOpacity(), 255);
    press(gui->buttonGo);
    // Both sides are compared first, then the value itself is pinned to 20, so a wrong step count
    // cannot hide behind a walk that agrees with it.
    EXPECT_EQ(framesToNextCell(), Global::getNumStepPiratePlayer());
    EXPECT_EQ(Global::getNumStepPiratePlayer(), 20);

    // In the middle of a step of the run the switch does nothing, and plainly looks it.
    step(5);
    EXPECT_FALSE(gui->buttonSpeed->looksUsable());
    EXPECT_LT(gui->buttonSpeed->getOpacity(), 255);
    const engine::Vec2 over =
        gui->buttonSpeed->getParent()->convertToWorldSpace(gui->buttonSpeed->getPosition());
    // hover takes y counted from the top of the window while world space counts from the bottom,
    // hence height - y.
    EXPECT_EQ(engine::Director::getInstance().getTouchDispatcher().hover(
                  engine::Vec2(over.x, engine::Director::getInstance().getWinSize().height - over.y)),
              engine::Cursor::Arrow)
        << "no hand over a switch that does nothing";
    // Kept to show that the ignored press leaves the walk under way untouched, not just the
    // switch's own flag.
    const PointInt velocity = EntityPlayer::getInstance()->velocity;
    press(gui->buttonSpeed);
    EXPECT_TRUE(gui->buttonSpeed->normalSpeed);
    EXPECT_FLOAT_EQ(GameManager::FPS, LogicStep::kNormal);
    EXPECT_TRUE(EntityPlayer::getInstance()->velocity == velocity);
    EXPECT_EQ(gui->buttonSpeed->getPictureName(), "SpeedButton");

    // GO during a run leads back to the wait phase, the one place where the switch acts. The
    // frames that follow let its look catch up before the opacity is read.
    press(gui->buttonGo);
    ASSERT_TRUE(game->stateGoldAndColumnWait);
    step(30);
    EXPECT_TRUE(gui->buttonSpeed->looksUsable());
    EXPECT_EQ(gui->buttonSpeed->getOpacity(), 255);
    press(gui->buttonSpeed);
    EXPECT_FALSE(gui->buttonSpeed->normalSpeed);
    EXPECT_EQ(gui->buttonSpeed->getPictureName(), "SpeedButton_2");
    EXPECT_EQ(GameManager::FPS, LogicStep::kFast);
    // Half of the 20 steps at normal speed. The speed per step has to double with it, or he would
    // no longer cover exactly one cell.
    EXPECT_EQ(Global::getNumStepPiratePlayer(), 10);
    EXPECT_EQ(Global::getSpeedPiratePlayer(), Map::CELL_W * 100);
    press(gui->buttonGo);
    EXPECT_EQ(framesToNextCell(), 10);
    EXPECT_EQ(EntityPlayer::getInstance()->velocity.x, Map::CELL_W * 100)
        << "the pirate walks at the new speed";

    // The way back needs the same detour: end the run with GO, switch in the wait phase, then
    // measure a new walk.
    press(gui->buttonGo);
    step(30);
    press(gui->buttonSpeed);
    EXPECT_EQ(GameManager::FPS, LogicStep::kNormal);
    EXPECT_EQ(gui->buttonSpeed->getPictureName(), "SpeedButton");
    press(gui->buttonGo);
    EXPECT_EQ(framesToNextCell(), 20);
}

TEST_F(Hud, CountersHeldForTheSlideShowTheMomentTheNewLevelIsPlayed) {
    startLevel(1);
    const std::string gold = gui->buttonGold->label->getString();
    gui->holdCounters();
    // Setting a number in the wait phase ends the hold, so the label changes at once and isHeld
    // turns false.
    gui->setNumGold(0);
    EXPECT_EQ(gui->buttonGold->label->getString(), "0")
        << "a unit placed in the wait phase belongs to the level on screen";
    EXPECT_FALSE(gui->buttonGold->isHeld());
    // Guards the test itself: had the label read 0 from the start, the check above would pass
    // without any change.
    EXPECT_NE(gold, "0");
}

TEST_F(Hud, QuickPressesAllActButPulseOnce) {
    startLevel(1);
    press(gui->buttonColumn);
    ASSERT_TRUE(gui->buttonColumn->isScaling);
    step(6);  // 0.1 s
    // The gold press in between moves the tool away from the column, so the next column press has
    // something visible to change.
    press(gui->buttonGold);
    EXPECT_EQ(preview->tool, ITEM_GOLD);
    step(6);
    press(gui->buttonColumn);
    EXPECT_EQ(preview->tool, ITEM_COLUMN) << "a press during the pulse acts";
    // One running action means the second press did not stack another pulse on the first.
    EXPECT_EQ(gui->buttonColumn->getNumberOfRunningActions(), 1u);
    EXPECT_GT(gui->buttonColumn->getScaleX(), 1.0f);

    ASSERT_TRUE(stepUntil([this] { return !gui->buttonColumn->isScaling; }, 40));
    // Overlapping pulses that started from an enlarged button could leave it off its size, so the
    // scale has to come back to 1.
    EXPECT_NEAR(gui->buttonColumn->getScaleX(), 1.0f, 1e-4);
    EXPECT_EQ(gui->buttonColumn->getNumberOfRunningActions(), 0u);
    press(gui->buttonColumn);
    EXPECT_TRUE(gui->buttonColumn->isScaling) << "the next press pulses again";
}

TEST_F(Hud, ToolButtonsWithNothingLeftDoNothing) {
    startLevel(3);  // no gold, one column
    // With no gold to hand out, the level starts with the column as its tool. A press on the empty
    // gold button must not take that away.
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    EXPECT_EQ(gui->buttonGold->getPictureName(), "button_gold_No");
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column_Active");
    press(gui->buttonGold);
    EXPECT_EQ(preview->tool, ITEM_COLUMN);
    EXPECT_FALSE(gui->buttonGold->isScaling);
}

TEST_F(Hud, MapLeavesForTheMenusAndEmptiesTheLevelASecondLater) {
    startLevel(1);
    tapCell(3, 5);
    press(gui->buttonGo);
    step(5);
    const int before = musicStarts();
    press(gui->exitButton);
    press(gui->exitButton);  // a second press while leaving starts nothing more
    EXPECT_EQ(musicStarts(), before + 1) << "the music moves on once";
    EXPECT_TRUE(gui->exitButton->isScaling);
    step(1);
    EXPECT_TRUE(menusShown());
    // The level stands still at once, and is emptied a second later.
    const engine::Vec2 at = EntityPlayer::getInstance()->getPosition();
    step(10);
    EXPECT_EQ(EntityPlayer::getInstance()->getPosition(), at);
    // Only 11 frames have passed since the press, so the items are still there although nothing
    // moves.
    EXPECT_GT(map->getChildrenCount(), 1u);
    // Together with the 11 frames before, this makes 66, just over a second at 60 frames a second.
    step(55);
    EXPECT_EQ(map->getChildrenCount(), 1u) << "only the sensor is left";
    EXPECT_EQ(map->getChildren().front(), MapSensor::getInstance());
    EXPECT_FALSE(game->isScheduled(&GameManager::updateGo));
}

TEST_F(Hud, TheBackKeyLeavesTheLevelToo) {
    startLevel(2);
    const int before = musicStarts();
    backKey();
    // The second key press matches the double press on MAP: leaving must not start the music
    // twice.
    backKey();
    EXPECT_EQ(musicStarts(), before + 1);
    step(1);
    EXPECT_TRUE(menusShown());
    EXPECT_FALSE(game->isScheduled(&GameManager::updateGoldAndColumnWait));
    step(62);
    EXPECT_EQ(map->getChildrenCount(), 1u);
}

TEST_F(Hud, ALevelStartedWithinTheSecondAfterLeavingIsKept) {
    startLevel(1);
    press(gui->exitButton);
    step(10);
    ASSERT_TRUE(menusShown());
    startLevel(2, false);
    // With the 10 frames before, at least 80 have passed since MAP was pressed, so the emptying
    // would have fallen due by now. The same frames bring the walk in to its end.
    step(70);
    EXPECT_EQ(game->currentLevel, 2);
    EXPECT_TRUE(game->stateGoldAndColumnWait);
    // An emptied map would hold the sensor alone.
    EXPECT_GT(map->getChildrenCount(), 2u);
    EXPECT_NE(EntityPlayer::getInstance()->getParent(), nullptr);
}
