/*
 * Gives each graphics test a private resource directory and synthetic art, so results do not
 * depend on shipped assets. Setup saves the global screen settings and search paths, redirects
 * file lookup and drops the singletons; teardown undoes this. A test picks a screen class first,
 * then writes an atlas, and only then touches the managers, because the atlas file names depend on
 * the chosen height and the managers read the files when they are next created. Pictures carry
 * paint functions that are run while the atlas is packed, and a rendered node can be read back as
 * pixels for comparison.
 */
#include "GraphicsFixture.h"

#include "base/Global.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include "engine/AffineTransform.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace graphicstest {

namespace fs = std::filesystem;

namespace {

struct AtlasFiles {
    const char* image;
    const char* atlas;
    const char* parameters;
};

// Has to agree with the choice TextureManager makes for the same height, otherwise the atlas is
// written where nobody reads it. Any height not listed, such as 500, takes the 800 files.
AtlasFiles filesFor(int height) {
    switch (height) {
        case 320:
            return {"GrAll/GrAll.png", "GrAll/GrAll.xml", "GrAll/parameths_320.xml"};
        case 480:
            return {"GrAll/GrAll_480.png", "GrAll/GrAll_480.xml", "GrAll/parameths_480.xml"};
        case 640:
            return {"GrAll/Gr_640.png", "GrAll/Gr_640.xml", "GrAll/parameths_640.xml"};
        case 720:
            return {"GrAll/Gr_720.png", "GrAll/Gr_720.xml", "GrAll/parameths_720.xml"};
        default:
            return {"GrAll/Gr_800.png", "GrAll/Gr_800.xml", "GrAll/parameths_800.xml"};
    }
}

// RGBA32 means the bytes lie in the order r, g, b, a whatever the machine's byte order, so they
// can be written singly. Rows are stepped by pitch, which may exceed width * 4. The coordinates
// must lie inside the surface.
void put(SDL_Surface* s, int x, int y, Rgba c) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

}  // namespace

void GraphicsTest::SetUp() {
    // The counter separates tests within one process and the process id separates test processes
    // running side by side, so no two share a directory.
    static std::atomic<int> counter{0};
    root = (fs::temp_directory_path() /
            ("quelvaro_graphics_" + std::to_string(getpid()) + "_" + std::to_string(counter++)))
               .string();
    // A process id can be reused, so files left by an earlier run that ended early are cleared
    // before the directory is made.
    fs::remove_all(root);
    fs::create_directories(root + "/GrAll");
    savedHeight_ = Global::_heightGame;
    savedWidth_ = Global::_widthGame;
    savedCell_ = Map::CELL_W;
    savedRenderTexture_ = Global::_useRenderTexture;
    auto& files = engine::FileUtils::getInstance();
    savedSearchPaths_ = files.getSearchPaths();
    files.setSearchPaths({root});
    // Comes after the search path is switched, so managers created from here on find their files
    // under root.
    resetGraphics();
}

// The singletons go first, so none built from this test's files survives into the next test. The
// search paths are restored before the directory they point to is deleted.
void GraphicsTest::TearDown() {
    resetGraphics();
    Map::getInstance()->clearCells();
    Global::_heightGame = savedHeight_;
    Global::_widthGame = savedWidth_;
    Map::CELL_W = Map::CELL_H = savedCell_;
    Global::_useRenderTexture = savedRenderTexture_;
    engine::FileUtils::getInstance().setSearchPaths(savedSearchPaths_);
    fs::remove_all(root);
}

void GraphicsTest::resetGraphics() {
    TileManager::destroyInstance();
    AminManager::destroyInstance();
    TextureManager::destroyInstance();
    engine::TextureCache::getInstance().removeAllTextures();
}

// Must run before writeMainAtlas and before the managers are first used. The width follows from
// the height at 3:2, so 320 gives 480.
void GraphicsTest::useScreenClass(int height, int cell, bool renderTexture) {
    Global::_heightGame = height;
    Global::_widthGame = height * 3 / 2;
    Map::CELL_W = Map::CELL_H = cell;
    Global::_useRenderTexture = renderTexture;
}

