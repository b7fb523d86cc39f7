/*
 * Keeps a level's open and closed cells, draws them as ground and holds the arrows lying on them.
 * A load starts with clearTileLoad(), takes entries through addTileLoad() or setTileLoad(), and
 * then passes the grid to Map with loadToMap() and to the screen with drawTiles(). Drawing turns
 * the grid into depths, the depths into corner pictures and lists of vertices, and the lists into
 * overlay joints. Both calls work from the grid as it stands, so a later change needs them again.
 */
#include "world/TileManager.h"

#include "base/Global.h"
#include "entities/Arrow.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/Map.h"

#include "base/tagBaseCellType.h"

#include "engine/Color.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <utility>

engine::RefPtr<TileManager> TileManager::_TileManager;

TileManager* TileManager::getInstance() {
    if (_TileManager == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _TileManager = engine::autoreleased(new TileManager());
    }
    return _TileManager.get();
}

void TileManager::destroyInstance() {
    if (_TileManager == nullptr) {
        return;
    }
    // No instance to ask for from here on; the layer goes when this handle does.
    const engine::RefPtr<TileManager> layer = std::move(_TileManager);
    layer->removeFromParentAndCleanup(true);
    layer->deleteAll();
}

TileManager::TileManager() {
    setAnchorPoint(engine::Vec2(0, 0));
}

TileManager::~TileManager() {
    clearArrows();
}

void TileManager::clearArrows() {
    arrows.clear();
}

// The holder is a child of this layer, so its raw pointer is dropped along with the children;
// otherwise the null checks in addPiece() and rasterize() would let a dead node through.
void TileManager::removeLayerChildren() {
    removeAllChildrenWithCleanup(true);
    tileHolder = nullptr;
}

void TileManager::clearTileLoad() {
    loadCount = 0;
    for (auto& column : tiles) {
        std::fill(std::begin(column), std::end(column), static_cast<int>(CELL_CLOSE));
    }
    removeLayerChildren();
    clearArrows();
}

void TileManager::deleteAll() {
    removeLayerChildren();
    clearArrows();
}

// Entries come column by column, each from its top row down. With 10 rows, entry 23 would be
// column 2, row 3, which setTileLoad() stores at y = 6.
void TileManager::addTileLoad(int value) {
    if (loadCount < kCells) {
        setTileLoad(loadCount / kRows, loadCount % kRows, value);
    }
    // Surplus entries are dropped but still counted, so getLoadCount() can exceed kCells.
    ++loadCount;
}

void TileManager::setTileLoad(int x, int row, int value) {
    if (x < 0 || x >= kColumns || row < 0 || row >= kRows) {
        return;
    }
    // Anything but open ground is closed; the grid holds only the two kinds.
    tiles[x][kRows - 1 - row] = value == CELL_OPEN ? CELL_OPEN : CELL_CLOSE;
}

int TileManager::getTile(int x, int y) const {
    if (x < 0 || x >= kColumns || y < 0 || y >= kRows) {
        return CELL_CLOSE;
    }
    return tiles[x][y];
}

// addBaseCell() gets no coordinates, so the order of the calls carries them: column by column, y
// rising, into a map emptied first.
void TileManager::loadToMap() {
    Map* map = Map::getInstance();
    map->clearCells();
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            map->addBaseCell(tiles[x][y] == CELL_OPEN ? CELL_OPEN : CELL_CLOSE);
        }
    }
}

void TileManager::addArrow(const std::string& name, PointInt cell, int index) {
    // findArrow answers with the first arrow of a cell: a second one there would never turn anyone.
    if (std::any_of(arrows.begin(), arrows.end(),
                    [cell](const engine::RefPtr<Arrow>& a) { return a->getCell() == cell; })) {
        return;
    }
    // The list keeps a reference of its own, given back by clearArrows().
    arrows.push_back(Arrow::create(name, cell, index));
}

// Without an arrow on the cell, dir, nextX and nextY keep their values; otherwise the arrow
// decides the answer.
bool TileManager::findArrow(int x, int y, tagEntityGoType& dir, int& nextX, int& nextY, EntityBase* entity) {
    for (const engine::RefPtr<Arrow>& arrow : arrows) {
        if (arrow->getCell() == PointInt(x, y)) {
            return arrow->activate(dir, nextX, nextY, entity);
        }
    }
    return false;
}

