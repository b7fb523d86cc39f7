#include "Map.h"

int Map::CELL_W = 32;
int Map::CELL_H = 32;
Map* Map::_Map = nullptr;

Map* Map::getInstance() {
    if (_Map == nullptr) {
        // Lives for the whole run: the extra reference is never given back.
        _Map = new Map();
    }
    return _Map;
}

Map::Map() {
    setPosition(static_cast<float>(CELL_W / 2), static_cast<float>(CELL_H / 2));
}
