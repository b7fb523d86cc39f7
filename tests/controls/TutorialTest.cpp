/*
 * Checks what the tutorial overlay of levels 1 to 5 shows as a player places units and presses GO.
 * Each test starts a level, plays through taps and button presses, and reads the overlay's
 * children back as picture, position and pulse. The overlay is expected to follow a change within
 * a frame, so a step comes between an action and the check. In levels 2 and 3 the pointer moves on
 * from the tool to GO once the unit is placed, and it does not go back.
 */
#include "ControlsFixture.h"
#include "base/Global.h"
#include "game/GameManager.h"
#include "world/ButtonGo.h"
#include "world/GuiAll.h"
#include "world/Map.h"

using controlstest::ControlsTest;

namespace {

class Tutorial : public ControlsTest {
  protected:
    // What the overlay shows: picture name and position of each of its pictures.
    struct Shown {
        std::string picture;
        engine::Vec2 at;
        bool pulsing;
    };
    // Empty both when there is no overlay and when the overlay has no pictures, so a test that
    // must tell these apart asks overlay() itself.
    std::vector<Shown> shown() const {
        std::vector<Shown> out;
        if (engine::Node* help = overlay()) {
            for (engine::Node* holder : help->getChildren()) {
                out.push_back(
                    {holderPicture(holder), holder->getPosition(), holder->getNumberOfRunningActions() > 0});
            }
        }
        return out;
    }
    // With cells 32 wide this is 13 * 32 - 16 = 400, less the corrected 65. The pointers share
    // this x and differ only in height.
    static float pointerX() {
        return static_cast<float>(13 * Map::CELL_W - Map::CELL_W / 2) - Global::correctW(65);
    }
    void expectOnlyGoPointer() const {
        const auto s = shown();
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].picture, "Help_Goal");
        EXPECT_EQ(s[0].at, engine::Vec2(pointerX(), Global::correctH(148)));
        EXPECT_TRUE(s[0].pulsing);
    }
};

}  // namespace

TEST_F(Tutorial, LevelOnePointsAtGoFromTheWaitPhaseUntilTheRun) {
    startLevel(1, false);
    step(3);
    ASSERT_NE(overlay(), nullptr);
    EXPECT_EQ(overlay()->getZOrder(), Global::_heightGame + 99);
    EXPECT_TRUE(shown().empty()) << "nothing during the walk in";
    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 300));
    step(1);
    expectOnlyGoPointer();
    press(gui->buttonGo);
    step(1);
    EXPECT_TRUE(shown().empty());
    // A reset does not bring it back.
    press(gui->buttonGo);
    // The second GO has brought the wait phase back, the very state that showed the pointer
    // before.
    step(5);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Tutorial, LevelTwoSwitchesToGoWithinOneFrameOfTheLastGold) {
    startLevel(2);
    step(1);
    auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].picture, "Help_Goal");
    EXPECT_EQ(s[0].at, engine::Vec2(pointerX(), Global::correctH(275)));
    EXPECT_TRUE(s[0].pulsing);
    EXPECT_EQ(s[1].picture, "Help_goal_cell");
    EXPECT_EQ(s[1].at,
              engine::Vec2(static_cast<float>(7 * Map::CELL_W), static_cast<float>(6 * Map::CELL_H)));
    EXPECT_FALSE(s[1].pulsing);

    tapCell(7, 5);
    ASSERT_EQ(gui->getNumGold(), 0);
    step(1);
    expectOnlyGoPointer();

    // One way only: the gold taken back leaves the pointer at GO.
    tapCell(7, 5);
    ASSERT_EQ(gui->getNumGold(), 1);
    step(2);
    expectOnlyGoPointer();

    press(gui->buttonGo);
    step(1);
    EXPECT_TRUE(shown().empty());
}

TEST_F(Tutorial, LevelThreeWaitsForTheColumnsBeforeItWatchesGo) {
    startLevel(3);
    step(1);
    auto s = shown();
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].at, engine::Vec2(pointerX(), Global::correctH(210)));
    EXPECT_EQ(s[1].picture, "Help_goal_cell");
    EXPECT_EQ(s[1].at,
              engine::Vec2(static_cast<float>(5 * Map::CELL_W), static_cast<float>(4 * Map::CELL_H)));

    // GO before the column is placed keeps the first step.
    press(gui->buttonGo);
    // The run has begun with the column still in hand, so both pictures of the first step have to
    // stay.
    step(2);
    EXPECT_EQ(shown().size(), 2u);
    press(gui->buttonGo);
    // The column goes to (9, 5), away from the marker: the overlay goes by the columns left, not
    // by where they stand.
    tapCell(9, 5);
    ASSERT_EQ(gui->getNumColumn(), 0);
    step(1);
    expectOnlyGoPointer();
}

TEST_F(Tutorial, LevelFourShowsItsHintThroughoutAndLevelFiveHasNone) {
    startLevel(4, false);
    step(1);
    auto s = shown();
    ASSERT_EQ(s.size(), 1u);
    EXPECT_EQ(s[0].picture, "Help_NumGold");
    EXPECT_EQ(s[0].at, engine::Vec2(Global::correctW(80), Global::correctH(140)));
    EXPECT_FALSE(s[0].pulsing);
    ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 300));
    press(gui->buttonGo);
    step(2);
    EXPECT_EQ(shown().size(), 1u);

    // Started straight from level 4, so this also shows that the earlier overlay does not linger.
    startLevel(5, false);
    step(1);
    EXPECT_EQ(overlay(), nullptr);
}
