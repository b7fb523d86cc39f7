#include "GameFixture.h"
#include "LevelLoader_p/ProgressFile.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "game/MenuLink.h"
#include "graphics/AnimSprite.h"
#include "menus/MainMenuPirate.h"
#include "world/AnimItem.h"
#include "world/ButtonColumn.h"
#include "world/ButtonGold.h"
#include "world/ColumnItem.h"
#include "world/DoorItem.h"
#include "world/GuiAll.h"
#include "world/Map.h"

#include <gtest/gtest.h>

using gametest::GameTest;

namespace {
class Phases : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The default level set of the suite. A test that needs other levels calls useLevels again
        // before it loads one.
        useLevels("phases");
        game = GameManager::getInstance();
    }
    // Loads a level and walks it in up to the wait phase.
    void toWait(int level) {
        game->loadLevel(level);
        framesUntil([this] { return game->stateGoldAndColumnWait; });
        // ASSERT_TRUE leaves only this helper, so a calling test still runs on after a failure
        // here.
        ASSERT_TRUE(game->stateGoldAndColumnWait);
    }
    GameManager* game = nullptr;
};
}  // namespace

TEST_F(Phases, TheWalkInEndsOnTheEntranceColumnAndResetsThePlayerInTheSameFrame) {
    game->loadLevel(1);
    EXPECT_TRUE(game->stateBegin);
    EXPECT_FALSE(GuiAll::getInstance()->goEnabled);
    auto* column = static_cast<ColumnItem*>(map->getBaseItem(0, 5));
    // Stopping one frame short and then running one more pins the end of the walk to frame 20,
    // neither sooner nor later.
    frames(19);
    EXPECT_TRUE(game->stateBegin);
    EXPECT_TRUE(column->isDown);
    frames(1);
    EXPECT_TRUE(game->stateGoldAndColumnWait);
    EXPECT_FALSE(column->isDown);
    // With the flag cleared, the restart at the end of this test leaves the column up. A death on
    // the walk in finds it still set, and the column goes down again.
    EXPECT_FALSE(column->lowerOnRestart);
    EXPECT_TRUE(GuiAll::getInstance()->goEnabled);
    EntityPlayer* p = EntityPlayer::getInstance();
    EXPECT_EQ(PointInt(p->startX, p->startY), PointInt(1, 5));
    // cellX equal to nextX means that no step is under way: the pirate stands on column 1 and is
    // not heading for the next cell.
    EXPECT_EQ(PointInt(p->cellX, p->nextX), PointInt(1, 1))
        << "restart in the same frame: standing on the cell";
    EXPECT_EQ(p->stepCount, 0);
    EXPECT_FALSE(game->isScheduled(&GameManager::updateBegin));
    // Nothing moves while waiting.
    const PointInt before = p->position;
    frames(30);
    EXPECT_EQ(p->position, before);
    // The entrance column stays up through a restart of the level.
    game->goDown();
    // The first call started the go phase; this second one, made while it runs, is the restart
    // that the column has to survive.
    game->goDown();
    EXPECT_FALSE(column->isDown);
}

// goDown works as a toggle: from the wait phase it starts the go phase, and during the go phase it
// puts the level back. The reset is complete when the call returns, so no frame is run before the
// checks.
TEST_F(Phases, GoTwiceResetsTheLevelAtOnce) {
    toWait(1);
    game->goDown();
    EXPECT_TRUE(game->stateGo);
    frames(45);
    EntityPlayer* p = EntityPlayer::getInstance();
    // The wait phase also stands on column 1, so without this check the position test after the
    // reset would pass even if the pirate had never moved.
    EXPECT_NE(p->cellX, 1);
    game->goDown();
    EXPECT_TRUE(game->stateGoldAndColumnWait);
    EXPECT_FALSE(game->isScheduled(&GameManager::updateGo));
    EXPECT_EQ(PointInt(p->cellX, p->cellY), PointInt(1, 5));
    EXPECT_TRUE(p->alive) << "no death, no pause";
}

TEST_F(Phases, ADeathPausesOneSecondWhileTheMapRunsOn) {
    toWait(5);
    // The last check reads through this pointer after the restart, so the restart has to keep the
    // enemy object and not build a new one.
    EntityPirate* enemy = map->enemyPirates.at(0);
    game->goDown();
    const int untilDeath = framesUntil([] { return !EntityPlayer::getInstance()->alive; });
    EXPECT_EQ(untilDeath, 71);
    EXPECT_FALSE(game->stateGo);
    EXPECT_TRUE(game->isScheduled(&GameManager::updateGo)) << "the map keeps running during the pause";
    const PointInt enemyAt = enemy->position;
    frames(10);
    EXPECT_NE(enemy->position, enemyAt) << "the enemy walks on";
    const int pause = framesUntil([this] { return game->stateGoldAndColumnWait; });
    // Ten frames of the pause were already spent on watching the enemy, so 50 are counted here: 50
    // + 10 = 60 frames, which is 1 s at the normal step.
    EXPECT_EQ(pause + 10, 60)
        << "1 s after the first death, though the enemy touches the dead pirate every frame";
    EXPECT_TRUE(EntityPlayer::getInstance()->alive);
    EXPECT_EQ(enemy->cellX, 9);
}