void GraphicsTest::write(const std::string& relative, const std::string& text) const {
    const fs::path path = fs::path(root) / relative;
    fs::create_directories(path.parent_path());
    // Binary mode keeps the text byte for byte, which matters for tests that write deliberately
    // malformed content.
    std::ofstream(path, std::ios::binary) << text;
}

// Works in two passes: the first assigns every picture a place, the second paints it and writes
// its entries. The image height is known only after the first pass. The placed entries point into
// the pictures argument, which must therefore stay unchanged until the end.
void GraphicsTest::writeMainAtlas(const std::vector<Picture>& pictures) const {
    // Shelf packing, one pixel apart, into a 2048-wide image.
    const int maxWidth = 2048;
    struct Placed {
        const Picture* picture;
        int x, y, w, h;
    };
    std::vector<Placed> placed;
    int x = 0, y = 0, shelf = 0;
    for (const Picture& p : pictures) {
        // Packing uses the stored size, which for a rotated picture is the displayed size with its
        // sides swapped.
        const int w = p.rotated ? p.h : p.w;
        const int h = p.rotated ? p.w : p.h;
        // Starts a new shelf below the tallest picture of the current one. With c = 32 the rotated
        // ground takes 320 x 416, so the next picture starts at x = 321 and the following shelf at
        // y = 417.
        if (x + w > maxWidth) {
            x = 0;
            y += shelf + 1;
            shelf = 0;
        }
        placed.push_back({&p, x, y, w, h});
        x += w + 1;
        shelf = std::max(shelf, h);
    }
    // An empty list still yields an image one row high, since a surface of height 0 could not be
    // saved as a picture.
    const int height = std::max(1, y + shelf);
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, maxWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    // Clears to fully transparent, so the one-pixel gaps hold no colour that could bleed into a
    // neighbouring picture.
    SDL_FillRect(image, nullptr, 0);
    std::ostringstream atlas, params;
    atlas << "<TextureAtlas imagePath=\"atlas.png\">\n";
    params << "<Parametrs>\n";
    for (const Placed& e : placed) {
        const Picture& p = *e.picture;
        for (int py = 0; py < p.h; ++py) {
            for (int px = 0; px < p.w; ++px) {
                const Rgba c = p.paint ? p.paint(px, py) : Rgba{255, 255, 255, 255};
                // Rotated entries are stored a quarter turn clockwise.
                if (p.rotated) {
                    // Displayed rows become stored columns, counted from the right. For a 4 x 2
                    // picture the displayed corner (0, 0) lands at (1, 0) and (3, 1) lands at (0,
                    // 3), inside a stored area of 2 x 4.
                    put(image, e.x + (p.h - 1 - py), e.y + px, c);
                } else {
                    put(image, e.x + px, e.y + py, c);
                }
            }
        }
        // Writes the stored w and h, which the reader swaps back when r is set. The zero oW and oH
        // mean there is no trimming, so w and h count as they are.
        atlas << "  <sprite n=\"" << p.name << "\" x=\"" << e.x << "\" y=\"" << e.y << "\" w=\"" << e.w
              << "\" h=\"" << e.h << "\" oX=\"0\" oY=\"0\" oW=\"0\" oH=\"0\"" << (p.rotated ? " r=\"1\"" : "")
              << "/>\n";
        params << "  <Parametr n=\"" << p.name << "\"><info x=\"" << p.offsetX << "\" y=\"" << p.offsetY
               << "\"/></Parametr>\n";
    }
    atlas << "</TextureAtlas>\n";
    params << "</Parametrs>\n";
    const AtlasFiles files = filesFor(Global::_heightGame);
    IMG_SavePNG(image, (fs::path(root) / files.image).string().c_str());
    SDL_FreeSurface(image);
    write(files.atlas, atlas.str());
    write(files.parameters, params.str());
}

