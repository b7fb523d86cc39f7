/*
 * Drives the items of the map through a small world set up by the fixture and checks the rules
 * each item keeps. A test opens the ground, adds items to cells, puts pirates or the player beside
 * them, and then either lets a figure choose its way or calls the map directly for one cell. The
 * map passes the call to the item on that cell, and the effects are read from the item's type, the
 * figure, the counters, the sounds and the scheduled restart. Several tests end with a restart of
 * the map, which must bring back the level's starting state. The game manager, the counters and
 * the player are shared single objects, so their state matters between steps.
 */
#include "WorldFixture.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AnimSprite.h"
#include "world/ActiveObjectBase.h"
#include "world/ColumnItem.h"
#include "world/DoorItem.h"
#include "world/GateButton.h"
#include "world/GateItem.h"
#include "world/GoldItem.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/MapSensor.h"
#include "world/SkeletonItem.h"
#include "world/TotemItem.h"

#include <gtest/gtest.h>

using worldtest::WorldTest;

namespace {
// Adds nothing to the fixture; it gives the tests here a suite name of their own.
class Items : public WorldTest {};
}  // namespace

// Taken gold stays in its cell as an item of type ITEM_NONE. That is why a restart can bring it
// back, and why the cell stays closed for placing in the meantime.
TEST_F(Items, AnEnemyTakesTheGoldFirstAndRestartBringsItBack) {
    openGround();
    // The player stands in a far corner, so that the gold is all the pirate meets.
    player(0, 9);
    map->addItem(7, 5, ITEM_GOLD, false);
    EntityPirate* p = pirate(6, 5, 2);
    // The pirate stands next to the gold and now chooses his next cell; the ticks then give him
    // time to walk there.
    p->reloadWay();
    tick(20);
    EXPECT_EQ(map->getBaseItem(7, 5)->type, ITEM_NONE);
    EXPECT_EQ(soundsPlayed("Sunduk_Picking_Up.ogg"), 1);
    EXPECT_FALSE(map->findGold(0, 5, 1, 0, EntityPlayer::getInstance())) << "taken gold is not found";
    map->restart();
    EXPECT_EQ(map->getBaseItem(7, 5)->type, ITEM_GOLD);
    EXPECT_TRUE(map->isCloseCell(7, 5)) << "a cell holding an item is closed for placing, taken or not";
}

TEST_F(Items, AClosedDoorOpensAtAMereLookFromAPlayerWithAKey) {
    openGround();
    map->addItem(8, 5, ITEM_DOOR, false);
    auto* door = static_cast<DoorItem*>(map->getBaseItem(8, 5));
    EntityPirate* enemy = pirate(2, 2, 1);
    EntityPlayer* p = player(5, 0);
    // Without a key the door is shut for the player and for enemies alike.
    EXPECT_FALSE(map->isGoToCell(8, 5, p));
    EXPECT_FALSE(map->isGoToCell(8, 5, enemy));
    p->addItem(ITEM_KEY);
    // Looking along the row for gold is enough.
    EXPECT_FALSE(map->findGold(3, 5, 1, 0, p));
    EXPECT_TRUE(door->isOpen);
    EXPECT_TRUE(map->isGoToCell(8, 5, enemy)) << "once open it lets everybody through";
    EXPECT_FALSE(GameManager::getInstance()->isLevelComplete);
    // Choosing the door completes the level only for the player, so the enemy is tried first,
    // while the level is still open.
    map->preActivateCell(8, 5, enemy);
    EXPECT_FALSE(GameManager::getInstance()->isLevelComplete)
        << "an enemy choosing the door only animates it";
    map->preActivateCell(8, 5, p);
    EXPECT_TRUE(GameManager::getInstance()->isLevelComplete);
    EXPECT_EQ(soundsPlayed("Level_Finished.ogg"), 1);
    // The restart undoes both halves: the door closes and the key is gone, so the player has to
    // fetch it again.
    map->restart();
    EXPECT_FALSE(door->isOpen);
    EXPECT_FALSE(p->isItem(ITEM_KEY));
}