// A death before the wait phase goes back to the walk in, so the pirate restarts on (0, 5) heading
// for (1, 5), and not standing on (1, 5) as after a death in the go phase. The pause is the same
// 60 frames, checked as 59 down and one more to rise.
TEST_F(Phases, ADeathOnTheWalkInStartsTheWalkAgain) {
    game->loadLevel(3);
    const int untilDeath = framesUntil([] { return !EntityPlayer::getInstance()->alive; });
    EXPECT_EQ(untilDeath, 40);
    EntityPlayer* p = EntityPlayer::getInstance();
    frames(59);
    EXPECT_FALSE(p->alive) << "the pirate stays down for the pause";
    frames(1);
    EXPECT_TRUE(p->alive);
    EXPECT_TRUE(game->stateBegin);
    EXPECT_EQ(PointInt(p->cellX, p->cellY), PointInt(0, 5));
    EXPECT_TRUE(p->moving);
    EXPECT_EQ(PointInt(p->nextX, p->nextY), PointInt(1, 5));
    // Getting 40 again shows that nothing of the first walk, such as a half finished step, is
    // carried into the second.
    EXPECT_EQ(framesUntil([] { return !EntityPlayer::getInstance()->alive; }), 40) << "the same walk again";
}

namespace {
// Counts the deaths the game reports, and whether each was one of the walk in.
struct DeathLog : GameManager::Listener {
    // One entry per death, so a single comparison checks both the number and the kind: {true} is
    // exactly one death, on the walk in.
    std::vector<bool> duringBegin;
    void onDeath(bool begin) override { duringBegin.push_back(begin); }
    void onNewLevel() override {}
    void onWin(int) override {}
};
}  // namespace

// Regression: the first choice, made while the loader reads the start cell, fell on a live skeleton
// and the death animation started on a pirate not built yet (a crash on every load of the level).
TEST_F(Phases, AFirstChoiceThatKillsWhileTheLevelLoadsIsADeathOfTheWalkIn) {
    useLevels("events");
    DeathLog log;
    // The game keeps the address of a local object, so the listener is cleared at the end of the
    // test, before log goes out of scope.
    game->listener = &log;
    game->loadLevel(1);
    EntityPlayer* p = EntityPlayer::getInstance();
    // No frame has run yet, so this death happened inside loadLevel itself.
    EXPECT_FALSE(p->alive);
    ASSERT_EQ(log.duringBegin, std::vector<bool>{true});
    EXPECT_FALSE(game->stateBegin) << "the pause runs first";
    // As after any death on the walk in: the pause, then the walk again, which here kills at once.
    for (int pause = 1; pause <= 3; ++pause) {
        // The log holds one death after loading. In the first round it still holds one after 59
        // frames, and frame 60 both restarts the walk and kills again, which makes two. After
        // three rounds there are four.
        frames(59);
        EXPECT_EQ(log.duringBegin.size(), static_cast<size_t>(pause));
        frames(1);
        EXPECT_EQ(log.duringBegin, std::vector<bool>(static_cast<size_t>(pause + 1), true));
        EXPECT_FALSE(p->alive);
    }
    EXPECT_FALSE(game->stateGoldAndColumnWait) << "never a wait phase";
    game->listener = nullptr;
}

