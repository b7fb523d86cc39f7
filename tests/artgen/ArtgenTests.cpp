/*
 * Checks the generated art from two sides. The asset tests read the atlases, placements, previews
 * and icons already drawn below QUELVARO_ASSETS, so those have to exist before they run; the other
 * tests call the generator's own code and look at the files, pixels or options it gives. readAtlas
 * and readOffsets turn XML into maps keyed by picture name, which are then held against
 * expectPacked, requiredPictures and requiredFrames. Tests that need files write them to a
 * ScratchDir, and pixel tests draw into a PictureBook and look pictures up there by name.
 */
#include <cairo.h>
#include <gtest/gtest.h>
#include <pugixml.hpp>

#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "ArtOptions.h"
#include "Atlas.h"
#include "Canvas.h"
#include "Font.h"
#include "GamePng.h"
#include "GroundArt.h"
#include "GroupMark.h"
#include "LevelFile.h"
#include "Picture.h"
#include "PictureBook.h"
#include "ScreenClass.h"
#include "engine/BandedPng.h"

namespace fs = std::filesystem;
using artgen::Atlas;
using artgen::ScreenClass;

namespace {

// The rectangle as it is stored in the image. For a turned sprite the sides change places on
// screen: one stored 20 wide and 50 high is shown 50 wide and 20 high.
struct Sprite {
    int x, y, w, h;
    bool rotated;
};

// The two sides come from the PNG itself, not from the XML, so rectangles are measured against the
// image that is really there.
struct AtlasFile {
    int width = 0;
    int height = 0;
    std::map<std::string, Sprite> sprites;
};

// Problems are recorded without stopping, so an XML that cannot be loaded gives an atlas with no
// sprites and the caller's own checks then report what is missing.
AtlasFile readAtlas(const fs::path& xml, const fs::path& png) {
    AtlasFile atlas;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
    int channels = 0;
    // Reads the size from the file's header without decoding the pixels.
    EXPECT_EQ(stbi_info(png.c_str(), &atlas.width, &atlas.height, &channels), 1) << png;
    for (pugi::xml_node s = doc.child("TextureAtlas").child("sprite"); s; s = s.next_sibling("sprite")) {
        Sprite sprite{s.attribute("x").as_int(), s.attribute("y").as_int(), s.attribute("w").as_int(),
                      s.attribute("h").as_int(), !std::string(s.attribute("r").value()).empty()};
        // emplace leaves an existing entry alone, so of two sprites with one name the first is
        // kept and the second is reported.
        EXPECT_TRUE(atlas.sprites.emplace(s.attribute("n").value(), sprite).second)
            << "repeated name " << s.attribute("n").value();
        // The four values are joined with OR, which gives 0 only when each of them is 0. An
        // attribute that is not there reads as 0 as well.
        EXPECT_EQ(s.attribute("oX").as_int() | s.attribute("oY").as_int() | s.attribute("oW").as_int() |
                      s.attribute("oH").as_int(),
                  0);
    }
    return atlas;
}

// Every rectangle inside the image, and no two overlapping (the padding included); both sides a
// power of two. A class's page pads by one pixel, a preview page by two.
void expectPacked(const AtlasFile& atlas, const std::string& what, int pad) {
    std::vector<std::pair<std::string, Sprite>> all(atlas.sprites.begin(), atlas.sprites.end());
    long pictureArea = 0;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Sprite& a = all[i].second;
        // Counts each picture with its padding: at a padding of 1, a picture of 10 x 20 takes 12 x
        // 22, or 264 pixels.
        pictureArea += static_cast<long>(a.w + 2 * pad) * (a.h + 2 * pad);
        EXPECT_TRUE(a.x >= pad && a.y >= pad && a.x + a.w + pad <= atlas.width &&
                    a.y + a.h + pad <= atlas.height)
            << what << ": " << all[i].first << " lies outside the image";
        for (std::size_t j = i + 1; j < all.size(); ++j) {
            const Sprite& b = all[j].second;
            // Each picture brings its own padding, so the gap must be twice as wide. With a
            // padding of 1, a picture at x = 1 that is 10 wide is padded at 11, its neighbour is
            // padded at 12, and the neighbour itself may start at 13. Being apart in one direction
            // is enough.
            bool apart = a.x + a.w + 2 * pad <= b.x || b.x + b.w + 2 * pad <= a.x ||
                         a.y + a.h + 2 * pad <= b.y || b.y + b.h + 2 * pad <= a.y;
            EXPECT_TRUE(apart) << what << ": " << all[i].first << " and " << all[j].first << " overlap";
        }
    }
    // Taking one away and joining with AND clears the lowest set bit, which leaves 0 for a power
    // of two: 512 & 511 is 0, but 768 & 767 is 512.
    EXPECT_EQ(atlas.width & (atlas.width - 1), 0) << what;
    EXPECT_EQ(atlas.height & (atlas.height - 1), 0) << what;
    if (pad == Atlas::nearestPadding) {
        // The game holds the whole page: never the square a side rounded up twice would give.
        EXPECT_LT(static_cast<long>(atlas.width) * atlas.height, 2 * pictureArea) << what;
    }
}

// One offset for each frame, in the order of the file, so the index is the frame number. A still
// picture uses frame 0.
struct Placement {
    std::vector<std::pair<int, int>> frames;
};

