/*
 * Passes the level loader's calls on to the singletons that own the data and keeps no state of its
 * own. Tiles and arrows go to the tile manager, items, pirates and decor to the map, unit counts
 * to the HUD, and news of the level to the game scene. Gates, buttons, totems and goals must first
 * find their cell free, so call order decides which of two on one cell stays.
 */
#include "world/MapBuilder.h"

#include "entities/EntityPirate.h"
#include "world/GateButton.h"
#include "world/GateItem.h"
#include "world/GoalItem.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/TileManager.h"
#include "world/TotemButton.h"
#include "world/TotemItem.h"
#include "world/WorldListener.h"

void MapBuilder::clearTiles() {
    TileManager::getInstance()->clearTileLoad();
}

void MapBuilder::levelOpened(int level) {
    // Without a listener the call does nothing, so a level can be built with no game scene
    // present.
    if (WorldListener* game = WorldListener::get()) {
        game->levelOpened(level);
    }
}

void MapBuilder::setScoredLevel(bool scored) {
    if (WorldListener* game = WorldListener::get()) {
        game->setScoredLevel(scored);
    }
}

void MapBuilder::setUnits(int gold, int columns) {
    GuiAll* gui = GuiAll::getInstance();
    gui->setNumGold(gold);
    gui->setNumColumn(columns);
}

void MapBuilder::addTile(int id) {
    TileManager::getInstance()->addTileLoad(id);
}

void MapBuilder::tilesToMap() {
    TileManager::getInstance()->loadToMap();
}

void MapBuilder::addDecor(int px, int py, const std::string& name) {
    Map::getInstance()->addDecor(px, py, name);
}

void MapBuilder::addOtherObject(int x, int row, const std::string& name) {
    Map::getInstance()->addOtherObject(x, row, name);
}

// A level's items are made only where one can stand (Map::canHoldItem): a file with thousands of
// them on one cell makes one.
void MapBuilder::addGate(int x, int y, int group, bool up) {
    // Asked before create(), so a refused gate is never made. Cells off the grid are refused too:
    // x = 13 fails, since columns run from 0 to 12.
    if (!Map::getInstance()->canHoldItem(x, y)) {
        return;
    }
    Map::getInstance()->addItem(x, y, GateItem::create(false, group, up, x, y));
}

void MapBuilder::addGateButton(int x, int y, int group) {
    if (!Map::getInstance()->canHoldItem(x, y)) {
        return;
    }
    Map::getInstance()->addItem(x, y, GateButton::create(false, group, x, y));
}

void MapBuilder::addEnemyPirate(int x, int y, int index) {
    // No canHoldItem here: pirates are not items, so one may start on a cell that holds an item.
    Map::getInstance()->addEnemyPirate(EntityPirate::create(x, y, index));
}

void MapBuilder::addTotemButton(int x, int y, int group) {
    if (!Map::getInstance()->canHoldItem(x, y)) {
        return;
    }
    Map::getInstance()->addItem(x, y, TotemButton::create(false, group, x, y));
}

void MapBuilder::addTotem(int x, int y, int group, int groupGo) {
    if (!Map::getInstance()->canHoldItem(x, y)) {
        return;
    }
    Map::getInstance()->addItem(x, y, TotemItem::create(false, group, groupGo, x, y));
}

void MapBuilder::addArrow(const std::string& name, PointInt cell, int index) {
    TileManager::getInstance()->addArrow(name, cell, index);
}

void MapBuilder::addGoal(int x, int y, int index) {
    // After a gate on (4, 2), a goal for (4, 2) is dropped without a message and the gate stays.
    if (!Map::getInstance()->canHoldItem(x, y)) {
        return;
    }
    Map::getInstance()->addItem(x, y, GoalItem::create(false, index, x, y));
}

void MapBuilder::drawTiles() {
    TileManager::getInstance()->drawTiles();
}