TEST_F(Phases, ADeathInTheFrameTheEntranceColumnRisesIsADeathOfTheWalkIn) {
    useLevels("events");
    DeathLog log;
    game->listener = &log;
    game->loadLevel(2);
    auto* column = static_cast<ColumnItem*>(map->getBaseItem(0, 5));
    EntityPlayer* p = EntityPlayer::getInstance();
    // Frame 20 is where the walk in would normally end. Death and arrival fall into the same frame
    // here, and the death has to win: no wait phase, no go button, and no reset of the player.
    frames(20);
    ASSERT_EQ(log.duringBegin, std::vector<bool>{true}) << "the hole on (1, 5), as the column rises";
    EXPECT_FALSE(p->alive) << "not put back on his feet by the walk in's end";
    EXPECT_FALSE(game->stateGoldAndColumnWait);
    EXPECT_FALSE(GuiAll::getInstance()->goEnabled);
    // Still set, because the walk in did not finish. The restart after the pause needs it to lower
    // the column.
    EXPECT_TRUE(column->lowerOnRestart);
    EXPECT_FALSE(game->isScheduled(&GameManager::updateGoldAndColumnWait));
    frames(60);
    EXPECT_TRUE(p->alive);
    EXPECT_TRUE(game->stateBegin);
    EXPECT_TRUE(column->isDown) << "lowered again for the new walk in";
    EXPECT_EQ(PointInt(p->cellX, p->cellY), PointInt(0, 5)) << "from the level's own start cell";
    EXPECT_EQ(framesUntil([&log] { return log.duringBegin.size() == 2; }), 20) << "the same walk again";
    EXPECT_EQ(log.duringBegin.back(), true);
    game->listener = nullptr;
}

TEST_F(Phases, ThroughTheDoorIntoTheNeighbouringLevel) {
    toWait(1);
    game->goDown();
    const int untilDoor = framesUntil([this] { return game->isLevelComplete; });
    EXPECT_EQ(untilDoor, 160);
    EXPECT_TRUE(game->stateFindEnd) << "the go phase ends in the tick the door is chosen";
    EXPECT_EQ(framesUntil([this] { return game->stateEnd; }), 40) << "the next cell (12, 5) is on the border";
    const int W = 13 * 32;
    EXPECT_EQ(framesUntil([this] { return game->stateBegin; }), 30)
        << "48 pixels straight on, off the right edge";
    EXPECT_EQ(game->currentLevel, 2);
    EXPECT_EQ(PointInt(game->xLevel, game->yLevel), PointInt(1, 0));
    EXPECT_FLOAT_EQ(game->mapSprite->getPositionX(), static_cast<float>(W))
        << "the new level starts one map away";
    EXPECT_FALSE(GuiAll::getInstance()->goEnabled);
    frames(45);
    EXPECT_GT(game->mapSprite->getPositionX(), 0);
    EXPECT_LT(game->mapSprite->getPositionX(), static_cast<float>(W));
    // Level 2 gives nothing to place; while level 1 slides away the HUD still shows its numbers.
    GuiAll* gui = GuiAll::getInstance();
    EXPECT_EQ(gui->getNumGold(), 0);
    EXPECT_EQ(gui->buttonGold->label->getString(), "1");
    EXPECT_EQ(gui->buttonColumn->label->getString(), "1");
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column");
    frames(50);
    EXPECT_FLOAT_EQ(game->mapSprite->getPositionX(), 0) << "slid in over 1.5 s";
    EXPECT_EQ(gui->buttonGold->label->getString(), "0") << "level 2's numbers once it has the screen";
    EXPECT_EQ(gui->buttonColumn->label->getString(), "0");
    EXPECT_EQ(gui->buttonColumn->getPictureName(), "button_column_No");
    EXPECT_NE(
        readFile(Global::_levelOptionsXml)
            .find("<Level open=\"1\" scores=\"3\" scoreLevel=\"No\" doors=\"right\" />\n\t<Level open=\"1\""),
        std::string::npos)
        << "level 1 rated (unscored: three stars), its way off the right edge noted, and level 2 opened";
}

// Level 6's door leads right, to world position (9, 5), where the level file holds no level: past it
// the pirate once walked into a black, empty world. The level is left for the level map instead, as
// the MAP button leaves it, and emptied once the menus are in.
TEST_F(Phases, ADoorToWhereNoLevelLiesLeadsBackToTheLevelMap) {
    toWait(6);
    game->goDown();
    framesUntil([this] { return game->stateEnd; });
    ASSERT_TRUE(game->stateEnd);
    framesUntil([this] { return !game->stateEnd; });
    EXPECT_FALSE(game->stateBegin) << "no walk into an empty world";
    EXPECT_EQ(PointInt(game->xLevel, game->yLevel), PointInt(9, 5));
    EXPECT_EQ(game->currentLevel, 0);
    frames(70);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), MainMenuPirate::getInstance());
    EXPECT_TRUE(map->items.empty());
    EXPECT_FALSE(game->isScheduled(&GameManager::updateBegin));
}

// An exit door on the border hands over to the walk off the map at once; its opening must still
// play out, or the pirate walks through a locked door and the old level slides away with it locked.
// A tool runs the game scene without menus: the same door then leaves the game where it is, and the
// level's rating still reaches the progress file.
TEST_F(Phases, WithoutMenusTheGameStaysAndStillSavesTheRating) {
    MenuLink::install(nullptr);
    ASSERT_EQ(ProgressFile().score(6), 0);
    toWait(6);
    engine::Director::getInstance().replaceScene(game);
    frames(1);
    game->goDown();
    framesUntil([this] { return game->stateEnd; });
    framesUntil([this] { return !game->stateEnd; });
    frames(70);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), game);
    EXPECT_TRUE(map->items.empty()) << "the level is left all the same";
    EXPECT_GT(ProgressFile().score(6), 0);
}