// A name listed twice does not start afresh: the second element's offsets are added behind the
// first's, because both reach the same map entry.
std::map<std::string, Placement> readOffsets(const fs::path& xml) {
    std::map<std::string, Placement> out;
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(xml.c_str())) << xml;
    for (pugi::xml_node p = doc.child("Parametrs").child("Parametr"); p; p = p.next_sibling("Parametr")) {
        Placement& placement = out[p.attribute("n").value()];
        for (pugi::xml_node i = p.child("info"); i; i = i.next_sibling("info")) {
            placement.frames.emplace_back(i.attribute("x").as_int(), i.attribute("y").as_int());
        }
    }
    return out;
}

// Names each class's atlas must hold: a fixed list, followed by the ground tiles, whose names are
// worked out from their corner patterns. Animations are kept apart in requiredFrames, as their
// pictures have one entry for each frame.
std::vector<std::string> requiredPictures() {
    std::vector<std::string> names = {"Key_1",
                                      "Saber_1",
                                      "Chest_5",
                                      "goal_1",
                                      "Interjectional",
                                      "Arrow_1",
                                      "Arrow_2",
                                      "Arrow_3",
                                      "Arrow_4",
                                      "ArrowCell",
                                      "ArrowCellLeft",
                                      "Item_gold_yes",
                                      "Item_gold_no",
                                      "Item_column_yes",
                                      "Item_column_no",
                                      "ItemDelete",
                                      "Help_Goal",
                                      "Help_goal_cell",
                                      "Help_NumGold",
                                      "map_1_mc",
                                      "TilePtomez_One",
                                      "TilePromez_Right",
                                      "TilePromezLeft",
                                      "TilePromezUp",
                                      "Tile_Down",
                                      "TilePromez_1_One",
                                      "TilePromez_1_Right",
                                      "TilePromez_1_Left",
                                      "TilePromez_1_Up",
                                      "TilePromez_1_Down",
                                      "Gui_all",
                                      "button_gold",
                                      "button_gold_Active",
                                      "button_gold_No",
                                      "button_column",
                                      "button_column_Active",
                                      "button_column_No",
                                      "button_go",
                                      "SpeedButton",
                                      "SpeedButton_2",
                                      "button_sound",
                                      "button_sound_no",
                                      "ButtonExit",
                                      "TitleMenu",
                                      "button_play",
                                      "button_trea",
                                      "buttoMenu_1",
                                      "SkyMenu",
                                      "Sky_1",
                                      "Sky_2",
                                      "Sky_3",
                                      "Water_Menu_1",
                                      "Water_Menu_2",
                                      "Water_Menu_3",
                                      "Water_Menu_4",
                                      "Water_Menu_5",
                                      "ShipPirate_2",
                                      "BaseMenuElements",
                                      "MenuPalm",
                                      "TreasureFrame",
                                      "TreasureBoard",
                                      "DialogRate",
                                      "Rate_No",
                                      "Rate_Yes"};
    // Vertex tiles: the four corners of a vertex come from {0,1}, {1,2} or {2,3}; all-open draws nothing.
    for (int i = 0; i < 256; ++i) {
        // Each corner takes two bits of i, the first corner the highest: 5 is 00 00 01 01 and
        // gives {0, 0, 1, 1}, which is kept, while 27 gives {0, 1, 2, 3} and is dropped for
        // spanning too many levels.
        std::array<int, 4> k = {i >> 6 & 3, i >> 4 & 3, i >> 2 & 3, i & 3};
        int lo = *std::min_element(k.begin(), k.end()), hi = *std::max_element(k.begin(), k.end());
        // Each of the three level pairs allows 16 patterns. All-1 and all-2 are shared by two
        // pairs and all-0 is left out, so 45 names are added.
        if (hi - lo <= 1 && hi > 0) {
            names.push_back(artgen::GroundArt::tileName(k));
        }
    }
    return names;
}

// Smallest number of frames for each animation; an atlas with more still passes. The map is
// static, so the returned reference stays valid for the whole run.
const std::map<std::string, int>& requiredFrames() {
    static const std::map<std::string, int> frames = {
        {"Player_3_mc", 129},    {"Enemy_pirate_1_mc", 64}, {"column_9", 6},       {"Door_5", 6},
        {"Hole_6", 10},          {"Enemy_Skeleton_5", 15},  {"Star_1", 3},         {"Trea_cup_1", 2},
        {"Treasure_Shest_1", 2}, {"trea_diamond_1", 2},     {"trea_egg_1", 2},     {"trea_harp_1", 2},
        {"trea_lamp_1", 2},      {"trea_staf", 2},          {"Trea_crown_1", 2},   {"column_6", 36},
        {"Door_button_1", 24},   {"Totem_3", 24},           {"ButtonTottem_5", 42}};
    return frames;
}

// Reads in binary and appends by length, so zero bytes are kept. A file that cannot be opened
// gives an empty string, the same as an empty file.
std::string readBytes(const fs::path& path) {
    std::string bytes;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
        char buffer[65536];
        std::size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
            bytes.append(buffer, n);
        }
        std::fclose(f);
    }
    return bytes;
}

// Keys are paths relative to the root, so trees written below two different folders can be
// compared entry by entry. Folders themselves are not recorded, which means an empty one goes
// unnoticed.
std::map<std::string, std::string> readTree(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (e.is_regular_file()) {
            files[fs::relative(e.path(), root).string()] = readBytes(e.path());
        }
    }
    return files;
}

