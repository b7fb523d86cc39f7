/*
 * Checks how the enemy pass over the player ends: with a saber the first touching enemy dies,
 * without one the player dies and a restart is scheduled. surround() sets the positions by hand
 * and the tests call the pass directly, so nothing walks in between.
 */
#include "WorldFixture.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "world/Map.h"

#include <gtest/gtest.h>

using worldtest::WorldTest;

namespace {
class Collisions : public WorldTest {
  protected:
    // The player on (5, 5) and two standing enemies already touching him.
    void surround() {
        openGround();
        p = player(5, 5);
        a = pirate(3, 3, 1);
        b = pirate(3, 3, 1);
        for (EntityBase* e :
             {static_cast<EntityBase*>(p), static_cast<EntityBase*>(a), static_cast<EntityBase*>(b)}) {
            e->moving = false;
        }
        // A cell is 32000 position units wide, so an offset of 20000 on one axis still overlaps
        // the player.
        a->position = PointInt(p->position.x + 20000, p->position.y);
        b->position = PointInt(p->position.x, p->position.y - 20000);
    }
    EntityPlayer* p = nullptr;
    EntityPirate* a = nullptr;
    EntityPirate* b = nullptr;
};
}  // namespace

TEST_F(Collisions, OnlyTheFirstEnemyTouchingThePlayerIsHandledPerTick) {
    surround();
    p->addItem(ITEM_SABER);
    map->intersectionEnemyWithPlayer();
    EXPECT_FALSE(a->alive);
    EXPECT_TRUE(b->alive) << "the second is handled on a later tick";
    // The dead first enemy no longer ends the pass.
    map->intersectionEnemyWithPlayer();
    EXPECT_FALSE(b->alive);
    EXPECT_TRUE(p->alive);
}

TEST_F(Collisions, WithoutASaberThePlayerDiesAndTheLevelRestartsAfterThePause) {
    surround();
    map->intersectionEnemyWithPlayer();
    EXPECT_FALSE(p->alive);
    EXPECT_TRUE(a->alive);
    EXPECT_TRUE(GameManager::getInstance()->isScheduled(&GameManager::waitRestart));
}
