#pragma once

#include "engine/Layer.h"

// The world of the level being played: the 13 x 10 grid, its items and its pirates.
class Map : public engine::Layer {
  public:
    static Map* getInstance();

    // The cell size in pixels of the screen class; set once at start-up.
    static int CELL_W;
    static int CELL_H;
    static Map* _Map;

    std::string getDescription() const override { return "Map"; }

  protected:
    Map();
};
