#include "Map.h"

#include "BaseCell.h"
#include "Close_Cell.h"
#include "OpenCell.h"

int Map::CELL_W = 32;
int Map::CELL_H = 32;
Map* Map::_Map = nullptr;

Map* Map::getInstance() {
    if (_Map == nullptr) {
        // Lives for the whole run: the creation reference is never given back.
        _Map = new Map();
    }
    return _Map;
}

Map::Map() {
    setPosition(static_cast<float>(CELL_W / 2), static_cast<float>(CELL_H / 2));
}

Map::~Map() {
    clearCells();
}

void Map::addBaseCell(tagBaseCellType type) {
    if (type == CELL_OPEN) {
        cells.push_back(new OpenCell());
    } else {
        cells.push_back(new Close_Cell());
    }
}

void Map::clearCells() {
    for (BaseCell* cell : cells) {
        delete cell;
    }
    cells.clear();
}

BaseCell* Map::getCell(int x, int y) const {
    if (!isInGrid(x, y)) {
        return nullptr;
    }
    // A level with fewer than 130 ground entries leaves the rest of the grid without cells.
    const std::size_t index = static_cast<std::size_t>(x * kRows + y);
    return index < cells.size() ? cells[index] : nullptr;
}

bool Map::isGoToCell(int x, int y, EntityBase* entity) {
    BaseCell* cell = getCell(x, y);
    return cell != nullptr && cell->isGo(entity);
}
