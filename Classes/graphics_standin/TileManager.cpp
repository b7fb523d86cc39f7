/*
 * Collects a level's tile values and arrows, then passes the tiles to the map and the arrows to
 * the display. Loading starts with clearTileLoad, feeds addTileLoad one value at a time, and
 * finishes with loadToMap and drawTiles.
 */
#include "TileManager.h"

#include "Arrow.h"
#include "Map.h"

TileManager* TileManager::_TileManager = nullptr;

TileManager* TileManager::getInstance() {
    if (_TileManager == nullptr) {
        _TileManager = new TileManager();
        _TileManager->setAnchorPoint(engine::Vec2(0, 0));
    }
    return _TileManager;
}

void TileManager::clearTileLoad() {
    loadCount = 0;
    removeAllChildrenWithCleanup(true);
    arrows.clear();
}

void TileManager::addTileLoad(int value) {
    if (loadCount < 130) {
        // Values arrive column by column, ten to a column: number 37, counted from 0, is x 3, row
        // 7, stored at y 2. Values past 130 are counted but not stored.
        setTileLoad(loadCount / 10, loadCount % 10, value);
    }
    loadCount += 1;
}

void TileManager::setTileLoad(int x, int row, int value) {
    tiles[x][9 - row] = value;
}

void TileManager::loadToMap() {
    Map* map = Map::getInstance();
    map->clearCells();
    for (int x = 0; x < 13; ++x) {
        for (int y = 0; y < 10; ++y) {
            map->addBaseCell(tiles[x][y] == 0 ? CELL_OPEN : CELL_CLOSE);
        }
    }
}

void TileManager::drawTiles() {
    removeAllChildrenWithCleanup(true);
    for (Arrow* a : arrows) {
        addChild(a);
    }
}

void TileManager::deleteAll() {
    removeAllChildrenWithCleanup(true);
    arrows.clear();
}

void TileManager::addArrow(const std::string& name, PointInt cell, int index) {
    // Autoreleased: drawTiles, which the loader always calls, hands it to the layer.
    arrows.push_back(new Arrow(name, cell, index));
}

bool TileManager::findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity) {
    for (Arrow* a : arrows) {
        // The first arrow on the cell decides, even when it refuses the move.
        if (a->cell.x == x && a->cell.y == y) {
            return a->activate(dir, nextX, nextY, entity);
        }
    }
    return false;
}