// Starts from an empty folder even if an interrupted run left files behind, and removes it at the
// end. The name is the whole difference between two of them, so two that live at once need
// different names or the second would empty the first.
class ScratchDir {
  public:
    explicit ScratchDir(const std::string& name)
        : path_(fs::path(QUELVARO_BINARY_DIR) / "artgen" / "test" / name) {
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~ScratchDir() {
        // With an error code remove_all reports a failed removal instead of throwing it; an
        // exception leaving a destructor would end the test program.
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Goes through the same option parser as a command line, so the arguments are written as a user
// would type them. Any outcome but Run is a failure with the parser's text. Whatever the run
// writes to err also fails the test, even when run itself returns true; the log is dropped.
bool generate(const std::vector<std::string>& args) {
    artgen::ArtOptions options;
    const CommandLine::Outcome parsed = artgen::ArtOptions::parse(args, options);
    if (parsed.kind != CommandLine::Outcome::Run) {
        ADD_FAILURE() << parsed.text;
        return false;
    }
    std::ostringstream log, err;
    bool ok = artgen::ArtGenerator(options).run(log, err);
    EXPECT_EQ(err.str(), "");
    return ok;
}

// Frees what cairo keeps for the life of the process, so a leak checker does not report it. cairo
// must no longer be in use at that point, which is why this waits for the teardown after the last
// test.
class CairoCleanup : public ::testing::Environment {
  public:
    void TearDown() override { cairo_debug_reset_static_data(); }
};
// The variable exists for its initialiser, which registers the environment before the tests are
// started. googletest takes ownership of the object, so it is not deleted here.
const auto* const cleanup = ::testing::AddGlobalTestEnvironment(new CairoCleanup);

}  // namespace

// Every class the build has drawn: all names, frame counts, packing and placements.
TEST(ArtgenAssets, EveryClassHasEveryPictureWellPackedAndPlaced) {
    const fs::path assets(QUELVARO_ASSETS);
    // Whether a class's tall pictures are stored turned is the packer's choice; some class's are,
    // so the turned path is what the game reads too.
    bool anyRotated = false;
    for (const ScreenClass& screen : ScreenClass::all()) {
        SCOPED_TRACE("class " + std::to_string(screen.height));
        // Both file names come from the class itself, so a class added to ScreenClass::all() is
        // checked without a change here.
        AtlasFile atlas = readAtlas(assets / screen.atlasDescription, assets / screen.atlasImage);
        EXPECT_LE(atlas.width, screen.maxAtlasSide);
        EXPECT_LE(atlas.height, screen.maxAtlasSide);
        expectPacked(atlas, screen.atlasImage, Atlas::nearestPadding);
        auto offsets = readOffsets(assets / screen.offsets);
        for (const std::string& name : requiredPictures()) {
            EXPECT_TRUE(atlas.sprites.count(name)) << "missing picture " << name;
        }
        for (const auto& [name, count] : requiredFrames()) {
            for (int i = 0; i < count; ++i) {
                // A frame's entry repeats the animation's name: the first one of Door_5 is
                // "Door_5/Door_5_graph_0".
                EXPECT_TRUE(atlas.sprites.count(name + "/" + name + "_graph_" + std::to_string(i)))
                    << name << " lacks frame " << i;
            }
            // Has to stop the test: the next line indexes the map, which would quietly create an
            // empty placement for a missing name.
            ASSERT_TRUE(offsets.count(name)) << name << " has no placement";
            EXPECT_GE(static_cast<int>(offsets[name].frames.size()), count) << name;
        }
        for (const auto& entry : atlas.sprites) {
            anyRotated = anyRotated || entry.second.rotated;
        }

        // Displayed sizes (a turned entry shows h wide) and where the game puts them.
        auto shown = [&](const std::string& name) {
            // at() throws for a name that is not in the atlas, so a picture found missing above
            // also ends the test here.
            const Sprite& s = atlas.sprites.at(name);
            return s.rotated ? std::pair{s.h, s.w} : std::pair{s.w, s.h};
        };
        // A picture without a placement counts as drawn at its origin. The pictures anchored at
        // (0, 0) further down may therefore be absent from the offsets file.
        auto offset = [&](const std::string& name) {
            return offsets.count(name) ? offsets[name].frames.at(0) : std::pair{0, 0};
        };
        const int c = screen.cell;
        // The design is 320 units high, so the class of height 320 gets 4 pixels and the one of
        // 800 gets 10. The panel below, 16 by 80 of these, is then 64 x 320 or 160 x 800, the full
        // height of the screen.
        const int k4 = screen.height / 80;  // 4 design units
        EXPECT_EQ(shown("map_1_mc"), std::pair(13 * c, 10 * c));
        // The offset is where the top-left corner goes, so minus the full height puts the map's
        // lower edge exactly on the origin.
        EXPECT_EQ(offset("map_1_mc"), std::pair(0, -10 * c));
        EXPECT_EQ(shown("Gui_all"), std::pair(16 * k4, 80 * k4));
        EXPECT_EQ(offset("Gui_all"), std::pair(0, -screen.height));
        EXPECT_EQ(shown("TileNew_1_1_0_0"), std::pair(c, c));
        for (const char* centred : {"TileNew_1_1_0_0", "TileNew_3_3_3_3", "Key_1", "Chest_5", "Arrow_2",
                                    "ArrowCell", "Help_goal_cell", "Item_gold_yes"}) {
            auto [w, h] = shown(centred);
            // Halves are rounded down before the sign is applied: a picture 25 wide is placed at
            // -12.
            EXPECT_EQ(offset(centred), std::pair(-(w / 2), -(h / 2))) << centred;
        }
        for (const char* anchored : {"button_go", "TitleMenu", "SkyMenu", "MenuPalm", "Help_NumGold"}) {
            EXPECT_EQ(offset(anchored), std::pair(0, 0)) << anchored;
        }
        // Whatever stands or lies on the map stays inside its cell, every frame of it, so that nothing
        // reaches over a neighbour or past the edge of the map.
        for (const char* animation :
             {"Player_3_mc", "Enemy_pirate_1_mc", "column_9", "column_6", "Door_5", "Totem_3",
              "Enemy_Skeleton_5", "Hole_6", "Door_button_1", "ButtonTottem_5"}) {
            const int frames = requiredFrames().at(animation);
            for (int i = 0; i < frames; ++i) {
                auto [w, h] = shown(std::string(animation) + "/" + animation + "_graph_" + std::to_string(i));
                auto [x, y] = offsets[animation].frames.at(static_cast<std::size_t>(i));
                // The origin is the middle of the cell, so a frame must lie between minus and plus
                // half a cell. With a cell of 40, one that is 30 wide at x = -15 ends at 15 and
                // fits; at x = -9 it would end at 21 and reach over the next cell.
                EXPECT_TRUE(x >= -c / 2 && y >= -c / 2 && x + w <= c / 2 && y + h <= c / 2)
                    << animation << " frame " << i << " at " << x << ", " << y << " size " << w << " x " << h;
            }
        }
        for (const char* still : {"Key_1", "Saber_1", "Chest_5", "goal_1", "ArrowCell", "ArrowCellLeft"}) {
            auto [w, h] = shown(still);
            auto [x, y] = offset(still);
            EXPECT_TRUE(x >= -c / 2 && y >= -c / 2 && x + w <= c / 2 && y + h <= c / 2) << still;
        }

        int w = 0, h = 0, n = 0;
        fs::path loading = assets / "LoadScene" / ("LoadScene_" + std::to_string(screen.height) + ".png");
        ASSERT_EQ(stbi_info(loading.c_str(), &w, &h, &n), 1);
        EXPECT_EQ(std::pair(w, h), std::pair(screen.width, screen.height));
    }
    EXPECT_TRUE(anyRotated);
}

TEST(ArtgenAssets, LevelPreviewsAllExistWithOneSize) {
    const fs::path assets(QUELVARO_ASSETS);
    std::map<std::string, Sprite> previews;
    for (const char* page : {"GrLevels", "GrLevels_1", "GrLevels_2"}) {
        fs::path base = assets / "GrAll" / page;
        AtlasFile atlas = readAtlas(base.string() + ".xml", base.string() + ".png");
        // Smooth padding differs from the nearest one, so expectPacked leaves out its limit on
        // unused space for these pages.
        expectPacked(atlas, page, Atlas::smoothPadding);
        previews.insert(atlas.sprites.begin(), atlas.sprites.end());
    }
    ASSERT_TRUE(previews.count("Level_No"));
    const Sprite& closed = previews.at("Level_No");
    // Compares sizes as shown, since one preview may be stored turned and the next upright.
    auto size = [](const Sprite& s) { return s.rotated ? std::pair{s.h, s.w} : std::pair{s.w, s.h}; };
    for (int i = 1; i <= 61; ++i) {
        std::string name = "Level_" + std::to_string(i);
        ASSERT_TRUE(previews.count(name)) << name;
        EXPECT_EQ(size(previews.at(name)), size(closed)) << name;
        // Closed pictures are optional here: they are drawn for levels found in the level file,
        // while a level without one there has its numbered card alone.
        if (previews.count("LevelClosed_" + std::to_string(i))) {
            EXPECT_EQ(size(previews.at("LevelClosed_" + std::to_string(i))), size(closed)) << name;
        }
    }
    // Made for the largest class: 16-pixel cells, so three previews across fill well over a third
    // of a 1200-pixel screen at scale 1.
    EXPECT_EQ(size(closed), std::pair(208, 160));
    for (int id = 0; id < 8; ++id) {
        EXPECT_TRUE(previews.count("LevelTreasure_" + std::to_string(id))) << id;
    }
    EXPECT_TRUE(previews.count("LevelMapSea"));
}

// The icon themes' sizes, each a square tile: clear round its rounded corners, solid in the middle.
TEST(ArtgenAssets, TheIconComesInEveryThemeSize) {
    const fs::path assets(QUELVARO_ASSETS);
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const fs::path file = assets / "icons" / ("quelvaro_" + std::to_string(size) + ".png");
        int w = 0, h = 0, n = 0;
        // Asks for four channels whatever the file holds, so that every pixel is four bytes with
        // alpha last, as the lookup below expects.
        unsigned char* image = stbi_load(file.c_str(), &w, &h, &n, 4);
        ASSERT_NE(image, nullptr) << file;
        EXPECT_EQ(std::pair(w, h), std::pair(size, size)) << file;
        auto alpha = [&](int x, int y) { return image[4 * (y * w + x) + 3]; };
        EXPECT_EQ(alpha(0, 0), 0) << file;
        EXPECT_EQ(alpha(size - 1, size - 1), 0) << file;
        EXPECT_EQ(alpha(size / 2, size / 2), 255) << file;
        // Near the middle of the top edge, at (8, 2) for the 16-pixel icon: the tile is solid
        // there, so only the corners are cut away.
        EXPECT_EQ(alpha(size / 2, size / 8), 255) << file;
        stbi_image_free(image);
    }
}

// Same input, same bytes; and a turned entry read back from the image is the upright drawing.
TEST(ArtgenGenerator, TwoRunsGiveIdenticalBytesAndTurnedEntriesReadBack) {
    ScratchDir first("first"), second("second");
    ASSERT_TRUE(generate({"--out", first.path().string(), "--class", "320"}));
    ASSERT_TRUE(generate({"--out", second.path().string(), "--class", "320"}));
    auto a = readTree(first.path()), b = readTree(second.path());
    // With equal counts, finding each name of the first tree in the second is enough to show that
    // both hold the same files.
    ASSERT_EQ(a.size(), b.size());
    EXPECT_TRUE(a.count("GrAll/GrAll.png") && a.count("GrAll/GrAll.xml") &&
                a.count("GrAll/parameths_320.xml"));
    // Asking for class 320 alone must not draw the atlas of another class.
    EXPECT_FALSE(a.count("GrAll/Gr_800.png"));
    for (const auto& [name, bytes] : a) {
        ASSERT_TRUE(b.count(name)) << name;
        EXPECT_TRUE(bytes == b.at(name)) << name << " differs between two runs";
    }

    AtlasFile atlas = readAtlas(first.path() / "GrAll/GrAll.xml", first.path() / "GrAll/GrAll.png");
    int w = 0, h = 0, n = 0;
    unsigned char* image = stbi_load((first.path() / "GrAll/GrAll.png").c_str(), &w, &h, &n, 4);
    ASSERT_NE(image, nullptr);
    artgen::Font font(QUELVARO_FONT_FILE);
    // Scale 1 is that of class 320, so the pictures drawn here have the same size as those in the
    // atlas just read.
    artgen::PictureBook book(1.0, font.face());
    artgen::ArtGenerator::drawMainPictures(book);
    int checked = 0;
    for (const auto& [name, s] : atlas.sprites) {
        // At most twelve turned entries are compared, taken in order of their names.
        if (!s.rotated || checked >= 12) {
            continue;
        }
        ++checked;
        const artgen::Picture* picture = book.find(name);
        ASSERT_NE(picture, nullptr) << name;
        ASSERT_EQ(picture->width(), s.h) << name;
        ASSERT_EQ(picture->height(), s.w) << name;
        int worst = 0;
        for (int py = 0; py < picture->height(); ++py) {
            for (int px = 0; px < picture->width(); ++px) {
                // Displayed top-left comes from the region's top-right: region column w-1-py, row px.
                const unsigned char* got = image + 4 * ((s.y + px) * w + (s.x + s.w - 1 - py));
                std::uint32_t want = picture->pixel(px, py);
                int alpha = static_cast<int>(want >> 24);
                worst = std::max(worst, std::abs(got[3] - alpha));
                if (alpha > 32) {
                    for (int ch = 0; ch < 3; ++ch) {
                        // The drawing holds colours already multiplied by alpha, the PNG holds
                        // them plain, so the PNG's value is multiplied first: a red of 255 at
                        // alpha 128 becomes 128. The shift picks red, green and blue in turn from
                        // bits 16, 8 and 0. Pixels of alpha 32 or less are compared by alpha
                        // alone.
                        int premul = static_cast<int>((want >> (16 - 8 * ch)) & 255);
                        worst = std::max(worst, std::abs(got[ch] * alpha / 255 - premul));
                    }
                }
            }
        }
        // Not 0, because going from multiplied colours to plain ones and back rounds on the way.
        EXPECT_LE(worst, 2) << name;
        // The padding repeats the edge: one pixel left of the region equals its first column.
        for (int ry = 0; ry < s.h; ++ry) {
            EXPECT_EQ(
                std::memcmp(image + 4 * ((s.y + ry) * w + s.x - 1), image + 4 * ((s.y + ry) * w + s.x), 4),
                0);
        }
    }
    // Without a single turned entry the loop would have compared nothing and still passed.
    EXPECT_GT(checked, 0);
    stbi_image_free(image);
}

// The game's pictures are banded PNGs whose pixels are exactly what cairo's own writer stores.
TEST(ArtgenGamePng, HoldsWhatCairoWouldWriteInBandsTheGameDecodesApart) {
    ScratchDir dir("gamepng");
    artgen::Font font(QUELVARO_FONT_FILE);
    // 2.5 is the scale of the class 800 pixels high, on a design of 320.
    artgen::PictureBook book(2.5, font.face());
    artgen::ArtGenerator::drawMainPictures(book);
    int compared = 0;
    for (const char* name :
         {"SkyMenu", "Water_Menu_5", "MenuPalm", "TitleMenu", "Player_3_mc/Player_3_mc_graph_0"}) {
        const artgen::Picture* picture = book.find(name);
        ASSERT_NE(picture, nullptr) << name;
        const std::string ours = (dir.path() / "ours.png").string(),
                          cairos = (dir.path() / "cairo.png").string();
        ASSERT_TRUE(artgen::GamePng::write(picture->surface(), ours));
        ASSERT_EQ(cairo_surface_write_to_png(picture->surface(), cairos.c_str()), CAIRO_STATUS_SUCCESS);
        int w1 = 0, h1 = 0, w2 = 0, h2 = 0, n = 0;
        unsigned char* a = stbi_load(ours.c_str(), &w1, &h1, &n, 4);
        unsigned char* b = stbi_load(cairos.c_str(), &w2, &h2, &n, 4);
        ASSERT_TRUE(a != nullptr && b != nullptr) << name;
        ASSERT_EQ(std::pair(w1, h1), std::pair(w2, h2)) << name;
        // The decoded pixels are compared and not the files, since the two writers may pack the
        // same picture into different bytes.
        EXPECT_EQ(std::memcmp(a, b, static_cast<std::size_t>(w1) * static_cast<std::size_t>(h1) * 4), 0)
            << name;
        stbi_image_free(a);
        stbi_image_free(b);

        std::ifstream in(ours, std::ios::binary);
        // The extra brackets round the first argument are needed: without them the line would
        // declare a function named bytes.
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                              std::istreambuf_iterator<char>());
        engine::BandedPng::Layout layout;
        ASSERT_TRUE(engine::BandedPng::parse(bytes.data(), bytes.size(), layout)) << name;
        // Rows divided by the rows of a band, rounded up, as the last band may be short. If a band
        // held 64 rows, a picture of 130 would need (130 + 63) / 64 = 3 bands.
        EXPECT_EQ(layout.bands.size(), static_cast<std::size_t>((h1 + artgen::GamePng::kRowsPerBand - 1) /
                                                                artgen::GamePng::kRowsPerBand));
        ++compared;
    }
    EXPECT_EQ(compared, 5);
}

