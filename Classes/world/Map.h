#pragma once

#include "engine/Layer.h"
#include "tagBaseCellType.h"

#include <vector>

class BaseCell;
class EntityBase;

// The world of the level being played: the 13 x 10 grid of ground cells, the items lying on them,
// the pirates and the arrows in flight. Cell (x, y) is drawn centred on the point (x·CELL_W, y·CELL_H)
// of the map, which itself sits half a cell off the game area's origin.
class Map : public engine::Layer {
  public:
    static Map* getInstance();

    static const int kColumns = 13;
    static const int kRows = 10;
    // The cell size in pixels of the screen class; set once at start-up.
    static int CELL_W;
    static int CELL_H;
    static Map* _Map;

    // Ground. The tile layer fills the list x-major (x = 0..12, y = 0..9), so cell (x, y) is entry
    // x·10 + y.
    void addBaseCell(tagBaseCellType type);
    void clearCells();
    // The ground cell at (x, y), or none outside the grid or before the level's cells are loaded.
    BaseCell* getCell(int x, int y) const;
    static bool isInGrid(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }

    // May the entity move into cell (x, y).
    bool isGoToCell(int x, int y, EntityBase* entity);

    std::string getDescription() const override { return "Map"; }

  protected:
    Map();
    ~Map() override;

    std::vector<BaseCell*> cells;
};
