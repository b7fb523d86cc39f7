#pragma once

#include "LevelLoader_p/LevelBuilder.h"

// Fills the tile layer, the map and the HUD counters with what the level loader reads, and passes
// what it learns of the level on to the game scene.
class MapBuilder : public LevelBuilder {
  public:
    void clearTiles() override;
    void levelOpened(int level) override;
    void setScoredLevel(bool scored) override;
    void setUnits(int gold, int columns) override;
    void addTile(int id) override;
    void tilesToMap() override;
    void addDecor(int px, int py, const std::string& name) override;
    void addOtherObject(int x, int row, const std::string& name) override;
    void addGate(int x, int y, int group, bool up) override;
    void addGateButton(int x, int y, int group) override;
    void addEnemyPirate(int x, int y, int index) override;
    void addTotemButton(int x, int y, int group) override;
    void addTotem(int x, int y, int group, int groupGo) override;
    void addArrow(const std::string& name, PointInt cell, int index) override;
    void addGoal(int x, int y, int index) override;
    void drawTiles() override;
};
