#pragma once

#include "base/PointInt.h"
#include "base/WorldSize.h"
#include "base/tagEntityGoType.h"

#include "engine/Layer.h"
#include "engine/RefPtr.h"

#include <string>
#include <vector>

class Arrow;
class EntityBase;
namespace engine {
class Sprite;
}

// The ground of a level and its arrow cells, under the map. The ground is auto-tiled by corners:
// closed cells get a depth (1 next to open ground, 2 next to depth 1, 3 beyond), every grid vertex
// shows the picture of the depths of its four cells, and two overlay layers join the inner rings.
class TileManager : public engine::Layer {
  public:
    static constexpr int kColumns = WorldSize::columns;
    static constexpr int kRows = WorldSize::rows;
    static constexpr int kCells = WorldSize::cells;

    static TileManager* getInstance();
    // Takes the layer out of the tree and drops it (tests only).
    static void destroyInstance();
    static engine::RefPtr<TileManager> _TileManager;

    // Before a level's ground arrives. Also closes every cell, so that a level with fewer entries
    // than the grid has cells never shows or walks on the ground of the level before.
    void clearTileLoad();
    void addTileLoad(int value);
    void setTileLoad(int x, int row, int value);
    void loadToMap();
    void drawTiles();
    void deleteAll();

    void addArrow(const std::string& name, PointInt cell, int index);
    bool findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity);

    // Steps of drawTiles().
    void rasterize();
    static int getCorrectX(int x);
    static int getCorrectY(int y);
    static int getIndex(int x, int y) { return getCorrectX(x) + getCorrectY(y) * kColumns; }
    static bool isNumber(int x, int y, int level, const int* levels);
    // The depth of every cell, indexed by getIndex.
    void computeLevels(int* levels) const;
    static std::string getStrInt(int tl, int tr, int br, int bl);
    void getSprTile(const int* levels, std::vector<PointInt>& a, std::vector<PointInt>& b,
                    std::vector<PointInt>& c, std::vector<PointInt>& d);
    void drawTwoLayot(const std::vector<PointInt>& a, const std::vector<PointInt>& b);
    bool drawTwoLayotSpr(PointInt p, PointInt q);
    void drawThreeLayot(const std::vector<PointInt>& c, const std::vector<PointInt>& d);
    bool drawTreesLayotSpr(PointInt p, PointInt q);

    int getTile(int x, int y) const;
    int getLoadCount() const { return loadCount; }
    // The node holding the pieces, or none once they were baked into one picture.
    engine::Sprite* getTileHolder() const { return tileHolder; }
    const std::vector<engine::RefPtr<Arrow>>& getArrows() const { return arrows; }
    std::string getDescription() const override { return "TileManager"; }

  private:
    TileManager();
    ~TileManager() override;

    void clearArrows();
    void removeLayerChildren();
    // The atlas picture at vertex (m, n) of the holder, when the atlas has it.
    void addPiece(const std::string& name, PointInt vertex);
    void drawOverlay(const std::vector<PointInt>& first, const std::vector<PointInt>& second,
                     bool (TileManager::*joint)(PointInt, PointInt), const char* single);
    bool drawJoint(PointInt p, PointInt q, const char* right, const char* left, const char* up,
                   const char* down);

    // Each arrow is held by one reference of the list, so redrawing the layer cannot free it.
    std::vector<engine::RefPtr<Arrow>> arrows;
    int loadCount = 0;
    int tiles[kColumns][kRows] = {};
    engine::Sprite* tileHolder = nullptr;
};