// Clamping repeats the border cells outward: column -1 reads as column 0, so vertices on the
// grid's rim also find four cells.
int TileManager::getCorrectX(int x) {
    return std::clamp(x, 0, kColumns - 1);
}

int TileManager::getCorrectY(int y) {
    return std::clamp(y, 0, kRows - 1);
}

// Diagonal neighbours count too. At the rim, clamping can lead back to the cell itself, which is
// harmless in computeLevels(): there the cell is still 3 and the search is for 0 or 1.
bool TileManager::isNumber(int x, int y, int level, const int* levels) {
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if ((dx != 0 || dy != 0) && levels[getIndex(x + dx, y + dy)] == level) {
                return true;
            }
        }
    }
    return false;
}

void TileManager::computeLevels(int* levels) const {
    for (int x = 0; x < kColumns; ++x) {
        for (int y = 0; y < kRows; ++y) {
            levels[getIndex(x, y)] = tiles[x][y] == CELL_OPEN ? 0 : 3;
        }
    }
    // Each pass searches for the depth below the one it writes, so updating in place cannot spread
    // a ring further. Depths 0 3 3 3 leading away from open ground become 0 1 3 3, then 0 1 2 3.
    for (int ring = 1; ring <= 2; ++ring) {
        for (int x = 0; x < kColumns; ++x) {
            for (int y = 0; y < kRows; ++y) {
                if (levels[getIndex(x, y)] == 3 && isNumber(x, y, ring - 1, levels)) {
                    levels[getIndex(x, y)] = ring;
                }
            }
        }
    }
}

// Offsets 8, 10, 12 and 14 are the template's zeros, so each depth must be a single digit: 0, 1,
// 2, 1 would give TileNew_0_1_2_1.
std::string TileManager::getStrInt(int tl, int tr, int br, int bl) {
    std::string name = "TileNew_0_0_0_0";
    name[8] = static_cast<char>('0' + tl);
    name[10] = static_cast<char>('0' + tr);
    name[12] = static_cast<char>('0' + br);
    name[14] = static_cast<char>('0' + bl);
    return name;
}

void TileManager::addPiece(const std::string& name, PointInt vertex) {
    engine::Sprite* piece = TextureManager::getInstance()->getSprite(name);
    if (piece == nullptr || tileHolder == nullptr) {
        return;
    }
    // The holder sits one cell right and up, so vertex (-1, -1) lands on the layer's origin.
    piece->setPosition(static_cast<float>(vertex.x * Map::CELL_W),
                       static_cast<float>(vertex.y * Map::CELL_H));
    tileHolder->addChild(piece);
}

void TileManager::getSprTile(const int* levels, std::vector<PointInt>& a, std::vector<PointInt>& b,
                             std::vector<PointInt>& c, std::vector<PointInt>& d) {
    for (int m = -1; m < kColumns; ++m) {
        for (int n = -1; n < kRows; ++n) {
            // Clockwise from the top left, as getStrInt() takes them. Neighbouring depths,
            // diagonals included, differ by at most 1, so a vertex never mixes 0 with 2 or 1 with
            // 3.
            const int corners[4] = {levels[getIndex(m, n + 1)], levels[getIndex(m + 1, n + 1)],
                                    levels[getIndex(m + 1, n)], levels[getIndex(m, n)]};
            int count[4] = {0, 0, 0, 0};
            for (int level : corners) {
                ++count[level];
            }
            const PointInt vertex(m, n);
            if (count[1] == 4) {
                a.push_back(vertex);
            }
            if (count[1] > 0 && count[2] > 0 && count[0] == 0) {
                b.push_back(vertex);
            }
            if (count[2] == 4) {
                c.push_back(vertex);
            }
            if (count[3] > 0 && count[2] > 0 && count[1] == 0) {
                d.push_back(vertex);
            }
            if (count[0] != 4) {
                addPiece(getStrInt(corners[0], corners[1], corners[2], corners[3]), vertex);
            }
        }
    }
}

// Adds a joint only when q is directly beside, above or below p, so drawOverlay() can offer it
// every pair and ignore the result.
bool TileManager::drawJoint(PointInt p, PointInt q, const char* right, const char* left, const char* up,
                            const char* down) {
    if (q.y == p.y && q.x == p.x + 1) {
        addPiece(right, p);
    } else if (q.y == p.y && q.x == p.x - 1) {
        addPiece(left, p);
    } else if (q.x == p.x && q.y == p.y + 1) {
        addPiece(up, p);
    } else if (q.x == p.x && q.y == p.y - 1) {
        addPiece(down, p);
    } else {
        return false;
    }
    return true;
}

