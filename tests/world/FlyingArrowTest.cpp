/*
 * Follows arrows from the totem that fires them to the end of their fade. shoot() places a totem
 * with a fresh group number and activates that group, which appends the arrow to
 * map->activeObjects; ticks then move it until a border, an enemy, a skeleton or the player stops
 * it. A stopped arrow is first inactive, stays in the list while it fades, and is marked as
 * deleted last. Direction codes 1 to 4 fly up, right, down and left.
 */
#include "WorldFixture.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "world/ArrowActiveObject.h"
#include "world/Map.h"
#include "world/SkeletonItem.h"
#include "world/TotemItem.h"

#include <gtest/gtest.h>

using worldtest::WorldTest;

namespace {
class FlyingArrows : public WorldTest {
  protected:
    // A totem of a group of its own on (x, y), fired once.
    ActiveObjectBase* shoot(int x, int y, int dirIndex) {
        // A fresh number keeps activateTotem from also firing the totems placed by earlier calls.
        lastGroup += 1;
        map->addItem(x, y, TotemItem::create(false, lastGroup, dirIndex, x, y));
        const std::size_t before = map->activeObjects.size();
        map->activateTotem(lastGroup);
        if (map->activeObjects.size() == before) {
            ADD_FAILURE() << "the totem on " << x << "," << y << " did not fire";
            // Keeps back() valid after a totem that stayed silent, so the test fails with a
            // message instead of reading an empty list.
            map->addArrow(x, y, dirIndex);
        }
        return map->activeObjects.back();
    }
    int lastGroup = 0;
};

struct FadeCase {
    float step;
    int ticks;
};
class ArrowFade : public FlyingArrows, public ::testing::WithParamInterface<FadeCase> {};
}  // namespace

TEST_F(FlyingArrows, StartsPastTheBorderOfTheNextCellAndFliesInWholePixels) {
    openGround();
    ActiveObjectBase* a = shoot(5, 5, 2);
    // Cell 5 is centred on 160 and ends at 176, so a start at 178 lies 2 pixels inside cell 6.
    EXPECT_FLOAT_EQ(a->getPositionX(), 178);
    EXPECT_FLOAT_EQ(a->getPositionY(), 160);
    EXPECT_EQ(a->getRealCellPos(), PointInt(6, 5));
    EXPECT_FLOAT_EQ(static_cast<ArrowActiveObject*>(a)->speed.x, 3);
    GameManager::FPS = LogicStep::kFast;
    Global::initSpeed(1);
    ActiveObjectBase* fast = shoot(5, 7, 2);
    EXPECT_FLOAT_EQ(static_cast<ArrowActiveObject*>(fast)->speed.x, 6);
}

TEST_P(ArrowFade, AStoppedArrowFadesOutAndIsMarked) {
    openGround();
    GameManager::FPS = GetParam().step;
    ActiveObjectBase* a = shoot(5, 5, 2);
    // setDelete(false) stops the arrow but leaves the mark to the fade. The cap of 100 ticks ends
    // the loop if the mark never comes.
    a->setDelete(false);
    EXPECT_FALSE(a->isActive());
    int ticks = 0;
    while (!a->isDelete() && ticks < 100) {
        a->update(GameManager::FPS);
        ++ticks;
    }
    EXPECT_EQ(ticks, GetParam().ticks);
}

INSTANTIATE_TEST_SUITE_P(Steps, ArrowFade,
                         ::testing::Values(FadeCase{LogicStep::kNormal, 37}, FadeCase{LogicStep::kFast, 19}));

TEST_F(FlyingArrows, ATotemOnEachBorderShootingOutwards) {
    openGround();
    player(6, 6);
    struct Case {
        int x, y, dir;
    };
    for (Case c : {Case{12, 4, 2}, Case{4, 9, 1}, Case{0, 4, 4}, Case{4, 0, 3}}) {
        ActiveObjectBase* a = shoot(c.x, c.y, c.dir);
        const engine::Vec2 start = a->getPosition();
        // The first tick still moves the arrow before the border stops it. The second must add
        // nothing, hence exactly one speed from the start.
        tick();
        EXPECT_FALSE(a->isActive()) << "totem on " << c.x << "," << c.y;
        tick();
        EXPECT_EQ(a->getPosition(), start + static_cast<ArrowActiveObject*>(a)->speed)
            << "it moved once and fades where it stopped";
    }
    // Left and bottom: the truncation puts the arrow on the totem's own cell, and the totem stops it.
    ActiveObjectBase* left = shoot(0, 2, 4);
    EXPECT_EQ(left->getRealCellPos(), PointInt(0, 2));
}

