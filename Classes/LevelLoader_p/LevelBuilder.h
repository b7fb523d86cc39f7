#pragma once

#include "base/PointInt.h"

#include <string>

// Where the level loader puts what it reads, in the order it reads it. The world implements it
// (MapBuilder), so that the loader knows the level file and none of the classes it fills.
class LevelBuilder {
  public:
    virtual ~LevelBuilder() = default;

    // Before anything of a new level: the tile layer forgets the last level's ground.
    virtual void clearTiles() = 0;
    // The level was marked open in the progress file (or already was).
    virtual void levelOpened(int level) = 0;
    // Whether a win on this level is rated by the gold left (the shipped progress file's mark).
    virtual void setScoredLevel(bool scored) = 0;
    // The HUD counters of the level.
    virtual void setUnits(int gold, int columns) = 0;
    virtual void addTile(int id) = 0;
    // All 130 tiles are in: the ground goes to the map as its cells.
    virtual void tilesToMap() = 0;
    // A decoration at a map position in pixels.
    virtual void addDecor(int px, int py, const std::string& name) = 0;
    virtual void addOtherObject(int x, int row, const std::string& name) = 0;
    virtual void addGate(int x, int y, int group, bool up) = 0;
    virtual void addGateButton(int x, int y, int group) = 0;
    virtual void addEnemyPirate(int x, int y, int index) = 0;
    virtual void addTotemButton(int x, int y, int group) = 0;
    virtual void addTotem(int x, int y, int group, int groupGo) = 0;
    virtual void addArrow(const std::string& name, PointInt cell, int index) = 0;
    virtual void addGoal(int x, int y, int index) = 0;
    // The level is complete: the tile layer draws its ground.
    virtual void drawTiles() = 0;
};
