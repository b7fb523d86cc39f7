// Pausing and stepping a run on the real game scene, and what ends a pause: the run's own end, GO,
// and leaving the level.
#include "ControlsFixture.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "game/RunStepper.h"
#include "game/RunTrail.h"
#include "world/Map.h"

using controlstest::ControlsTest;

namespace {

// Level 5 of the fixture: from (1, 5) the pirate walks east along row 5 into the hole at (4, 5).
constexpr int kHoleLevel = 5;

// Drives the game by key names: Space acts as GO, P pauses and resumes, Right and Left step, M
// leaves the level. Keys are dispatched directly and run no frames, so game time passes in step()
// or by a stepping key.
class Stepper : public ControlsTest {
  protected:
    void key(const std::string& name) {
        engine::KeyPress k;
        // A failed ASSERT leaves just this helper. The calling test carries on without the key,
        // though it is marked as failed.
        ASSERT_TRUE(engine::KeyPress::parse(name, k)) << name;
        engine::Director::getInstance().getKeypadDispatcher().dispatchKey(k);
    }
    static RunStepper* stepper() { return GameManager::getInstance()->stepper.get(); }
    // The node whose actions are held during a pause, null when nothing is held.
    static engine::Node* held() { return engine::Director::getInstance().getActionManager().heldRoot(); }
    // Returned by value, so a stored result stays a snapshot while the pirate moves on.
    static PointInt at() { return EntityPlayer::getInstance()->position; }
};

}  // namespace

TEST_F(Stepper, PausesOnlyARunWhichThenStandsStillAndStepsBothWays) {
    startLevel(kHoleLevel);
    // In the wait phase there is no run to pause, so neither P nor Right may have an effect.
    key("P");
    EXPECT_FALSE(stepper()->isPaused());
    key("Right");
    EXPECT_FALSE(game->stateGo);

    key("Space");
    step(10);
    key("P");
    ASSERT_TRUE(stepper()->isPaused());
    EXPECT_EQ(held(), static_cast<engine::Node*>(map));
    const int paused = game->goStep;
    const PointInt there = at();
    step(30);
    EXPECT_EQ(game->goStep, paused);
    EXPECT_EQ(at().x, there.x);

    key("Right");
    EXPECT_EQ(game->goStep, paused + 1);
    EXPECT_NE(at().x, there.x);
    key("Left");
    EXPECT_EQ(game->goStep, paused);
    EXPECT_EQ(at().x, there.x);
    EXPECT_EQ(at().y, there.y);
    // Back to GO's moment, and no further.
    for (int i = 0; i < paused + 3; ++i) {
        key("Left");
    }
    EXPECT_EQ(game->goStep, 0);
    EXPECT_TRUE(stepper()->isPaused());
    EXPECT_TRUE(game->stateGo);

    key("P");
    EXPECT_FALSE(stepper()->isPaused());
    EXPECT_EQ(held(), nullptr);
    // The run resumes from step 0, where stepping back left it, so five frames give goStep 5 and
    // not paused + 5.
    step(5);
    EXPECT_EQ(game->goStep, 5);
}

TEST_F(Stepper, SteppingIntoTheDeathEndsThePauseAndTheTrailFollows) {
    startLevel(kHoleLevel);
    key("Space");
    key("P");
    ASSERT_TRUE(stepper()->isPaused());
    int steps = 0;
    // Stepping alone carries the run to the death here. The limit of 1000 stops the loop if he
    // never dies.
    while (game->stateGo && steps < 1000) {
        key("Right");
        ++steps;
    }
    ASSERT_FALSE(game->stateGo) << "no death within 1000 steps";
    EXPECT_FALSE(stepper()->isPaused());
    EXPECT_EQ(held(), nullptr);
    EXPECT_FALSE(stepper()->stepLabel->isVisible());
    // The death pause does run on frames, so it needs stepUntil to reach the wait phase.
    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 120));
    EXPECT_TRUE(game->trail->isShown());
    EXPECT_TRUE(game->trail->playerDied());
    // Has to hold before paths()[0].back() is read below. The last cell is the hole he fell into,
    // (4, 5).
    ASSERT_TRUE(game->trail->hasPaths());
    EXPECT_EQ(game->trail->paths()[0].back().x, 4);
    EXPECT_EQ(game->trail->paths()[0].back().y, 5);
}

TEST_F(Stepper, GoOrLeavingEndsAPause) {
    startLevel(kHoleLevel);
    key("Space");
    step(20);
    key("P");
    // Read before Space, because GO puts him back on his restart cell and the trail has to end
    // where he was.
    const int cell = EntityPlayer::getInstance()->cellX;
    key("Space");
    EXPECT_TRUE(game->stateGoldAndColumnWait);
    EXPECT_FALSE(stepper()->isPaused());
    EXPECT_EQ(held(), nullptr);
    // The trail shows where GO stopped him, with no cross.
    EXPECT_TRUE(game->trail->isShown());
    EXPECT_FALSE(game->trail->playerDied());
    EXPECT_EQ(game->trail->paths()[0].back().x, cell);

    // A new run hides the old trail.
    key("Space");
    EXPECT_FALSE(game->trail->isShown());
    step(5);
    key("P");
    ASSERT_TRUE(stepper()->isPaused());
    // Leaving has to release the held map as well, or its actions would stay stopped after the
    // level is gone.
    key("M");
    EXPECT_FALSE(stepper()->isPaused());
    EXPECT_EQ(held(), nullptr);
}