namespace {

// The distance is at most c, reached at a tile's outer corner, so shade stays within 0 to 40 and
// no channel drops below zero: 110 - 40 = 70. Levels outside 1 to 3 come out fully transparent.
Rgba levelColour(int level, int distance, int c) {
    // Darker away from the vertex, so a piece shifted off its vertex breaks the shading.
    const int shade = 40 * distance / c;
    switch (level) {
        case 1:
            return {static_cast<unsigned char>(110 - shade), static_cast<unsigned char>(190 - shade), 215,
                    255};
        case 2:
            return {static_cast<unsigned char>(50), static_cast<unsigned char>(120 - shade), 185, 255};
        case 3:
            return {static_cast<unsigned char>(20), static_cast<unsigned char>(50),
                    static_cast<unsigned char>(120 - shade), 255};
        default:
            return {};
    }
}

Picture vertexTile(int c, int tl, int tr, int br, int bl) {
    Picture p;
    // The name comes from the tile layer's own function, so the generated pictures carry the names
    // it looks up; the corner order must stay tl, tr, br, bl.
    p.name = TileManager::getStrInt(tl, tr, br, bl);
    p.w = p.h = c;
    p.offsetX = p.offsetY = -c / 2;
    // Every fifth picture is stored turned, so the ground mixes both kinds of entries.
    p.rotated = (tl + tr * 4 + br * 16 + bl * 64) % 5 == 0;
    // Captures by value because the function runs later, during packing, when these parameters no
    // longer exist.
    p.paint = [c, tl, tr, br, bl](int x, int y) {
        const int half = c / 2;
        const bool left = x < half;
        const bool top = y < half;
        // Each quadrant takes the level of its own corner, so a tile with mixed levels shows up to
        // four differently coloured quarters.
        const int level = top ? (left ? tl : tr) : (left ? bl : br);
        const int distance = std::abs(x - half) + std::abs(y - half);
        return levelColour(level, distance, c);
    };
    return p;
}

Picture bar(const std::string& name, int w, int h, int ox, int oy, Rgba colour, bool rotated) {
    Picture p;
    p.name = name;
    p.w = w;
    p.h = h;
    p.offsetX = ox;
    p.offsetY = oy;
    p.rotated = rotated;
    p.paint = [w, h, colour](int x, int y) {
        // A darker rim on the long sides makes the direction of a joint readable.
        const bool rim = (w >= h) ? (y == 0 || y == h - 1) : (x == 0 || x == w - 1);
        return rim ? Rgba{static_cast<unsigned char>(colour.r / 2), static_cast<unsigned char>(colour.g / 2),
                          static_cast<unsigned char>(colour.b / 2), 255}
                   : colour;
    };
    return p;
}

}  // namespace