bool TileManager::drawTwoLayotSpr(PointInt p, PointInt q) {
    return drawJoint(p, q, "TilePromez_Right", "TilePromezLeft", "TilePromezUp", "Tile_Down");
}

bool TileManager::drawTreesLayotSpr(PointInt p, PointInt q) {
    return drawJoint(p, q, "TilePromez_1_Right", "TilePromez_1_Left", "TilePromez_1_Up", "TilePromez_1_Down");
}

void TileManager::drawOverlay(const std::vector<PointInt>& first, const std::vector<PointInt>& second,
                              bool (TileManager::*joint)(PointInt, PointInt), const char* single) {
    // Joints toward the later vertices of the first list and toward the second list, then the single
    // piece over them; a joint inside the first list is thus drawn once, from its left or lower end.
    for (std::size_t i = 0; i < first.size(); ++i) {
        // getSprTile() fills its lists with x, then y rising, so a later neighbour in the same
        // list lies right or up; left and down joints come only from the second list.
        for (std::size_t j = i + 1; j < first.size(); ++j) {
            (this->*joint)(first[i], first[j]);
        }
        for (PointInt q : second) {
            (this->*joint)(first[i], q);
        }
        addPiece(single, first[i]);
    }
}

void TileManager::drawTwoLayot(const std::vector<PointInt>& a, const std::vector<PointInt>& b) {
    drawOverlay(a, b, &TileManager::drawTwoLayotSpr, "TilePtomez_One");
}

void TileManager::drawThreeLayot(const std::vector<PointInt>& c, const std::vector<PointInt>& d) {
    drawOverlay(c, d, &TileManager::drawTreesLayotSpr, "TilePromez_1_One");
}

void TileManager::drawTiles() {
    removeLayerChildren();
    tileHolder = engine::Sprite::create();
    tileHolder->setAnchorPoint(engine::Vec2(0, 0));
    tileHolder->setPosition(static_cast<float>(Map::CELL_W), static_cast<float>(Map::CELL_H));
    addChild(tileHolder);

    TextureManager* textures = TextureManager::getInstance();
    if (const OneTexture* ground = textures->getOneTexture("map_1_mc")) {
        engine::Sprite* background = engine::Sprite::create();
        background->setTexture(textures->texture.get());
        background->setTextureRect(ground->rect, ground->rotated, ground->rect.size);
        background->setAnchorPoint(engine::Vec2(0, 0));
        // Subtracting CELL_W cancels the holder's horizontal offset, so the background stands at
        // posX in the layer.
        background->setPosition(static_cast<float>(ground->posX - Map::CELL_W),
                                static_cast<float>(9 * Map::CELL_H + ground->posY));
        background->setPictureName(ground->name);
        tileHolder->addChild(background);
    }

    int levels[kCells];
    computeLevels(levels);
    std::vector<PointInt> a, b, c, d;
    getSprTile(levels, a, b, c, d);
    drawTwoLayot(a, b);
    drawThreeLayot(c, d);

    setPosition(0, 0);
    // Must come before the arrows are added: baking empties the layer, and they would vanish with
    // the pieces.
    rasterize();

    for (const engine::RefPtr<Arrow>& arrow : arrows) {
        addChild(arrow.get());
    }
}

// With baking off, or when no target can be made, the pieces stay in the holder as separate nodes
// and are drawn from there.
void TileManager::rasterize() {
    if (!Global::_useRenderTexture || tileHolder == nullptr) {
        return;
    }
    const int width = kColumns * Map::CELL_W;
    const int height = kRows * Map::CELL_H;
    engine::RenderTexture* baked = engine::RenderTexture::create(width, height);
    if (baked == nullptr) {
        return;
    }
    baked->beginWithClear(engine::Color4F{0, 0, 0, 0});
    baked->visitNode(tileHolder);
    baked->end();
    // The pieces may go only once they are drawn into the texture, and the texture may join the
    // layer only after this call has emptied it.
    removeLayerChildren();
    baked->setPosition(static_cast<float>(width / 2), static_cast<float>(height / 2));
    addChild(baked);
}
