#include "GraphicsFixture.h"

#include "base/Global.h"
#include "entities/Arrow.h"
#include "world/BaseCell.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include "engine/RenderTexture.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <string>
#include <vector>

using graphicstest::GraphicsTest;
using graphicstest::loadGround;

namespace {

constexpr int C = 32;

struct Piece {
    std::string name;
    int m, n;
    bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
    return os << p.name << "@(" << p.m << "," << p.n << ")";
}

const std::vector<std::string> kOpen(10, std::string(13, '.'));
const std::vector<std::string> kClosed(10, std::string(13, '#'));

// A grid from a list of closed cells (x, y with y from the bottom) in open ground.
std::vector<std::string> withClosed(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<std::string> rows = kOpen;
    for (auto [x, y] : cells) {
        rows[static_cast<std::size_t>(9 - y)][static_cast<std::size_t>(x)] = '#';
    }
    return rows;
}

class TileTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useScreenClass(320, C, false);
        writeMainAtlas(graphicstest::tilePictures(C));
    }
    // The pieces in the holder, in drawing order, by picture name and vertex.
    static std::vector<Piece> pieces() {
        std::vector<Piece> out;
        engine::Sprite* holder = TileManager::getInstance()->getTileHolder();
        EXPECT_NE(holder, nullptr);
        if (holder == nullptr) {
            return out;
        }
        for (engine::Node* child : holder->getChildren()) {
            const auto* shown = static_cast<engine::Sprite*>(
                child->getChildrenCount() == 1 ? child->getChildren()[0] : child);
            out.push_back({shown->getPictureName(), static_cast<int>(child->getPositionX()) / C,
                           static_cast<int>(child->getPositionY()) / C});
        }
        return out;
    }
    static std::vector<Piece> named(const std::vector<Piece>& all, const std::string& prefix) {
        std::vector<Piece> out;
        std::copy_if(all.begin(), all.end(), std::back_inserter(out),
                     [&](const Piece& p) { return p.name.rfind(prefix, 0) == 0; });
        return out;
    }
    static std::vector<Piece> secondLayer(const std::vector<Piece>& all) {
        std::vector<Piece> out;
        for (const Piece& p : all) {
            if (p.name == "TilePtomez_One" || p.name == "TilePromez_Right" || p.name == "TilePromezLeft" ||
                p.name == "TilePromezUp" || p.name == "Tile_Down") {
                out.push_back(p);
            }
        }
        return out;
    }
    static std::vector<Piece> draw(const std::vector<std::string>& rows) {
        loadGround(rows);
        TileManager::getInstance()->drawTiles();
        return pieces();
    }
};

}  // namespace

TEST_F(TileTest, GroundEntriesFillColumnsTopDownAndReachTheMapXMajor) {
    TileManager* tiles = TileManager::getInstance();
    tiles->clearTileLoad();
    for (int k = 0; k < 135; ++k) {
        // Entry 1 is column 0, second row from the top; entry 12 is column 1, third row.
        tiles->addTileLoad(k == 1 || k == 12 ? 0 : (k == 3 ? 7 : 1));
    }
    EXPECT_EQ(tiles->getLoadCount(), 135);
    EXPECT_EQ(tiles->getTile(0, 8), CELL_OPEN);
    EXPECT_EQ(tiles->getTile(1, 7), CELL_OPEN);
    EXPECT_EQ(tiles->getTile(0, 6), CELL_CLOSE);  // 7 counts as closed
    EXPECT_EQ(tiles->getTile(0, 9), CELL_CLOSE);
    EXPECT_EQ(tiles->getTile(13, 0), CELL_CLOSE);
    tiles->loadToMap();
    Map* map = Map::getInstance();
    EXPECT_TRUE(map->isGoToCell(0, 8, nullptr));
    EXPECT_TRUE(map->isGoToCell(1, 7, nullptr));
    EXPECT_FALSE(map->isGoToCell(1, 8, nullptr));
    EXPECT_NE(map->getCell(12, 9), nullptr);

    // A shorter level after an open one: the cells it does not send are closed, not left over.
    loadGround(kOpen);
    tiles->clearTileLoad();
    for (int k = 0; k < 20; ++k) {
        tiles->addTileLoad(0);
    }
    tiles->loadToMap();
    EXPECT_TRUE(map->isGoToCell(1, 0, nullptr));
    EXPECT_FALSE(map->isGoToCell(2, 0, nullptr));
    EXPECT_FALSE(map->isGoToCell(12, 9, nullptr));
}