// Builds 1 ground, 256 vertex tiles and 12 bars. The mix of rotated and upright entries is
// deliberate coverage: both storage forms have to draw alike.
std::vector<Picture> tilePictures(int c, const std::set<std::string>& omit) {
    std::vector<Picture> all;
    Picture ground;
    ground.name = "map_1_mc";
    ground.w = 13 * c;
    ground.h = 10 * c;
    ground.offsetX = 0;
    ground.offsetY = -10 * c;
    ground.rotated = true;
    ground.paint = [c](int x, int y) {
        const bool dark = ((x / c) + (y / c)) % 2 == 0;
        // A dot near each cell's top-left corner shows which way up the ground is.
        const bool dot = x % c < c / 8 && y % c < c / 8;
        if (dot) {
            return Rgba{150, 90, 40, 255};
        }
        return dark ? Rgba{225, 195, 135, 255} : Rgba{240, 215, 160, 255};
    };
    all.push_back(ground);
    // Four levels on each of four corners give 4 * 4 * 4 * 4 = 256 combinations, so whatever
    // corners a ground produces within levels 0 to 3 has a picture.
    for (int tl = 0; tl < 4; ++tl) {
        for (int tr = 0; tr < 4; ++tr) {
            for (int br = 0; br < 4; ++br) {
                for (int bl = 0; bl < 4; ++bl) {
                    all.push_back(vertexTile(c, tl, tr, br, bl));
                }
            }
        }
    }
    // Joint bars are a quarter cell thick and half a cell long. For c = 32 the right-hand bar is
    // 16 x 8 at offset (0, -4), which centres it across its axis.
    const int q = c / 4;
    const Rgba second{200, 240, 250, 255};
    const Rgba third{90, 60, 150, 255};
    all.push_back(bar("TilePtomez_One", c / 2, c / 2, -c / 4, -c / 4, Rgba{255, 255, 255, 255}, false));
    all.push_back(bar("TilePromez_Right", c / 2, q, 0, -q / 2, second, true));
    all.push_back(bar("TilePromezLeft", c / 2, q, -c / 2, -q / 2, second, false));
    all.push_back(bar("TilePromezUp", q, c / 2, -q / 2, 0, second, true));
    all.push_back(bar("Tile_Down", q, c / 2, -q / 2, -c / 2, second, false));
    all.push_back(bar("TilePromez_1_One", c / 2, c / 2, -c / 4, -c / 4, Rgba{250, 200, 60, 255}, true));
    all.push_back(bar("TilePromez_1_Right", c / 2, q, 0, -q / 2, third, false));
    all.push_back(bar("TilePromez_1_Left", c / 2, q, -c / 2, -q / 2, third, true));
    all.push_back(bar("TilePromez_1_Up", q, c / 2, -q / 2, 0, third, false));
    all.push_back(bar("TilePromez_1_Down", q, c / 2, -q / 2, -c / 2, third, true));
    all.push_back(bar("ArrowCell", c / 2, c / 2, -c / 4, -c / 4, Rgba{220, 40, 40, 255}, false));
    all.push_back(bar("ArrowCellLeft", c / 2, c / 2, -c / 4, -c / 4, Rgba{40, 160, 40, 255}, true));
    // Filtering at the end lets omit name any picture, the ground included; names that match
    // nothing are ignored.
    std::erase_if(all, [&omit](const Picture& p) { return omit.count(p.name) != 0; });
    return all;
}

// Values go out column by column, top cell first within a column, so the value for string 4,
// character 6 is number 6 * 10 + 4 = 64 counting from 0. Swapping the loops would transpose the
// level. Fewer than ten strings, or a string shorter than thirteen characters, throws from at().
void loadGround(const std::vector<std::string>& rowsFromTop) {
    TileManager* tiles = TileManager::getInstance();
    tiles->clearTileLoad();
    for (int x = 0; x < 13; ++x) {
        for (int row = 0; row < 10; ++row) {
            const std::string& line = rowsFromTop.at(static_cast<std::size_t>(row));
            tiles->addTileLoad(line.at(static_cast<std::size_t>(x)) == '#' ? 1 : 0);
        }
    }
}

SDL_Surface* renderNode(engine::Node* root, int w, int h) {
    engine::GLView* view = engine::GLView::getInstance();
    view->beginFrame();
    root->visit(view->getRenderer(), engine::AffineTransform::identity(), 255);
    // Submits the queued drawing, so the screenshot taken next contains the whole tree.
    view->getRenderer().flush();
    const std::string shot =
        (fs::temp_directory_path() / ("quelvaro_graphics_shot_" + std::to_string(getpid()) + ".png"))
            .string();
    if (!view->saveScreenshot(shot)) {
        return nullptr;
    }
    SDL_Surface* loaded = IMG_Load(shot.c_str());
    // Deleted before the null check, so the temporary file goes away even when loading failed.
    fs::remove(shot);
    if (loaded == nullptr) {
        return nullptr;
    }
    SDL_Surface* full = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    SDL_Surface* part = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    // Image rows run downwards, so the lower-left area begins at row full->h - h. The window must
    // be at least w x h for the copy to fill the result.
    SDL_Rect from{0, full->h - h, w, h};
    // Without this the copy would blend by alpha into the empty target and alter translucent
    // pixels instead of carrying them over.
    SDL_SetSurfaceBlendMode(full, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(full, &from, part, nullptr);
    SDL_FreeSurface(full);
    return part;
}

}  // namespace graphicstest