TEST_F(Items, WhatStandsOnTheTopRowStaysOnTheMap) {
    // Standing items reached into the cell above them once; in the top row that was off the map.
    openGround();
    map->addItem(8, 9, ITEM_DOOR, false);
    map->addItem(9, 9, ITEM_SKELETON, false);
    map->addItem(10, 9, ITEM_COLUMN, false);
    // The entrance column: raised, on its last frame.
    auto* column = static_cast<ColumnItem*>(map->getBaseItem(10, 9));
    column->lowerOnRestart = false;
    column->restart();
    // The map's top edge, in map coordinates, is the top of row 9.
    const float edge = 9.5f * static_cast<float>(Map::CELL_H);
    // An item's position is the middle of its cell, so the top of row 9 lies half a cell above 9 *
    // CELL_H. The box is measured from the item, hence its position is added before comparing with
    // the edge.
    for (int x = 8; x <= 10; ++x) {
        auto* item = static_cast<AnimItem*>(map->getBaseItem(x, 9));
        ASSERT_NE(item->anim, nullptr);
        EXPECT_EQ(item->getPosition(), engine::Vec2(static_cast<float>(x * Map::CELL_W), 9.0f * Map::CELL_H));
        const engine::Rect box = item->anim->boundingBox();
        EXPECT_LE(item->getPositionY() + box.origin.y + box.size.height, edge) << item->getDescription();
    }
    EXPECT_FALSE(column->isDown) << "the column stands raised";
}

TEST_F(Items, ASkeletonBeatsAPlayerWithoutASaberBeforeHeArrives) {
    openGround();
    map->addItem(6, 5, ITEM_SKELETON, false);
    GameManager* game = GameManager::getInstance();
    EntityPlayer* p = player(5, 5);
    p->direction = GO_RIGHT;
    // The way is chosen here and no tick follows: the player is beaten while still standing on (5,
    // 5).
    p->reloadWay();
    EXPECT_FALSE(p->alive) << "choosing the cell is the fight";
    EXPECT_TRUE(game->isScheduled(&GameManager::waitRestart));
    // The skeleton wins and stays, ready for the next attempt.
    EXPECT_EQ(map->getBaseItem(6, 5)->type, ITEM_SKELETON);
}

TEST_F(Items, ASkeletonLosesToTheSaberAndToEnemies) {
    openGround();
    map->addItem(6, 5, ITEM_SKELETON, false);
    map->addItem(6, 7, ITEM_SKELETON, false);
    EntityPlayer* p = player(5, 5);
    // The saber has to be in hand before the way is chosen, because that choice already decides
    // the fight.
    p->addItem(ITEM_SABER);
    p->direction = GO_RIGHT;
    p->reloadWay();
    EXPECT_TRUE(p->alive);
    EXPECT_EQ(map->getBaseItem(6, 5)->type, ITEM_NONE);
    // Putting a pirate beside the second skeleton, heading for it, is enough; the check follows
    // without a tick.
    pirate(5, 7, 2);
    EXPECT_EQ(map->getBaseItem(6, 7)->type, ITEM_NONE);
    EXPECT_EQ(soundsPlayed("Skeleton_Dying_1.ogg"), 2);
    map->restart();
    EXPECT_EQ(map->getBaseItem(6, 5)->type, ITEM_SKELETON);
}

