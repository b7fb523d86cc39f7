#pragma once

#include "PointInt.h"
#include "engine/Layer.h"
#include "tagEntityGoType.h"

#include <string>
#include <vector>

class Arrow;
class EntityBase;

// The tile layer: the level's ground grid and its arrow cells. This stand-in draws no ground.
class TileManager : public engine::Layer {
  public:
    static TileManager* getInstance();
    void clearTileLoad();
    void addTileLoad(int value);
    void setTileLoad(int x, int row, int value);
    void loadToMap();
    void drawTiles();
    void deleteAll();
    void addArrow(const std::string& name, PointInt cell, int index);
    bool findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity);

    std::vector<Arrow*> arrows;
    int loadCount = 0;
    int tiles[13][10] = {};
    static TileManager* _TileManager;
};
