#pragma once

#include "base/PointInt.h"
#include "base/WorldSize.h"
#include "base/tagBaseCellType.h"
#include "base/tagItemType.h"
#include "engine/Layer.h"
#include "engine/RefPtr.h"
#include "entities/WalkerGround.h"

#include <memory>
#include <string>
#include <vector>

class ActiveObjectBase;
class BaseCell;
class BaseItem;
class EntityBase;
class EntityPirate;
class MapSensor;

// The world of the level being played: the 13 x 10 grid of ground cells, the items lying on them,
// the pirates and the arrows in flight. Cell (x, y) is drawn centred on the point (x·CELL_W, y·CELL_H)
// of the map, which itself sits half a cell off the game area's origin.
class Map : public engine::Layer, public WalkerGround {
  public:
    static Map* getInstance();
    static void destroyInstance();

    static const int kColumns = WorldSize::columns;
    static const int kRows = WorldSize::rows;
    // The cell size in pixels of the screen class; set once at start-up.
    // Both are Global::_cellSize: the speeds in Global are computed from it.
    static int& CELL_W;
    static int& CELL_H;
    static engine::RefPtr<Map> _Map;

    // Ground. The tile layer fills the list x-major (x = 0..12, y = 0..9), so cell (x, y) is entry
    // x·10 + y.
    void addBaseCell(tagBaseCellType type);
    void clearCells();
    // The ground cell at (x, y), or none outside the grid or before the level's cells are loaded.
    BaseCell* getCell(int x, int y) const;
    static bool isInGrid(int x, int y) { return x >= 0 && x < kColumns && y >= 0 && y < kRows; }
    // The column or row under a coordinate of the game area, truncated toward zero. NaN and
    // anything far off the grid give a cell just outside it, so nothing computed from a touch
    // can overflow or loop for long.
    static int cellOf(float coordinate, int cellSize);

    // Filling, in the level loader's order.
    void addItem(int x, int y, tagItemType type, bool deletable);
    void addItem(int x, int y, BaseItem* item);
    // Only the first item on a cell takes part in the rules, and a level's items are never taken
    // away: a level puts one item on a cell, and the objects of the level file that would stand on
    // a cell that holds one already are dropped as they are read.
    bool canHoldItem(int x, int y) const { return isInGrid(x, y) && firstItem[x][y] == nullptr; }
    void addOtherObject(int x, int row, const std::string& name);
    void initPlayer(int x, int y);
    void addEnemyPirate(EntityPirate* pirate);
    void addDecor(int px, int py, const std::string& name);

    // One tick of the go phase, in the fixed order: moves, collisions, removals, arrivals, choices.
    void update(float dt) override;
    void updateOnlyPlayer(float dt);
    void reloadWayEntity();
    void updateSpeedPiratePlayer();

    // Questions and hooks of the walking rule.
    bool isGoToCell(int x, int y, EntityBase* entity) override;
    bool findGold(int x, int y, int dx, int dy, EntityBase* entity) override;
    void preActivateCell(int x, int y, EntityBase* entity) override;
    void activateCell(int x, int y, EntityBase* entity) override;
    void deactiveCell(int x, int y) override;
    // The tile layer's arrows.
    bool findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity) override;
    bool isCellEntity(PointInt cell);

    // Questions of the placement code.
    bool isCloseCell(int x, int y);
    bool isDeleteItem(int x, int y);
    void deleteItem(int x, int y);
    // The first item added on (x, y), or none.
    BaseItem* getBaseItem(int x, int y) const;

    void activateGate(int index);
    void activateTotem(int index);
    void addArrow(int x, int y, int dirIndex);
    void deleteArrows();
    void intersectionEnemyWithPlayer();
    void intersectionArrowAndEntity();

    void restart();
    void deleteAll();
    // The tutorial overlay of the level being loaded, for the first levels.
    void helpDraw();

    std::string getDescription() const override { return "Map"; }

    // Told of the moments in which a unit the player placed could change a run, for a tool that
    // explores placements (the level solver); the game leaves it unset. A placed unit answers every
    // question of the rules as open ground does, with two exceptions: gold is seen by a gold search,
    // and a column, once an entity has left its cell, stands raised and blocks whoever asks for the
    // cell, the gold searches along its line and the arrows flying over it. Gold taken up is nothing
    // at all. Whether a moment is told for a cell never depends on a unit lying there.
    class CellWatcher {
      public:
        virtual ~CellWatcher() = default;
        // A gold search looked at the cell and gold lying there would have changed the choice: one to
        // the right or left of the walker's heading, or straight ahead when an arrow cell lies under
        // him or the search looks at a door (straight ahead otherwise, finding gold changes nothing:
        // he goes straight on either way).
        virtual void goldSought(int x, int y) = 0;
        // A raised column on the cell would have changed an answer: someone asked for it as his next
        // cell or as an arrow cell's target, or a gold search that went on past it found gold or
        // looked at a door.
        virtual void cellAsked(int x, int y) = 0;
        virtual void cellLeft(int x, int y) = 0;
        virtual void arrowOver(int x, int y) = 0;
    };
    CellWatcher* cellWatcher = nullptr;

    std::vector<EntityPirate*> enemyPirates;
    std::vector<ActiveObjectBase*> activeObjects;
    std::vector<BaseItem*> items;
    // The touch sensor of the map; always a child, above everything else.
    MapSensor* mapSensor = nullptr;

  protected:
    Map();
    ~Map() override;

    std::vector<std::unique_ptr<BaseCell>> cells;

  private:
    // What a gold search would meet from (x, y) on along (dx, dy), without asking any cell.
    struct Beyond {
        bool gold = false;
        bool door = false;
    };
    Beyond lookOn(int x, int y, int dx, int dy, EntityBase* entity) const;
    // Tells the watcher about a gold search from (x, y) along (dx, dy) that ended on (endX, endY):
    // on gold there (`found`), or on the first cell it could not pass.
    void tellGoldSearch(int x, int y, int dx, int dy, int endX, int endY, bool found, EntityBase* entity);
    bool searchingGold = false;
    void appendItem(BaseItem* item);
    void reindexCell(int x, int y);

    // The first item of each cell in `items` order, so the walking rule's many questions do not
    // scan the list; kept in step with every change of `items`.
    BaseItem* firstItem[kColumns][kRows] = {};
};