TEST(ArtgenOptions, BadCommandLinesAreRefusedWithAMessage) {
    // Besides a missing --out or a missing value there are three bad classes: 321 is a number but
    // no class, "32O" ends in a letter, and 99999999999 does not fit a 32-bit int.
    const std::vector<std::vector<std::string>> bad = {
        {},
        {"--class", "320"},
        {"--out"},
        {"--out", "x", "--class", "321"},
        {"--out", "x", "--class", "32O"},
        {"--out", "x", "--class", "99999999999"},
        {"--out", "x", "--bogus"},
        {"out"},
    };
    for (const auto& args : bad) {
        artgen::ArtOptions options;
        const CommandLine::Outcome parsed = artgen::ArtOptions::parse(args, options);
        EXPECT_EQ(parsed.kind, CommandLine::Outcome::Error);
        EXPECT_EQ(parsed.text.rfind("quelvaro-artgen: ", 0), 0u) << parsed.text;
    }
    artgen::ArtOptions options;
    ASSERT_EQ(artgen::ArtOptions::parse({"--out", "x", "--class", "800", "--class=480"}, options).kind,
              CommandLine::Outcome::Run);
    // Both spellings of the option add a class, and the result is in ascending order although 800
    // was given first.
    EXPECT_EQ(options.classes, (std::vector<int>{480, 800}));
    ASSERT_EQ(artgen::ArtOptions::parse({"--out", "x"}, options).kind, CommandLine::Outcome::Run);
    // The same object is parsed into again without a class: it must give all five, not keep the
    // two from before or add to them.
    EXPECT_EQ(options.classes.size(), 5u);
}