TEST_F(Items, AColumnRisesOnlyWhenTheLastPirateHasLeftItsCell) {
    openGround();
    player(0, 9);
    map->addItem(5, 5, ITEM_COLUMN, false);
    auto* column = static_cast<ColumnItem*>(map->getBaseItem(5, 5));
    EntityPirate* a = pirate(5, 5, 1);
    EntityPirate* b = pirate(5, 5, 1);
    // Positions count 32000 to a cell, so this moves the first pirate to cell (5, 6). The second
    // is still on (5, 5), and the column has to stay down although the cell reports a leaving.
    a->position = PointInt(5 * 32000, 6 * 32000);
    map->deactiveCell(5, 5);
    EXPECT_TRUE(column->isDown);
    // Now the cell is empty and the same call raises the column, which then bars the way even to a
    // pirate who has just crossed it.
    b->position = PointInt(5 * 32000, 4 * 32000);
    map->deactiveCell(5, 5);
    EXPECT_FALSE(column->isDown);
    EXPECT_FALSE(map->isGoToCell(5, 5, a));
    EXPECT_EQ(soundsPlayed("Derevjannaja_Kolonna.ogg"), 1);
    EXPECT_EQ(column->getZOrder(), 320 - 160) << "up, it stands in the depth order";
    map->restart();
    EXPECT_TRUE(column->isDown);
    EXPECT_EQ(column->getZOrder(), -1);
}

TEST_F(Items, GateButtonVisitsAlternatePressAndReleaseAndSurviveARestart) {
    openGround();
    // The third argument is the gate's starting state: one gate of group 2 begins raised, the
    // other lowered, so one press must move them in opposite directions.
    auto* gate = GateItem::create(false, 2, true, 8, 8);
    map->addItem(8, 8, gate);
    auto* other = GateItem::create(false, 2, false, 9, 8);
    map->addItem(9, 8, other);
    auto* button = GateButton::create(false, 2, 3, 3);
    map->addItem(3, 3, button);
    EntityPirate* e = pirate(1, 1, 1);
    EXPECT_FALSE(map->isGoToCell(8, 8, e));
    map->activateCell(3, 3, e);
    EXPECT_FALSE(gate->isUp);
    EXPECT_TRUE(other->isUp);
    EXPECT_EQ(button->anim->getState().stateId, 1);
    // Frames are stored counting from 0 and named counting from 1, so first frame 4 is frame 5.
    EXPECT_EQ(button->anim->getState().firstFrame, 4) << "group 2 presses frames 5 to 8";
    map->restart();
    EXPECT_TRUE(gate->isUp);
    EXPECT_FALSE(other->isUp);
    EXPECT_EQ(gate->anim->getFrameNow(), 11) << "raised rest frame of group 2";
    EXPECT_EQ(button->nextState, 1) << "the button keeps its state through a restart";
    // The second visit plays the release, state 2, yet the gate goes down again as on the first.
    // Each gate flips from where it stands, and the restart had raised it while the button kept
    // its turn.
    map->activateCell(3, 3, e);
    EXPECT_EQ(button->anim->getState().stateId, 2);
    EXPECT_FALSE(gate->isUp);
    EXPECT_EQ(soundsPlayed("Perekluchenie_richaga_1.ogg"), 2);
}

TEST_F(Items, GroupsWithoutPicturesStillFollowTheirRules) {
    openGround();
    // Group 0 addresses frames before the first; the pictures stay empty, the rules do not change.
    auto* gate = GateItem::create(false, 0, true, 4, 4);
    map->addItem(4, 4, gate);
    map->addItem(2, 2, GateButton::create(false, 0, 2, 2));
    map->addItem(7, 7, TotemItem::create(false, 0, 9, 7, 7));
    EntityPirate* e = pirate(1, 1, 1);
    EXPECT_FALSE(map->isGoToCell(4, 4, e));
    map->activateCell(2, 2, e);
    EXPECT_TRUE(map->isGoToCell(4, 4, e));
    // The totem stands on (7, 7), so the shot's cell (7, 6) is the next one below it.
    map->activateTotem(0);
    ASSERT_EQ(map->activeObjects.size(), 1u);
    EXPECT_EQ(map->activeObjects[0]->getRealCellPos(), PointInt(7, 6)) << "direction 9 shoots down";
    map->restart();
    EXPECT_FALSE(map->isGoToCell(4, 4, e));
}