// An exit door on the border hands over to the walk off the map at once; its opening must still
// play out, or the pirate walks through a locked door and the old level slides away with it locked.
TEST_F(Phases, AnExitDoorOnTheBorderOpensWhileThePirateWalksOff) {
    toWait(7);
    auto* door = dynamic_cast<DoorItem*>(map->getBaseItem(12, 5));
    ASSERT_NE(door, nullptr);
    ASSERT_NE(door->anim, nullptr);
    // Keeps the animation alive for the checks below even if the door is destroyed when the old
    // level goes.
    door->anim->retain();
    game->goDown();
    framesUntil([this] { return game->stateEnd; });
    ASSERT_TRUE(game->stateEnd);
    EXPECT_EQ(door->anim->getFrameNow(), 0) << "the door was chosen a moment ago";
    // Stops at whichever comes first, the open door or the end of the walk off. The next check
    // tells the two apart.
    framesUntil([this, door] { return door->anim->getFrameNow() == 5 || !game->stateEnd; });
    EXPECT_TRUE(game->stateEnd) << "open before the pirate is off the map";
    EXPECT_EQ(door->anim->getFrameNow(), 5);
    door->anim->release();
}

TEST_F(Phases, TheFirstStepIsChosenBeforeLaterObjectsExist) {
    useLevels("loader");
    game->loadLevel(3);
    EntityPlayer* p = EntityPlayer::getInstance();
    EXPECT_EQ(PointInt(p->nextX, p->nextY), PointInt(5, 4)) << "the raised gate did not exist yet";
    // The finished map blocks (5, 4), yet the step chosen during loading still leads there.
    // Objects have to be created in the same order for this choice to stay the same.
    EXPECT_FALSE(map->isGoToCell(5, 4, p));
}

// The treasure drops in for 2.5 s and breathes for 0.7 s more; then the menus take over, after the
// same real time at either speed: the first frame of 1/60 s past 3.2 s, the 193rd.
TEST_F(Phases, TheWinHandsOverJustAfterTheTreasureLandsAtEitherSpeed) {
    for (float step : {LogicStep::kNormal, LogicStep::kFast}) {
        SCOPED_TRACE(step);
        GameManager::FPS = step;
        Global::initSpeed(1);
        toWait(4);
        game->goDown();
        framesUntil([this] { return game->isScheduled(&GameManager::updateWin); });
        EXPECT_NE(readFile(Global::_tresureXml).find("id=\"3\" open=\"1\" name=\"egg\""), std::string::npos);
        EXPECT_EQ(game->treasureName, "egg");
        const int n = framesUntil([this] { return !game->isScheduled(&GameManager::updateWin); });
        EXPECT_EQ(n, 193);
        EXPECT_TRUE(game->isScheduled(&GameManager::winEnd));
        // Still there, breathing, while the menus fade in over it.
        const engine::Node* holder = game->mainSprite->getChildren().back();
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        EXPECT_EQ(holder->getChildren()[0]->getNumberOfRunningActions(), 1u);
        game->stopAndDeleteAll();
        writeFile(Global::_tresureXml, readFile(std::string(QUELVARO_ASSETS) + "/setup/treasure.xml"));
    }
}

TEST_F(Phases, TheStarsOfACompletedLevelShowTheGoldLeft) {
    struct Case {
        bool scored;
        int gold, frame;
    };
    // The frame equals the gold left, capped at 2: 0 gives 0, 1 gives 1 and 5 gives 2. An unscored
    // level shows frame 2 whatever the gold is.
    for (Case c : {Case{false, 1, 2}, Case{true, 1, 1}, Case{true, 0, 0}, Case{true, 5, 2}}) {
        game->currentLevel = 0;
        game->isScoredLevel = c.scored;
        GuiAll::getInstance()->setNumGold(c.gold);
        game->newLevel();
        engine::Node* holder = game->mainSprite->getChildren().back();
        ASSERT_EQ(holder->getChildrenCount(), 1u);
        auto* star = dynamic_cast<AnimSprite*>(holder->getChildren().front());
        ASSERT_NE(star, nullptr);
        EXPECT_EQ(star->getFrameNow(), c.frame) << "scored " << c.scored << ", gold " << c.gold;
        EXPECT_EQ(star->getOpacity(), 0) << "it fades in";
    }
}
