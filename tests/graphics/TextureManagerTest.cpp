/*
 * Pins down how atlas descriptions and offsets files turn into picture tables, sprites and
 * animation frames. Each test that goes through the singletons first writes small XML files into
 * its own resource directory and only then calls getInstance, because the tables are filled from
 * disk at that point. Tests that need several sets of files call resetGraphics between them, or
 * the old tables would stay in use. Most descriptions have no image beside them, which shows that
 * the tables do not depend on a texture being loaded.
 */
#include "GraphicsFixture.h"

#include "base/Global.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/TileManager.h"

#include "engine/FileUtils.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <pugixml.hpp>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using graphicstest::GraphicsTest;

namespace {

// Nine sprite entries and one foreign element. They cover trimmed and untrimmed pictures, three
// spellings of the rotation attribute, slash-separated frame names, an entry with no numbers, and
// a second "Plain" whose different rectangle would show up if the lookup took the last match.
const char* kAtlas = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="GrAll.png" width="64" height="64">
  <sprite n="Plain" x="10" y="20" w="30" h="40" oX="0" oY="0" oW="0" oH="0"/>
  <sprite n="Trimmed" x="10" y="20" w="30" h="40" oX="2" oY="3" oW="34" oH="46"/>
  <sprite n="Turned" x="5" y="6" w="30" h="40" r="y"/>
  <sprite n="TurnedUntrimmed" x="5" y="6" w="30" h="40" oW="31" oH="42" r="1"/>
  <sprite n="EmptyR" x="1" y="1" w="8" h="4" r=""/>
  <sprite n="Player_3_mc/Player_3_mc_graph_0" x="40" y="0" w="8" h="9"/>
  <sprite n="Player_3_mc/Player_3_mc_graph_1" x="48" y="0" w="8" h="9"/>
  <sprite n="Bare"/>
  <sprite n="Plain" x="0" y="0" w="1" h="1"/>
  <other n="NotASprite" x="1"/>
</TextureAtlas>
)";

// The repeated "Plain" and its extra "info" carry large, distinct numbers, so that picking the
// wrong one cannot pass unnoticed.
const char* kOffsets = R"(<?xml version="1.0" encoding="UTF-8"?>
<Parametrs>
  <Parametr n="Plain"><info x="-7" y="12"/><info x="99" y="99"/></Parametr>
  <Parametr n="Plain"><info x="1000" y="1000"/></Parametr>
  <Parametr n="Player_3_mc"><info x="3" y="4"/><info x="5" y="6"/></Parametr>
  <Parametr n="Turned"/>
</Parametrs>
)";

class TextureManagerTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // Height 320 selects GrAll.xml and parameths_320.xml, the two names the tests below write
        // to.
        useScreenClass(320, 32, true);
    }
};

}  // namespace

