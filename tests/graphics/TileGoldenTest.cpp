#include "GraphicsFixture.h"

#include "base/Global.h"
#include "world/TileManager.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using graphicstest::GraphicsTest;

namespace {

// The pattern families of the ground, each in one level: rings around lakes and islands, thin
// closed bands, single cells, diagonal touches, and closed ground along the border.
struct Pattern {
    const char* name;
    std::vector<std::string> rows;  // top row first, '#' closed
};

const Pattern kPatterns[] = {
    {"islands",
     {"#############", "#############", "###...#######", "###...#######", "###...###.###", "#########..##",
      "#############", "##.##########", "#############", "#############"}},
    {"coast",
     {"......#######", "......#######", ".....########", ".....########", "....#########", "#####.....###",
      "#############", "..#######....", ".............", "............."}},
    {"rocks",
     {"#............", "....#........", "..........##.", "..##......##.", "..##.........", "......#......",
      ".......#.....", ".###....#..#.", ".#.#.......#.", ".###........#"}},
};

struct GoldenCase {
    int height;
    int cell;
};

class TileGoldenTest : public GraphicsTest, public ::testing::WithParamInterface<GoldenCase> {};

// Rows whose pixels differ by more than 3 in any channel; rows with no differences count 0.
long differingRows(SDL_Surface* a, SDL_Surface* b) {
    long rows = 0;
    for (int y = 0; y < a->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(a->pixels) + y * a->pitch;
        const auto* pb = static_cast<const Uint8*>(b->pixels) + y * b->pitch;
        for (int x = 0; x < a->w * 4; ++x) {
            if (std::abs(pa[x] - pb[x]) > 3) {
                ++rows;
                break;
            }
        }
    }
    return rows;
}

}  // namespace

TEST_P(TileGoldenTest, BakedGroundMatchesItsGoldenImageAndTheLooseSprites) {
    const GoldenCase param = GetParam();
    const int c = param.cell;
    const int w = 13 * c, h = 10 * c;
    useScreenClass(param.height, c, true);
    writeMainAtlas(graphicstest::tilePictures(c));
    TileManager* tiles = TileManager::getInstance();

    for (const Pattern& pattern : kPatterns) {
        SCOPED_TRACE(pattern.name);
        graphicstest::loadGround(pattern.rows);
        Global::_useRenderTexture = true;
        tiles->drawTiles();
        SDL_Surface* baked = graphicstest::renderNode(tiles, w, h);
        ASSERT_NE(baked, nullptr);
        Global::_useRenderTexture = false;
        tiles->drawTiles();
        SDL_Surface* loose = graphicstest::renderNode(tiles, w, h);
        ASSERT_NE(loose, nullptr);

        // Baking must not move, cut or blur anything inside the grid.
        EXPECT_EQ(differingRows(baked, loose), 0);

        const std::string golden = std::string(QUELVARO_FIXTURES) + "/graphics/tiles_" + pattern.name + "_" +
                                   std::to_string(c) + ".png";
        if (std::getenv("QUELVARO_UPDATE_GOLDEN") != nullptr) {
            IMG_SavePNG(baked, golden.c_str());
        }
        SDL_Surface* loaded = IMG_Load(golden.c_str());
        ASSERT_NE(loaded, nullptr) << "missing golden image " << golden
                                   << " (run with QUELVARO_UPDATE_GOLDEN=1)";
        SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(loaded);
        ASSERT_EQ(expected->w, w);
        ASSERT_EQ(expected->h, h);
        // Tolerance for driver rounding: at most 0.2 % of the rows may hold a pixel off by more than 3.
        EXPECT_LE(differingRows(baked, expected), h / 500);
        for (SDL_Surface* s : {baked, loose, expected}) {
            SDL_FreeSurface(s);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(CellSizes, TileGoldenTest,
                         ::testing::Values(GoldenCase{320, 32}, GoldenCase{640, 64}),
                         [](const auto& p) { return "cell" + std::to_string(p.param.cell); });
