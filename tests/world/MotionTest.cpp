/*
 * Measures how pirates move between cells, how a position maps to a cell and when two pirates
 * touch. Positions are whole numbers, 1000 to the pixel, and crossing a cell takes a fixed number
 * of ticks that depends on the logic step. The tests set GameManager::FPS and the cell size first
 * and call Global::initSpeed after them; pirates already on their way also need
 * updateSpeedPiratePlayer.
 */
#include "WorldFixture.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AnimSprite.h"
#include "world/Map.h"

#include <gtest/gtest.h>

using worldtest::WorldTest;

namespace {
struct CrossingCase {
    int cell;
    float step;
    int stepsPerCell;
};
class CellCrossing : public WorldTest, public ::testing::WithParamInterface<CrossingCase> {};
}  // namespace

TEST_P(CellCrossing, APirateCrossesACellInItsStepsAndArrivesExactly) {
    const CrossingCase& c = GetParam();
    // One step covers cell * 1000 / stepsPerCell units: 32000 / 20 = 1600, or 80000 / 10 = 8000.
    // The listed cases divide without a remainder.
    Map::CELL_W = Map::CELL_H = c.cell;
    GameManager::FPS = c.step;
    Global::initSpeed(1);
    openGround();
    player(0, 0);
    EntityPirate* p = pirate(2, 5, 2);
    p->reloadWay();
    // Runs one tick fewer than a full cell, so the arrival has to fall on the very next tick.
    for (int i = 1; i < c.stepsPerCell; ++i) {
        tick();
        EXPECT_EQ(p->cellX, 2) << "still on its cell after " << i << " steps";
    }
    tick();
    EXPECT_EQ(p->cellX, 3);
    EXPECT_EQ(p->position.x, 3 * c.cell * 1000);
    EXPECT_EQ(p->getPositionX(), static_cast<float>(3 * c.cell));
    EXPECT_EQ(p->nextX, 4) << "arrival and the next choice happen in the same tick";
}

INSTANTIATE_TEST_SUITE_P(Speeds, CellCrossing,
                         ::testing::Values(CrossingCase{32, LogicStep::kNormal, 20},
                                           CrossingCase{32, LogicStep::kFast, 10},
                                           CrossingCase{48, LogicStep::kNormal, 20},
                                           CrossingCase{80, LogicStep::kNormal, 20},
                                           CrossingCase{80, LogicStep::kFast, 10}));

TEST_F(WorldTest, ASpeedChangeInMidStepStillArrivesOnTheCell) {
    openGround();
    player(0, 0);
    EntityPirate* p = pirate(2, 5, 2);
    p->reloadWay();
    tick(7);
    GameManager::FPS = LogicStep::kFast;
    Global::initSpeed(1);
    map->updateSpeedPiratePlayer();
    EXPECT_EQ(p->velocity.x, 3200);
    // Seven steps of 1600 lead from 64000 to 75200, and 13 more of 3200 would end at 116800, well
    // past the cell. Arrival goes by the number of steps and puts the pirate on 96000 exactly.
    tick(13);  // the step keeps the 20 frames it started with
    EXPECT_EQ(p->cellX, 3);
    EXPECT_EQ(p->position.x, 96000);
    EXPECT_EQ(p->numSteps, 10) << "the next step uses the new frame count";
}

TEST_F(WorldTest, TheCellUnderAPirateLeavingTheGrid) {
    openGround();
    EntityPlayer* e = player(5, 5);
    auto at = [e](int px, int py) {
        e->position = PointInt(px * 1000, py * 1000);
        return e->getRealCellPos();
    };
    EXPECT_EQ(at(-47, 160).x, 0) << "left of the grid the truncation keeps column 0";
    EXPECT_EQ(at(-48, 160).x, -1);
    // With half a cell added, 415 / 32 is cut to 12, while 416 / 32 is exactly 13.
    EXPECT_EQ(at(399, 160).x, 12);
    EXPECT_EQ(at(400, 160).x, 13) << "on the right the column passes 12 as soon as the centre crosses";
    EXPECT_EQ(at(160, -48).y, -1);
    EXPECT_EQ(at(160, 304).y, 10);
    e->setDie();
    // A dead pirate reports a cell outside the grid and so matches no cell of the map.
    EXPECT_EQ(e->getRealCellPos(), PointInt(-99, -99));
}

TEST_F(WorldTest, PiratesExactlyOneCellApartDoNotTouch) {
    openGround();
    EntityPirate* a = pirate(3, 3, 1);
    EntityPirate* b = pirate(4, 3, 1);
    EXPECT_FALSE(a->interrectEntity(b));
    // Touching needs a distance below one cell, and this makes it 31999 instead of 32000.
    b->position.x -= 1;
    EXPECT_TRUE(a->interrectEntity(b));
    b->setDie();
    EXPECT_TRUE(a->interrectEntity(b)) << "the other's life is not consulted";
    // Only the asking side's life counts, so the answer depends on which of the two is asked.
    EXPECT_FALSE(b->interrectEntity(a));
}

TEST_F(WorldTest, RestartPutsEveryoneBackWithTheNoSaberWalk) {
    openGround();
    EntityPlayer* p = player(3, 3);
    p->reloadWay();
    p->addItem(ITEM_SABER);
    p->addItem(ITEM_KEY);
    EXPECT_EQ(p->walkStates[GO_DOWN].firstFrame, 33);
    // One cell takes 20 ticks, so 25 bring him off his start before restart puts him back.
    tick(25);
    p->setDie();
    p->restart();
    EXPECT_TRUE(p->alive);
    EXPECT_EQ(PointInt(p->cellX, p->cellY), PointInt(3, 3));
    EXPECT_EQ(p->position, PointInt(96000, 96000));
    EXPECT_TRUE(p->items.empty());
    EXPECT_EQ(p->walkStates[GO_DOWN].firstFrame, 1);
}

TEST_F(WorldTest, APirateBoxedInFromTheStartIsShownWalkingOnTheSpot) {
    openGround({PointInt(5, 6), PointInt(5, 4), PointInt(4, 5), PointInt(6, 5)});
    EntityPirate* e = pirate(5, 5, 3);
    ASSERT_NE(e->anim, nullptr);
    EXPECT_FALSE(e->moving);
    EXPECT_TRUE(e->anim->isPlaying());
    EXPECT_EQ(e->anim->getState().firstFrame, e->walkStates[GO_DOWN].firstFrame);
}
