/*
 * Checks the number helpers, the speed table and small value types that the game logic builds on.
 * Speeds are derived values: initSpeed computes them from the cell size and the logic step held in
 * statics, so a test first sets both, then calls initSpeed and only then reads the speeds.
 * ScreenState undoes all of this at the end of its scope.
 */
#include "base/Global.h"
#include "base/LogicStep.h"
#include "base/PointInt.h"
#include "engine/Node.h"
#include "game/GameManager.h"
#include "world/Map.h"

#include <gtest/gtest.h>

#include <string>

namespace {
struct ScreenState {
    ScreenState(int w, int h, int cell)
        : savedW(Global::_widthGame), savedH(Global::_heightGame), savedCell(Map::CELL_W) {
        Global::_widthGame = w;
        Global::_heightGame = h;
        Map::CELL_W = Map::CELL_H = cell;
    }
    // The cell size and the step go back first, because initSpeed computes the speeds from them.
    ~ScreenState() {
        Global::_widthGame = savedW;
        Global::_heightGame = savedH;
        Map::CELL_W = Map::CELL_H = savedCell;
        GameManager::FPS = LogicStep::kNormal;
        Global::initSpeed(1);
    }
    int savedW, savedH, savedCell;
};

// Pirate speeds are in units of 1 / kofPos pixel: 1600 * 20 = 32000 for a cell of 32 makes kofPos
// 1000. Arrow speeds are whole pixels.
struct SpeedRow {
    int cell;
    float step;
    int pirateSpeed, pirateSteps, arrowPixels, arrowSteps;
};
}  // namespace

class SpeedTable : public ::testing::TestWithParam<SpeedRow> {};

TEST_P(SpeedTable, MatchesTheDesignedSpeedsForEveryClassAndBothSteps) {
    const SpeedRow& r = GetParam();
    ScreenState screen(480, 320, r.cell);
    GameManager::FPS = r.step;
    Global::initSpeed(1);
    EXPECT_EQ(Global::getSpeedPiratePlayer(), r.pirateSpeed);
    EXPECT_EQ(Global::getNumStepPiratePlayer(), r.pirateSteps);
    EXPECT_EQ(Global::getSpeedArrow(), r.arrowPixels);
    EXPECT_EQ(Global::getNumStepArrow(), r.arrowSteps);
    // A pirate crosses exactly one cell in its steps.
    EXPECT_EQ(r.pirateSpeed * r.pirateSteps, r.cell * Global::kofPos);
}

// The fast step doubles the pirate's speed and halves the number of steps, so the distance stays:
// 1600 * 20 = 3200 * 10. Arrow speeds are rounded for each step on their own, so they need not
// double: 4 becomes 9 at cell 48.
INSTANTIATE_TEST_SUITE_P(Global, SpeedTable,
                         ::testing::Values(SpeedRow{32, LogicStep::kNormal, 1600, 20, 3, 10},
                                           SpeedRow{48, LogicStep::kNormal, 2400, 20, 4, 10},
                                           SpeedRow{64, LogicStep::kNormal, 3200, 20, 6, 10},
                                           SpeedRow{72, LogicStep::kNormal, 3600, 20, 7, 10},
                                           SpeedRow{80, LogicStep::kNormal, 4000, 20, 7, 10},
                                           SpeedRow{32, LogicStep::kFast, 3200, 10, 6, 5},
                                           SpeedRow{48, LogicStep::kFast, 4800, 10, 9, 5},
                                           SpeedRow{64, LogicStep::kFast, 6400, 10, 12, 5},
                                           SpeedRow{72, LogicStep::kFast, 7200, 10, 14, 5},
                                           SpeedRow{80, LogicStep::kFast, 8000, 10, 15, 5}));

TEST(Global, OneSixtiethComputedInFloatWouldBreakTheTable) {
    // Guards the literal: 1.0f / 60 lies above 1/60, and the arrow at cell 80 would make 8 pixels.
    ScreenState screen(1200, 800, 80);
    GameManager::FPS = 1.0f / 60;
    Global::initSpeed(1);
    EXPECT_NE(Global::getSpeedArrow(), 7);
}

TEST(Global, RoundNumAndScalingHelpers) {
    EXPECT_EQ(Global::roundNum(1.6f, 3), 1600);
    EXPECT_EQ(Global::roundNum(2.0f, 0), 2);
    EXPECT_EQ(Global::roundNum(0.4f, 0), 0);
    // A negative number of digits counts as none: scaled by a hundredth, 0.5 would round to 0, not
    // 1.
    EXPECT_EQ(Global::roundNum(0.5f, -2), 1);
    {
        ScreenState screen(480, 320, 32);
        EXPECT_FLOAT_EQ(Global::correctW(64), 64);
        EXPECT_FLOAT_EQ(Global::correctH(320), 320);
    }
    {
        ScreenState screen(1200, 800, 80);
        // Lengths scale from the 480 x 320 design: 64 * 1200 / 480 = 160.
        EXPECT_FLOAT_EQ(Global::correctW(64), 160);
        EXPECT_FLOAT_EQ(Global::correctH(320), 800);
    }
    EXPECT_TRUE(Global::equal(1.0f, 1.05f, 0.1f));
    // In float, 1.1 - 1.0 comes out slightly above 0.1, so this pair lies outside the tolerance.
    EXPECT_FALSE(Global::equal(1.0f, 1.1f, 0.1f));
}

TEST(Global, EditorDirectionCodes) {
    EXPECT_EQ(Global::editorIndexToEntityGoType(1), GO_UP);
    EXPECT_EQ(Global::editorIndexToEntityGoType(2), GO_RIGHT);
    EXPECT_EQ(Global::editorIndexToEntityGoType(4), GO_LEFT);
    // Code 3 and any code outside the set fall back to down.
    for (int code : {3, 0, 7, -1}) {
        EXPECT_EQ(Global::editorIndexToEntityGoType(code), GO_DOWN) << code;
    }
}

TEST(Global, FormatCutsLongOutputTo4095Characters) {
    const std::string longText(5000, 'x');
    EXPECT_EQ(Global::Format("%s", longText.c_str()).size(), 4095u);
    EXPECT_EQ(Global::Format("Level_%d", 17), "Level_17");
}

TEST(Global, GlobalPosAddsPositionsUpToTheRootOnly) {
    engine::Node* root = engine::Node::create();
    engine::Node* child = engine::Node::create();
    root->addChild(child);
    root->setPosition(10, 20);
    root->setScale(3);  // not applied
    child->setPosition(1, 2);
    // Plain sums, 10 + 1 and 20 + 2; with the root's scale applied the result would be 13 and 26.
    const engine::Vec2 p = Global::getGlobalPos(child);
    EXPECT_FLOAT_EQ(p.x, 11);
    EXPECT_FLOAT_EQ(p.y, 22);
}

TEST(PointInt, ValueSemantics) {
    PointInt a(3, -4);
    PointInt b = a;
    b += PointInt(1, 1);
    EXPECT_EQ(a, PointInt(3, -4));
    EXPECT_EQ(b, PointInt(4, -3));
    EXPECT_FLOAT_EQ(b.toPoint().x, 4.0f);
}