TEST_F(Items, APlayerRemovesWhatHePlacedAndGetsItsUnitBack) {
    openGround();
    GuiAll* gui = GuiAll::getInstance();
    // Starting from zero makes the counters afterwards equal to the units given back.
    gui->setNumGold(0);
    gui->setNumColumn(0);
    // The last argument marks an item as placed by the player; only such items can be removed and
    // refunded.
    map->addItem(4, 4, ITEM_GOLD, true);
    map->addItem(5, 4, ITEM_COLUMN, true);
    map->addItem(6, 4, ITEM_KEY, false);
    EXPECT_TRUE(map->isDeleteItem(4, 4));
    EXPECT_FALSE(map->isDeleteItem(6, 4));
    map->deleteItem(4, 4);
    map->deleteItem(5, 4);
    // The key belongs to the level: the call leaves it in place and gives nothing back.
    map->deleteItem(6, 4);
    EXPECT_EQ(gui->getNumGold(), 1);
    EXPECT_EQ(gui->getNumColumn(), 1);
    EXPECT_EQ(map->getBaseItem(4, 4), nullptr);
    EXPECT_EQ(map->getBaseItem(5, 4), nullptr);
    EXPECT_NE(map->getBaseItem(6, 4), nullptr) << "the level's own items stay";
    EXPECT_EQ(map->items.size(), 1u);
}

TEST_F(Items, OnlyTheFirstOfTwoItemsOnACellTakesPart) {
    openGround();
    map->addItem(4, 4, ITEM_KEY, true);
    map->addItem(4, 4, ITEM_COLUMN, false);
    // Taken from the item list by index, since the cell itself answers with the key that was added
    // first.
    auto* column = static_cast<ColumnItem*>(map->items[1]);
    // Raised by hand, so that the column would bar the way if it were asked.
    column->isDown = false;
    EntityPirate* e = pirate(1, 1, 1);
    EXPECT_TRUE(map->isGoToCell(4, 4, e)) << "the raised column under the key is not asked";
    EXPECT_TRUE(map->isDeleteItem(4, 4));
    map->deleteItem(4, 4);
    EXPECT_EQ(map->getBaseItem(4, 4), column) << "removing the first lets the second take part";
    EXPECT_FALSE(map->isGoToCell(4, 4, e));
}

TEST_F(Items, AHoleSwallowsEnemiesAndThePlayer) {
    openGround();
    map->addItem(3, 3, ITEM_HOLE, false);
    EntityPirate* e = pirate(1, 1, 1);
    // The map is called directly for the hole's cell, so neither figure has to walk there and
    // where he stands does not matter.
    map->activateCell(3, 3, e);
    EXPECT_FALSE(e->alive);
    EntityPlayer* p = player(8, 8);
    map->activateCell(3, 3, p);
    EXPECT_FALSE(p->alive);
    // A dead player schedules the restart of the level; the enemy's death before it is checked
    // only on the enemy himself.
    EXPECT_TRUE(GameManager::getInstance()->isScheduled(&GameManager::waitRestart));
    EXPECT_EQ(soundsPlayed("Player_Dying_1.ogg"), 1);
    EXPECT_EQ(soundsPlayed("Gold_Pyrate_Dying.ogg"), 1);
}

TEST_F(Items, KeysAndSabersAreForThePlayerOnly) {
    openGround();
    map->addItem(3, 3, ITEM_KEY, false);
    map->addItem(4, 3, ITEM_SABER, false);
    EntityPirate* e = pirate(1, 1, 1);
    map->activateCell(3, 3, e);
    map->activateCell(4, 3, e);
    EXPECT_EQ(map->getBaseItem(3, 3)->type, ITEM_KEY);
    EntityPlayer* p = player(8, 8);
    // Gives the player a way and a walking animation first, so that the change to the saber stride
    // can be seen as he picks it up.
    p->direction = GO_RIGHT;
    p->reloadWay();
    map->activateCell(4, 3, p);
    EXPECT_TRUE(p->isItem(ITEM_SABER));
    EXPECT_EQ(p->anim->getState().firstFrame, 41) << "the saber stride shows at once";
    const int id = p->anim->getState().stateId;
    p->addItem(ITEM_SABER);
    // A second saber keeps the state id, so the stride is not started over.
    EXPECT_EQ(p->anim->getState().stateId, id);
    map->activateCell(3, 3, p);
    EXPECT_TRUE(p->isItem(ITEM_KEY));
    EXPECT_EQ(soundsPlayed("Key_PicingUp.ogg"), 1);
}