TEST_F(TileTest, DepthRingsGrowFromTheOpenGroundWithClampedNeighbours) {
    std::vector<std::string> rows = kClosed;
    rows[4][6] = '.';  // cell (6, 5)
    loadGround(rows);
    int levels[TileManager::kCells];
    TileManager::getInstance()->computeLevels(levels);
    auto level = [&](int x, int y) { return levels[TileManager::getIndex(x, y)]; };
    EXPECT_EQ(level(6, 5), 0);
    EXPECT_EQ(level(5, 4), 1);
    EXPECT_EQ(level(7, 6), 1);
    EXPECT_EQ(level(8, 5), 2);
    EXPECT_EQ(level(4, 7), 2);
    EXPECT_EQ(level(9, 5), 3);
    EXPECT_EQ(level(0, 0), 3);
    EXPECT_EQ(TileManager::getIndex(-1, 10), 9 * 13);
    EXPECT_EQ(TileManager::getIndex(13, -1), 12);

    // An open corner cell: the clamped outside counts as the cell itself, never as open.
    rows = kClosed;
    rows[9][0] = '.';
    loadGround(rows);
    TileManager::getInstance()->computeLevels(levels);
    EXPECT_EQ(level(0, 0), 0);
    EXPECT_EQ(level(1, 1), 1);
    EXPECT_EQ(level(2, 0), 2);
    EXPECT_EQ(level(3, 3), 3);
}

TEST_F(TileTest, SingleClosedCellGetsFourCornerTilesAndNoOverlay) {
    const auto all = draw(withClosed({{5, 4}}));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0], (Piece{"map_1_mc", -1, -1}));
    const std::vector<Piece> expected = {{"TileNew_0_1_0_0", 4, 3},
                                         {"TileNew_0_0_1_0", 4, 4},
                                         {"TileNew_1_0_0_0", 5, 3},
                                         {"TileNew_0_0_0_1", 5, 4}};
    EXPECT_EQ(std::vector<Piece>(all.begin() + 1, all.end()), expected);
}

TEST_F(TileTest, AllOpenShowsOnlyTheGroundAndAllClosedOnlyDeepTiles) {
    auto all = draw(kOpen);
    EXPECT_EQ(all, (std::vector<Piece>{{"map_1_mc", -1, -1}}));

    all = draw(kClosed);
    ASSERT_EQ(all.size(), 1u + 14 * 11);
    EXPECT_EQ(named(all, "TileNew_3_3_3_3").size(), 14u * 11);
    EXPECT_EQ(all[1], (Piece{"TileNew_3_3_3_3", -1, -1}));
    EXPECT_EQ(all.back(), (Piece{"TileNew_3_3_3_3", 12, 9}));
}

TEST_F(TileTest, InnerRingJointsAreDrawnOnceFromTheLeftOrLowerVertex) {
    // A 2 x 2 block: its centre vertex is in list A alone.
    auto all = draw(withClosed({{3, 3}, {4, 3}, {3, 4}, {4, 4}}));
    EXPECT_EQ(secondLayer(all), (std::vector<Piece>{{"TilePtomez_One", 3, 3}}));
    EXPECT_TRUE(named(all, "Tile_Down").empty());

    // 3 x 2: two vertices of A side by side, one joint, drawn before the left one's single piece.
    all = draw(withClosed({{3, 3}, {4, 3}, {5, 3}, {3, 4}, {4, 4}, {5, 4}}));
    EXPECT_EQ(
        secondLayer(all),
        (std::vector<Piece>{{"TilePromez_Right", 3, 3}, {"TilePtomez_One", 3, 3}, {"TilePtomez_One", 4, 3}}));

    // 2 x 3: the joint goes up from the lower vertex.
    all = draw(withClosed({{3, 3}, {4, 3}, {3, 4}, {4, 4}, {3, 5}, {4, 5}}));
    EXPECT_EQ(
        secondLayer(all),
        (std::vector<Piece>{{"TilePromezUp", 3, 3}, {"TilePtomez_One", 3, 3}, {"TilePtomez_One", 3, 4}}));
    EXPECT_TRUE(named(all, "Tile_Down").empty());
}

TEST_F(TileTest, StraightEdgesFillListsBAndDWithoutSinglePieces) {
    // Open ground only in the left five columns: x = 5 is ring 1, x = 6 ring 2, x >= 7 ring 3.
    std::vector<std::string> rows = kClosed;
    for (auto& row : rows) {
        row.replace(0, 5, ".....");
    }
    const auto all = draw(rows);
    EXPECT_EQ(named(all, "TileNew_1_2_2_1").size(), 11u);
    EXPECT_EQ(named(all, "TileNew_2_3_3_2").size(), 11u);
    EXPECT_EQ(named(all, "TileNew_3_3_3_3").size(), 6u * 11);
    EXPECT_TRUE(secondLayer(all).empty());
    EXPECT_TRUE(named(all, "TilePromez_1_").empty());
}