// Along the edge two vertex tiles share, both show exactly the same colours, for every pattern.
TEST(ArtgenGround, NeighbouringVertexTilesJoinWithoutSeams) {
    std::vector<std::array<int, 4>> tiles;
    for (int i = 0; i < 256; ++i) {
        std::array<int, 4> k = {i >> 6 & 3, i >> 4 & 3, i >> 2 & 3, i & 3};
        int lo = *std::min_element(k.begin(), k.end()), hi = *std::max_element(k.begin(), k.end());
        // Unlike in requiredPictures, the all-open pattern stays in, since it too has neighbours;
        // that makes 46 patterns.
        if (hi - lo <= 1) {
            tiles.push_back(k);
        }
    }
    auto same = [](const artgen::Rgb& a, const artgen::Rgb& b) {
        return std::abs(a.r - b.r) < 1e-9 && std::abs(a.g - b.g) < 1e-9 && std::abs(a.b - b.b) < 1e-9 &&
               std::abs(a.a - b.a) < 1e-9;
    };
    int pairs = 0;
    for (const auto& a : tiles) {
        for (const auto& b : tiles) {
            // TL, TR, BR, BL: b right of a shares a's TR, BR as its TL, BL; b below a shares a's BL, BR.
            bool right = a[1] == b[0] && a[2] == b[3];
            bool below = a[3] == b[0] && a[2] == b[1];
            // 33 points along the edge, both corners included. The right edge of one tile is
            // sampled at 1 across and the left edge of the other at 0.
            for (int s = 0; s <= 32; ++s) {
                double t = s / 32.0;
                if (right) {
                    ASSERT_TRUE(
                        same(artgen::GroundArt::sample(a, 1, t, 1), artgen::GroundArt::sample(b, 0, t, 1)))
                        << artgen::GroundArt::tileName(a) << " | " << artgen::GroundArt::tileName(b) << " at "
                        << t;
                }
                if (below) {
                    ASSERT_TRUE(
                        same(artgen::GroundArt::sample(a, t, 1, 1), artgen::GroundArt::sample(b, t, 0, 1)))
                        << artgen::GroundArt::tileName(a) << " over " << artgen::GroundArt::tileName(b)
                        << " at " << t;
                }
            }
            pairs += right + below;
        }
    }
    // Guards against conditions that hardly ever hold. The 46 patterns give 226 joins sideways and
    // as many downwards, 452 in all.
    EXPECT_GT(pairs, 400);
}