TEST_F(TextureManagerTest, RectanglesRotationNamesAndOffsetsFollowTheDescription) {
    write("GrAll/GrAll.xml", kAtlas);
    write("GrAll/parameths_320.xml", kOffsets);
    TextureManager* tm = TextureManager::getInstance();
    // The foreign element is skipped, but the duplicate "Plain" still gets an entry of its own.
    ASSERT_EQ(tm->textures.size(), 9u);

    struct Case {
        const char* name;
        engine::Rect rect;
        bool rotated;
        int posX, posY;
    };
    // Expected results, worked from the two texts above. "Trimmed" has its corner at 10 - 2 = 8
    // and 20 - 3 = 17, with size 34 x 46. "TurnedUntrimmed" takes 31 x 42 first and swaps it to 42
    // x 31 afterwards. An empty rotation attribute counts as not rotated, while "y" and "1" both
    // count as rotated.
    const Case cases[] = {
        // First "Parametr" and its first "info" win.
        {"Plain", {10, 20, 30, 40}, false, -7, 12},
        // Trim offsets move the corner; the untrimmed size replaces w and h.
        {"Trimmed", {8, 17, 34, 46}, false, 0, 0},
        // Rotated: displayed h wide and w high. A "Parametr" without "info" reads as (0, 0).
        {"Turned", {5, 6, 40, 30}, true, 0, 0},
        {"TurnedUntrimmed", {5, 6, 42, 31}, true, 0, 0},
        {"EmptyR", {1, 1, 8, 4}, false, 0, 0},
        // The frames of an animation are stored under the animation's name.
        {"Player_3_mc", {40, 0, 8, 9}, false, 3, 4},
        {"Bare", {0, 0, 0, 0}, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OneTexture* t = tm->getOneTexture(c.name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rect, c.rect);
        EXPECT_EQ(t->rotated, c.rotated);
        EXPECT_EQ(t->posX, c.posX);
        EXPECT_EQ(t->posY, c.posY);
        // No GrAll.png was written, so the entries exist without a texture.
        EXPECT_EQ(t->texture, nullptr);
    }
    // Both frames made an entry, in file order; the lookup finds the first.
    EXPECT_EQ(tm->textures[5]->name, "Player_3_mc");
    EXPECT_EQ(tm->textures[6]->name, "Player_3_mc");
    EXPECT_EQ(tm->textures[6]->rect, engine::Rect(48, 0, 8, 9));
    // The part from the slash on is dropped when the entry is stored, so the full name finds
    // nothing. Lookups are also case-sensitive.
    EXPECT_EQ(tm->getOneTexture("Player_3_mc/Player_3_mc_graph_0"), nullptr);
    EXPECT_EQ(tm->getOneTexture("plain"), nullptr);
}

TEST_F(TextureManagerTest, GetSpriteBuildsAHolderWithThePictureAtItsOffset) {
    write("GrAll/GrAll.xml", kAtlas);
    write("GrAll/parameths_320.xml", kOffsets);
    TextureManager* tm = TextureManager::getInstance();

    engine::Sprite* holder = tm->getSprite("Plain");
    ASSERT_NE(holder, nullptr);
    ASSERT_EQ(holder->getChildrenCount(), 1u);
    // The offset sits on the child and not on the holder, so a caller can position the holder
    // freely without losing it.
    auto* picture = static_cast<engine::Sprite*>(holder->getChildren()[0]);
    EXPECT_EQ(picture->getPosition(), engine::Vec2(-7, 12));
    EXPECT_EQ(picture->getAnchorPoint(), engine::Vec2(0, 0));
    EXPECT_EQ(picture->getTextureRect(), engine::Rect(10, 20, 30, 40));
    EXPECT_EQ(picture->getPictureName(), "Plain");

    engine::Sprite* turned = tm->getSprite("Turned");
    ASSERT_NE(turned, nullptr);
    auto* turnedPicture = static_cast<engine::Sprite*>(turned->getChildren()[0]);
    EXPECT_TRUE(turnedPicture->isTextureRectRotated());
    // The description says w 30 and h 40; the sprite reports the size as displayed, with the sides
    // swapped.
    EXPECT_EQ(turnedPicture->getContentSize(), engine::Size(40, 30));
    EXPECT_EQ(turnedPicture->getPosition(), engine::Vec2(0, 0));

    // Unknown names give null instead of an empty holder, so callers have to check the result.
    EXPECT_EQ(tm->getSprite("NoSuchPicture"), nullptr);
    EXPECT_EQ(tm->getSprite(""), nullptr);
}

TEST_F(TextureManagerTest, ScreenClassPicksItsFilesAndUnknownHeightsUseTheLargest) {
    struct Case {
        int height;
        const char* atlas;
        const char* parameters;
    };
    const Case cases[] = {
        {320, "GrAll/GrAll.xml", "GrAll/parameths_320.xml"},
        {480, "GrAll/GrAll_480.xml", "GrAll/parameths_480.xml"},
        {640, "GrAll/Gr_640.xml", "GrAll/parameths_640.xml"},
        {720, "GrAll/Gr_720.xml", "GrAll/parameths_720.xml"},
        {800, "GrAll/Gr_800.xml", "GrAll/parameths_800.xml"},
        {500, "GrAll/Gr_800.xml", "GrAll/parameths_800.xml"},
        {0, "GrAll/Gr_800.xml", "GrAll/parameths_800.xml"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        // The manager keeps the file names it was built with, so it must be dropped before the
        // height changes.
        resetGraphics();
        Global::_heightGame = c.height;
        write(c.atlas, R"(<TextureAtlas><sprite n="Here" w="1" h="1"/></TextureAtlas>)");
        TextureManager* tm = TextureManager::getInstance();
        EXPECT_EQ(tm->atlasXml, c.atlas);
        EXPECT_EQ(tm->parametersXml, c.parameters);
        EXPECT_NE(tm->getOneTexture("Here"), nullptr);
        // The last three rows share one atlas name. Removing the file after each row means a later
        // row can only find "Here" in the atlas it wrote itself, not in a leftover.
        std::filesystem::remove(std::filesystem::path(root) / c.atlas);
    }
}

TEST_F(TextureManagerTest, LevelPreviewAtlasesLoadInOrderWithTheirTexturesAndNoOffsets) {
    // This picture serves only to get a valid PNG on disk. The image is then copied for the second
    // preview atlas, and the description written with it is replaced below, so writeMainAtlas has
    // to run first.
    graphicstest::Picture dot{"dot", 2, 2, false, 0, 0, {}};
    writeMainAtlas({dot});
    std::filesystem::copy_file(std::filesystem::path(root) / "GrAll/GrAll.png",
                               std::filesystem::path(root) / "GrAll/GrLevels_1.png");
    write("GrAll/GrAll.xml", R"(<TextureAtlas><sprite n="Level_1" x="1" y="1" w="2" h="2"/></TextureAtlas>)");
    // Gives the main atlas's "Level_1" an offset that the preview entry of the same name must not
    // pick up.
    write("GrAll/parameths_320.xml",
          R"(<Parametrs><Parametr n="Level_1"><info x="9" y="9"/></Parametr></Parametrs>)");
    write("GrAll/GrLevels.xml",
          R"(<TextureAtlas><sprite n="Level_1" x="0" y="0" w="8" h="6"/></TextureAtlas>)");
    // "Level_1" appears again here without numbers. If this atlas were searched before
    // GrLevels.xml, the lookup below would return an empty rectangle instead of 8 x 6.
    write(
        "GrAll/GrLevels_1.xml",
        R"(<TextureAtlas><sprite n="Level_2/x" x="8" y="0" w="8" h="6" r="1"/><sprite n="Level_1"/></TextureAtlas>)");
    // GrLevels_2 is missing altogether: its pictures are simply absent.

    TextureManager* tm = TextureManager::getInstance();
    // One entry from GrLevels.xml plus two from GrLevels_1.xml.
    ASSERT_EQ(tm->levelTextures.size(), 3u);
    const OneTexture* first = tm->getOneTextureLevel("Level_1");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->rect, engine::Rect(0, 0, 8, 6));
    EXPECT_EQ(first->posX, 0);
    EXPECT_EQ(first->posY, 0);
    EXPECT_EQ(first->texture, nullptr);  // "GrLevels.png" is missing
    const OneTexture* second = tm->getOneTextureLevel("Level_2");
    ASSERT_NE(second, nullptr);
    // Stored as 8 x 6 with the rotation flag, so the displayed size is 6 x 8; the name lost its
    // "/x".
    EXPECT_EQ(second->rect, engine::Rect(8, 0, 6, 8));
    EXPECT_TRUE(second->rotated);
    ASSERT_NE(second->texture, nullptr);
    EXPECT_EQ(second->texture->getFilter(), engine::Texture2D::Filter::Nearest);
    // The main atlas keeps its own offsets and texture.
    ASSERT_NE(tm->texture, nullptr);
    EXPECT_EQ(tm->texture->getFilter(), engine::Texture2D::Filter::Nearest);
    // The two tables are searched separately: the same name has x offset 9 here and 0 among the
    // previews.
    EXPECT_EQ(tm->getOneTexture("Level_1")->posX, 9);
    EXPECT_EQ(tm->getOneTextureLevel("Nothing"), nullptr);
}

// The cut-off text names a sprite before it breaks off, and the last one is well-formed but has a
// different root element. Neither may leave an entry behind, so a partly parsed tree does not
// count.
TEST_F(TextureManagerTest, MissingOrMalformedFilesGiveEmptyTables) {
    const char* broken[] = {"", "<TextureAtlas><sprite n=\"A\"", "\xff\xfe garbage",
                            "<Other><sprite n=\"A\"/></Other>"};
    for (const char* text : broken) {
        SCOPED_TRACE(text);
        resetGraphics();
        write("GrAll/GrAll.xml", text);
        write("GrAll/parameths_320.xml", text);
        TextureManager* tm = TextureManager::getInstance();
        EXPECT_TRUE(tm->textures.empty());
        EXPECT_EQ(tm->texture, nullptr);
        EXPECT_EQ(tm->getSprite("A"), nullptr);
    }
    // Offsets file broken but the description fine: pictures stand at (0, 0).
    resetGraphics();
    write("GrAll/GrAll.xml", R"(<TextureAtlas><sprite n="A" w="3" h="4"/></TextureAtlas>)");
    // The x of 5 is complete before the text breaks off, yet the picture must stay at 0: a parse
    // error discards the whole offsets file, not just its damaged end.
    write("GrAll/parameths_320.xml", "<Parametrs><Parametr n=\"A\"><info x=\"5\"");
    const OneTexture* a = TextureManager::getInstance()->getOneTexture("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->posX, 0);
    EXPECT_EQ(a->rect, engine::Rect(0, 0, 3, 4));
}

TEST_F(TextureManagerTest, GetPosXYTextureLeavesTheOutputsAloneWithoutAMatch) {
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(kOffsets));
    // Starting values other than 0 reveal a lookup that writes a default on a miss. Callers rely
    // on this by setting their own fallback beforehand.
    int x = 11, y = 22;
    TextureManager::getPosXYTexture(x, y, doc.child("Parametrs"), "Unknown");
    EXPECT_EQ(x, 11);
    EXPECT_EQ(y, 22);
    TextureManager::getPosXYTexture(x, y, doc.child("Parametrs"), "Plain");
    EXPECT_EQ(x, -7);
    EXPECT_EQ(y, 12);
}

// An offsets file is data from outside: offsets at the ends of the int range once overflowed where
// the ground's background is placed (x less a cell, y plus nine cells). Every offset is bounded as
// it is read, for pictures, for animation frames and for the lookup by name.
TEST_F(TextureManagerTest, OffsetsAtTheEndsOfTheIntRangeAreBoundedWhenRead) {
    // Unbaked, so that the ground's pieces can be looked at.
    useScreenClass(320, 32, false);
    write("GrAll/GrAll.xml", R"(<TextureAtlas>
      <sprite n="map_1_mc" x="0" y="0" w="8" h="8"/>
      <sprite n="Star_1/Star_1_graph_0" x="8" y="0" w="4" h="4"/>
      <sprite n="Star_1/Star_1_graph_1" x="12" y="0" w="4" h="4"/>
    </TextureAtlas>)");
    // The values are the two ends of the int range and one number beyond it; -7 is an ordinary
    // offset that must come through unchanged.
    const char* offsets = R"(<Parametrs>
      <Parametr n="map_1_mc"><info x="-2147483648" y="2147483647"/></Parametr>
      <Parametr n="Star_1"><info x="2147483647" y="-2147483648"/><info x="99999999999" y="-7"/></Parametr>
    </Parametrs>)";
    write("GrAll/parameths_320.xml", offsets);
    // 1 << 20 is 1048576. It leaves ample room for adding a few cells in int arithmetic, and the
    // sums stay below 2^24, so they are exact as floats and can be compared for equality.
    constexpr int kBound = 1 << 20;
    const OneTexture* ground = TextureManager::getInstance()->getOneTexture("map_1_mc");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->posX, -kBound);
    EXPECT_EQ(ground->posY, kBound);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(offsets));
    int x = 0, y = 0;
    TextureManager::getPosXYTexture(x, y, doc.child("Parametrs"), "Star_1");
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(kBound, -kBound));

    const AnimSprite* star = nullptr;
    for (const engine::RefPtr<AnimSprite>& proto : AminManager::getInstance()->getPrototypes()) {
        // Borrowed pointer: the manager's RefPtr keeps the prototype alive, so it must not be used
        // after resetGraphics.
        star = proto->getName() == "Star_1" ? proto.get() : star;
    }
    ASSERT_NE(star, nullptr);
    ASSERT_EQ(star->getFrames().size(), 2u);
    // The first "info" belongs to frame 0 and the second to frame 1, each bounded on its own.
    EXPECT_EQ(star->getFrames()[0].offset, engine::Vec2(kBound, -kBound));
    EXPECT_EQ(star->getFrames()[1].offset, engine::Vec2(kBound, -7));

    // The ground's background stands where the bounded offset puts it.
    graphicstest::loadGround(std::vector<std::string>(10, std::string(13, '.')));
    TileManager::getInstance()->drawTiles();
    engine::Sprite* holder = TileManager::getInstance()->getTileHolder();
    ASSERT_NE(holder, nullptr);
    ASSERT_GE(holder->getChildrenCount(), 1u);
    // Fully open ground draws no edge tiles, so the first child is the background. Its x is
    // -1048576 - 32 = -1048608 and its y is 288 + 1048576 = 1048864.
    EXPECT_EQ(holder->getChildren()[0]->getPosition(),
              engine::Vec2(static_cast<float>(-kBound - 32), static_cast<float>(9 * 32 + kBound)));
}