TEST_F(Items, AKilledPlayerWithASaberPlaysTheSaberDeathOnce) {
    openGround();
    EntityPlayer* p = player(6, 6);
    p->direction = GO_DOWN;
    p->addItem(ITEM_SABER);
    p->setDie();
    // The second call must do nothing: one sound, and the animation still the saber death for
    // facing down.
    p->setDie();
    EXPECT_EQ(p->anim->getState().firstFrame, 97);
    EXPECT_EQ(p->anim->getState().lastFrame, 104);
    EXPECT_EQ(soundsPlayed("Player_Dying_1.ogg"), 1);
}

TEST_F(Items, QuestionsOutsideTheGridAndAfterEmptying) {
    openGround();
    EntityPirate* e = pirate(1, 1, 1);
    // The grid is 13 by 10, x from 0 to 12 and y from 0 to 9. Each of these cells is one step off
    // a different edge.
    for (PointInt c : {PointInt(13, 0), PointInt(0, 10), PointInt(-1, 5)}) {
        EXPECT_FALSE(map->isGoToCell(c.x, c.y, e));
        EXPECT_FALSE(map->isDeleteItem(c.x, c.y));
        // Off the grid a cell counts as closed, so nothing can be placed there, and the calls that
        // follow must pass without effect.
        EXPECT_TRUE(map->isCloseCell(c.x, c.y));
        map->deleteItem(c.x, c.y);
        map->activateCell(c.x, c.y, e);
        map->addItem(c.x, c.y, ITEM_GOLD, true);
    }
    EXPECT_TRUE(map->items.empty()) << "nothing is added outside the grid";
    map->addItem(3, 3, ITEM_GOLD, true);
    // The cast makes a kind that no item has; the gold added just before remains the only item.
    map->addItem(3, 4, static_cast<tagItemType>(9), false);
    EXPECT_EQ(map->items.size(), 1u) << "kinds outside 0..6 create nothing";
    // Empties items, pirates and ground together. The touch sensor is kept as the map's one
    // remaining child.
    map->deleteAll();
    ASSERT_EQ(map->getChildren().size(), 1u) << "only the touch sensor stays";
    EXPECT_EQ(map->getChildren().front(), MapSensor::getInstance());
    EXPECT_TRUE(map->enemyPirates.empty());
    EXPECT_EQ(map->getBaseItem(3, 3), nullptr);
    EXPECT_TRUE(map->isCloseCell(3, 3)) << "no ground left";
}

TEST_F(Items, AKilledEnemyPlaysItsDeathFadingOutAndRestartMakesItOpaque) {
    openGround();
    EntityPirate* e = pirate(6, 6, 4);
    e->setDie();
    EXPECT_EQ(e->anim->getState().firstFrame, 56) << "walking left: frames 57 to 64";
    EXPECT_EQ(e->anim->getState().fps, 30);
    // The one running action is the fade, which plays alongside the frames.
    EXPECT_EQ(e->anim->getNumberOfRunningActions(), 1u);
    // The restart has to stop the fade as well as reset the opacity; a fade still running would go
    // on making the pirate transparent.
    e->restart();
    EXPECT_EQ(e->anim->getOpacity(), 255);
    EXPECT_EQ(e->anim->getNumberOfRunningActions(), 0u);
}