TEST(ArtgenLevelFile, ReadsGroundColumnByColumnAndTheMainObjects) {
    ScratchDir dir("levels");
    fs::path file = dir.path() / "Levels.xml";
    {
        // The stream lives in a block of its own, so the file is closed and complete before it is
        // read.
        std::ofstream out(file);
        out << "<Levels><Level>";
        // 13 columns of 10 tiles, each column from the top down. Tile 19 is therefore the tenth of
        // the second column.
        for (int k = 0; k < 130; ++k) {
            out << "<tile id=\"" << (k == 0 || k == 19 ? 1 : 0) << "\"/>";
        }
        out << "<other x=\"47.9\" y=\"0\" str=\"Door_4\"/><other x=\"64\" y=\"288\" str=\"Nothing\"/>"
               "<goal x=\"64\" y=\"288\" index=\"3\" str=\"\"/><gate x=\"999\" y=\"0\" index=\"1\" up=\"1\"/>"
               "</Level><Level/></Levels>";
    }
    artgen::LevelFile levels;
    std::string error;
    ASSERT_TRUE(levels.read(file.string(), error)) << error;
    ASSERT_EQ(levels.levels().size(), 2u);
    const artgen::LevelSketch& l = levels.levels()[0];
    EXPECT_TRUE(l.closed[0][9]);  // first tile: column 0, top row
    EXPECT_TRUE(l.closed[1][0]);  // twentieth tile: column 1, bottom row
    EXPECT_FALSE(l.closed[0][0]);
    ASSERT_EQ(l.markers.size(), 2u);  // unknown names and cells off the grid are left out
    EXPECT_EQ(l.markers[0].kind, artgen::LevelSketch::Kind::Door);
    // Positions in the file are in units of 32 with y going down, cells count from the bottom: x =
    // 47.9 falls in column 1 and y = 0 in row 9. The goal at (64, 288) comes to (2, 0) in the same
    // way.
    EXPECT_EQ(std::pair(l.markers[0].x, l.markers[0].y), std::pair(1, 9));
    EXPECT_EQ(l.markers[1].kind, artgen::LevelSketch::Kind::Goal);
    EXPECT_EQ(std::pair(l.markers[1].x, l.markers[1].y), std::pair(2, 0));

    std::ofstream(dir.path() / "broken.xml") << "<Levels><Level>";
    // The same reader is used again after a success: a file cut short and one that is not there
    // must both be refused.
    EXPECT_FALSE(levels.read((dir.path() / "broken.xml").string(), error));
    EXPECT_NE(error.find("broken.xml"), std::string::npos);
    EXPECT_FALSE(levels.read((dir.path() / "missing.xml").string(), error));
}