TEST_F(TileTest, AJointTowardsListBComesFromTheVertexOfA) {
    // A closed band two rows high (all ring 1) that thickens to four rows from x = 6: the band's
    // vertices are in A, the first vertex of the thick part is in B.
    std::vector<std::string> rows = kOpen;
    rows[9 - 4] = rows[9 - 5] = std::string(13, '#');
    rows[9 - 6].replace(6, 7, "#######");
    rows[9 - 7].replace(6, 7, "#######");
    const auto all = draw(rows);
    std::vector<Piece> expected;
    for (int m = -1; m <= 5; ++m) {
        expected.push_back({"TilePromez_Right", m, 4});
        expected.push_back({"TilePtomez_One", m, 4});
    }
    EXPECT_EQ(secondLayer(all), expected);
    // Inside the thick part rows 5 and 6 are ring 2, so the vertices between them are in C.
    expected.clear();
    for (int m = 7; m <= 11; ++m) {
        expected.push_back({"TilePromez_1_Right", m, 5});
        expected.push_back({"TilePromez_1_One", m, 5});
    }
    expected.push_back({"TilePromez_1_One", 12, 5});
    EXPECT_EQ(named(all, "TilePromez_1_"), expected);
}

TEST_F(TileTest, OuterRingReadsTheNearestCells) {
    // A closed left column continues one cell outward: the vertices left of it see ring 1 on all
    // four sides and form a column of A.
    std::vector<std::string> rows = kOpen;
    for (auto& row : rows) {
        row[0] = '#';
    }
    const auto all = draw(rows);
    const auto outer = named(all, "TileNew_1_1_1_1");
    ASSERT_EQ(outer.size(), 11u);
    EXPECT_EQ(outer.front(), (Piece{"TileNew_1_1_1_1", -1, -1}));
    EXPECT_EQ(outer.back(), (Piece{"TileNew_1_1_1_1", -1, 9}));
    EXPECT_EQ(named(all, "TileNew_1_0_0_1").size(), 11u);
    EXPECT_EQ(named(all, "TilePtomez_One").size(), 11u);
    EXPECT_EQ(named(all, "TilePromezUp").size(), 10u);
    EXPECT_EQ(named(all, "TilePromezUp").front(), (Piece{"TilePromezUp", -1, -1}));
}

TEST_F(TileTest, MissingPicturesAreLeftOutAndTheRestStays) {
    writeMainAtlas(graphicstest::tilePictures(C, {"TileNew_0_0_0_1", "TilePtomez_One", "map_1_mc"}));
    auto all = draw(withClosed({{5, 4}, {8, 3}, {9, 3}, {8, 4}, {9, 4}}));
    EXPECT_TRUE(named(all, "map_1_mc").empty());
    EXPECT_TRUE(named(all, "TilePtomez_One").empty());
    EXPECT_TRUE(named(all, "TileNew_0_0_0_1").empty());
    EXPECT_EQ(named(all, "TileNew_0_0_1_0").size(), 2u);
    EXPECT_EQ(named(all, "TileNew_1_1_1_1").size(), 1u);
}

TEST_F(TileTest, BakingLeavesOnePictureAndArrowsOnTop) {
    Global::_useRenderTexture = true;
    TileManager* tiles = TileManager::getInstance();
    loadGround(withClosed({{5, 4}}));
    tiles->addArrow("ArrowCell", PointInt(2, 3), 1);
    tiles->addArrow("ArrowCellLeft", PointInt(4, 3), 2);
    tiles->drawTiles();
    ASSERT_EQ(tiles->getChildrenCount(), 3u);
    EXPECT_EQ(tiles->getTileHolder(), nullptr);
    auto* baked = dynamic_cast<engine::RenderTexture*>(tiles->getChildren()[0]);
    ASSERT_NE(baked, nullptr);
    EXPECT_EQ(baked->getPixelsWide(), 13 * C);
    EXPECT_EQ(baked->getPixelsHigh(), 10 * C);
    EXPECT_EQ(baked->getPosition(), engine::Vec2(13 * C / 2, 10 * C / 2));
    EXPECT_EQ(tiles->getChildren()[1], tiles->getArrows()[0].get());
    EXPECT_EQ(tiles->getChildren()[2], tiles->getArrows()[1].get());

    // Drawing again keeps the arrows; clearing removes everything.
    tiles->drawTiles();
    ASSERT_EQ(tiles->getChildrenCount(), 3u);
    EXPECT_EQ(tiles->getChildren()[1]->getPosition(), engine::Vec2(2 * C + C / 2, 3 * C + C / 2));
    tiles->clearTileLoad();
    EXPECT_EQ(tiles->getChildrenCount(), 0u);
    EXPECT_TRUE(tiles->getArrows().empty());
    EXPECT_EQ(tiles->getLoadCount(), 0);

    Global::_useRenderTexture = false;
    loadGround(kOpen);
    tiles->addArrow("ArrowCell", PointInt(0, 0), 3);
    tiles->drawTiles();
    ASSERT_EQ(tiles->getChildrenCount(), 2u);
    EXPECT_EQ(tiles->getChildren()[0], tiles->getTileHolder());
    EXPECT_EQ(tiles->getTileHolder()->getPosition(), engine::Vec2(C, C));
    tiles->deleteAll();
    EXPECT_EQ(tiles->getChildrenCount(), 0u);
    EXPECT_TRUE(tiles->getArrows().empty());
}