TEST_F(FlyingArrows, AnArrowFlyingLeftOutOfTheGridCountsAsColumnZeroUntilMinus48) {
    openGround();
    ActiveObjectBase* a = shoot(1, 3, 4);
    a->setPosition(-47, 96);
    // The column is (x + 16) / 32 cut towards zero: -47 gives -31 / 32 = 0, while -48 gives -32 /
    // 32 = -1.
    EXPECT_EQ(a->getRealCellPos().x, 0);
    a->setPosition(-48, 96);
    EXPECT_EQ(a->getRealCellPos().x, -1);
}

TEST_F(FlyingArrows, AnArrowKillsOneEnemyAndFades) {
    // The closed cells above and below columns 5 and 6 leave the enemies no side cell to turn into
    // there, so they meet the arrow in row 5.
    openGround({{5, 6}, {5, 4}, {6, 6}, {6, 4}});
    player(0, 9);
    EntityPirate* first = pirate(6, 5, 4);
    EntityPirate* second = pirate(6, 5, 4);
    ActiveObjectBase* a = shoot(4, 5, 2);
    int n = 0;
    while (a->isActive() && n < 40) {
        tick();
        ++n;
    }
    EXPECT_FALSE(first->alive);
    EXPECT_TRUE(second->alive) << "a stopped arrow hits nothing more";
}

TEST_F(FlyingArrows, AnArrowOverALiveSkeletonKillsItWithoutItsSoundAndTheNextFliesOver) {
    openGround();
    player(0, 9);
    map->addItem(8, 5, ITEM_SKELETON, false);
    ActiveObjectBase* a = shoot(5, 5, 2);
    while (a->isActive()) {
        tick();
    }
    EXPECT_EQ(map->getBaseItem(8, 5)->type, ITEM_NONE);
    EXPECT_EQ(soundsPlayed("Skeleton_Dying_1.ogg"), 0);
    // The same totem fires again, and its new arrow is the last one in the list.
    map->activateTotem(lastGroup);
    ActiveObjectBase* b = map->activeObjects.back();
    int n = 0;
    while (b->isActive() && n < 200) {
        tick();
        ++n;
    }
    EXPECT_GT(b->getPositionX(), 12 * 32) << "it flew over the dead skeleton to the border";
}

TEST_F(FlyingArrows, AnArrowHittingThePlayerEndsTheArrowPassOfTheTick) {
    openGround();
    EntityPlayer* p = player(6, 6);
    p->moving = false;
    // Built by hand because the order in activeObjects matters: the arrow on the player has to
    // come before the one outside.
    auto* hit = ArrowActiveObject::create(5, 6, 2);
    map->addChild(hit);
    map->activeObjects.push_back(hit);
    hit->setPosition(p->getPosition());
    auto* outside = ArrowActiveObject::create(12, 2, 2);
    map->addChild(outside);
    map->activeObjects.push_back(outside);
    outside->setPosition(500, 64);
    map->intersectionArrowAndEntity();
    EXPECT_FALSE(hit->isActive());
    EXPECT_TRUE(outside->isActive()) << "not examined in the tick the player was hit";
    EXPECT_TRUE(GameManager::getInstance()->isScheduled(&GameManager::waitRestart));
    // The first arrow is now stopped, so the pass gets to the second, whose column (500 + 16) / 32
    // = 16 is past the last column, 12.
    map->intersectionArrowAndEntity();
    EXPECT_FALSE(outside->isActive());
}

TEST_F(FlyingArrows, RestartRemovesEveryArrowFadingOrNot) {
    openGround();
    player(0, 9);
    shoot(5, 5, 2);
    shoot(5, 7, 2)->setDelete(false);
    EXPECT_EQ(map->activeObjects.size(), 2u);
    map->restart();
    EXPECT_TRUE(map->activeObjects.empty());
}