namespace {
struct Channels {
    int r, g, b;
};
Channels channels(std::uint32_t argb) {
    return {static_cast<int>((argb >> 16) & 0xff), static_cast<int>((argb >> 8) & 0xff),
            static_cast<int>(argb & 0xff)};
}
// Green has to lead blue by more than 30 and merely exceed red: (90, 150, 70) is land.
bool isLand(std::uint32_t argb) {
    const Channels c = channels(argb);
    return c.g > c.b + 30 && c.g > c.r;
}
// Blue has to lead red by more than 60 and merely exceed green: (40, 120, 170) is sea.
bool isSea(std::uint32_t argb) {
    const Channels c = channels(argb);
    return c.b > c.r + 60 && c.b > c.g;
}
// Starts with all cells closed, which is drawn as solid ground, so the tests can count on land at
// any inner point and open single cells afterwards. Position and chapter decide which neighbours
// it joins.
artgen::LevelSketch walledAt(int x, int y, int chapter) {
    artgen::LevelSketch level;
    for (auto& column : level.closed) {
        column.fill(true);
    }
    level.worldX = x;
    level.worldY = y;
    level.chapter = chapter;
    return level;
}
}  // namespace

// A level found in the level file is drawn as itself; the others keep their numbered cards.
TEST(ArtgenPreviews, FollowTheLevelFile) {
    artgen::Font font(QUELVARO_FONT_FILE);
    artgen::LevelSketch walled = walledAt(0, 0, 1);
    walled.markers.push_back({artgen::LevelSketch::Kind::Door, 6, 0, 0});
    artgen::PictureBook cards(1.0, font.face()), drawn(1.0, font.face());
    artgen::ArtGenerator::drawPreviews(cards, {});
    artgen::ArtGenerator::drawPreviews(drawn, {walled});
    // A missing picture is reported and then counts as "no difference", so nothing is read through
    // a null pointer. Otherwise the first pixel that differs settles the answer.
    auto differs = [&](const std::string& name) {
        const artgen::Picture* a = cards.find(name);
        const artgen::Picture* b = drawn.find(name);
        EXPECT_TRUE(a != nullptr && b != nullptr) << name;
        if (a == nullptr || b == nullptr) {
            return false;
        }
        for (int y = 0; y < a->height(); ++y) {
            for (int x = 0; x < a->width(); ++x) {
                if (a->pixel(x, y) != b->pixel(x, y)) {
                    return true;
                }
            }
        }
        return false;
    };
    EXPECT_TRUE(differs("Level_1"));
    EXPECT_FALSE(differs("Level_2"));
    EXPECT_FALSE(differs("Level_No"));
    // A level alone is an island of its own: land in the middle, the map's open sea at its edge.
    const artgen::Picture* alone = drawn.find("Level_1");
    // The middle of a picture of 208 x 160; the check after it looks at the lowest row.
    EXPECT_TRUE(isLand(alone->pixel(104, 80)));
    EXPECT_EQ(alone->pixel(40, 159), drawn.find("Level_No")->pixel(8, 8)) << "open sea as on the plain card";
    EXPECT_EQ(cards.find("LevelClosed_1"), nullptr) << "only a level of the file has its own closed picture";
}

// The levels of one chapter join as one land mass, with no frame between two pictures; between two
// chapters lies sea. A level not reached yet shows its part of the island in mist.
TEST(ArtgenPreviews, ChaptersAreIslandsWithTheSeaBetweenThem) {
    artgen::Font font(QUELVARO_FONT_FILE);
    artgen::LevelSketch first = walledAt(0, 0, 1);
    first.closed[6][5] = false;  // one open cell, (6, 5)
    // Three levels side by side, numbered by their place in this list. The first two share a
    // chapter and the third begins another, which gives one joined edge and one parted by sea.
    const std::vector<artgen::LevelSketch> world = {first, walledAt(1, 0, 1), walledAt(2, 0, 2)};
    artgen::PictureBook book(1.0, font.face());
    artgen::ArtGenerator::drawPreviews(book, world);
    const artgen::Picture* a = book.find("Level_1");
    const artgen::Picture* b = book.find("Level_2");
    const artgen::Picture* c = book.find("Level_3");
    ASSERT_TRUE(a != nullptr && b != nullptr && c != nullptr);
    for (int y : {40, 80, 120}) {
        SCOPED_TRACE(y);
        // Levels 1 and 2 meet as land, the colours on either side of the edge alike.
        EXPECT_TRUE(isLand(a->pixel(207, y)));
        EXPECT_TRUE(isLand(b->pixel(0, y)));
        const Channels left = channels(a->pixel(207, y));
        const Channels right = channels(b->pixel(0, y));
        // The two columns are neighbours and not the same points, so a small change of colour is
        // allowed; the differences in green and blue together must stay below 60.
        EXPECT_LT(std::abs(left.g - right.g) + std::abs(left.b - right.b), 60) << "no seam";
        // Level 2 of chapter 1 and level 3 of chapter 2: sea on both sides of their edge.
        EXPECT_TRUE(isSea(b->pixel(207, y)));
        EXPECT_TRUE(isSea(c->pixel(0, y)));
    }
    // Not reached yet: the island in mist, neither the land's green nor the sea's blue, and the sea
    // around it as on the open pictures; its one open cell a lighter trace.
    const artgen::Picture* closed = book.find("LevelClosed_1");
    ASSERT_NE(closed, nullptr);
    // Taken inside column 2, in a closed cell, as the colour to compare the open cell with.
    const std::uint32_t mist = closed->pixel(40, 80);
    const Channels m = channels(mist);
    EXPECT_LT(std::max({m.r, m.g, m.b}) - std::min({m.r, m.g, m.b}), 45) << "grey, not green or blue";
    EXPECT_EQ(closed->pixel(104, 159), a->pixel(104, 159));
    // The middle of the open cell (6, 5). Picture rows go down while level rows count up from the
    // bottom, so row 5 is the fifth from the top and the point is (104, 72).
    EXPECT_GT(channels(closed->pixel(6 * 16 + 8, (9 - 5) * 16 + 8)).r, channels(mist).r);
}

// The shapes are what a player who cannot tell the colours apart pairs by: drawn alone at the size
// of a gate button's mark in the smallest class, every two groups must differ in many pixels.
TEST(ArtgenGroupMarks, EveryGroupHasAShapeOfItsOwn) {
    std::vector<std::vector<bool>> masks;
    for (int g = 1; g <= artgen::GroupMark::count; ++g) {
        artgen::Picture pic("mark", 16, 16);
        {
            // The canvas ends with this block, before the surface is flushed and its pixels are
            // read directly.
            artgen::Canvas c(pic, 1.0, nullptr);
            artgen::GroupMark::ofGate(g).drawShape(c, 8, 8, 5);
        }
        cairo_surface_flush(pic.surface());
        std::vector<bool> white;
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                // The pixel is compared as one number with alpha in its highest byte, so opacity
                // counts first: a full white 0xffffffff is in, a half-covered edge 0x80808080 is
                // out.
                white.push_back(pic.pixel(x, y) >= 0xf0e0e0e0u);
            }
        }
        masks.push_back(white);
    }
    for (std::size_t a = 0; a < masks.size(); ++a) {
        // Of 256 pixels at least 12 must be filled, so a shape that is hardly drawn cannot pass
        // merely by differing from the others.
        EXPECT_GE(std::count(masks[a].begin(), masks[a].end(), true), 12) << "group " << a + 1;
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) {
                // Counts the pixels filled in one shape but not in the other, so both missing and
                // extra parts add to the difference.
                differ += masks[a][i] != masks[b][i] ? 1 : 0;
            }
            EXPECT_GE(differ, 10) << "groups " << a + 1 << " and " << b + 1;
        }
    }
}
