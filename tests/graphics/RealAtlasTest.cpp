/*
 * Loads the generated assets of the 320 class, instead of synthetic ones, and checks that each
 * picture lies inside the atlas, that the animations have usable frames and that a ground bakes
 * into one render texture. The steps share the singletons, which are first built after the search
 * path has been pointed at the assets.
 */
#include "GraphicsFixture.h"

#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/TileManager.h"

#include "engine/FileUtils.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

#include <filesystem>
#include <string>

using graphicstest::GraphicsTest;

namespace {

class RealAtlasTest : public GraphicsTest {};

}  // namespace

// The generated art of the smallest screen class loads and fits what the game asks of it.
TEST_F(RealAtlasTest, SmallestClassAtlasLoads) {
    const std::string assets = QUELVARO_ASSETS;
    // The assets are produced separately, so a build without them skips the test instead of
    // failing it.
    if (!std::filesystem::exists(assets + "/GrAll/GrAll.xml")) {
        GTEST_SKIP() << "no generated atlas under " << assets;
    }
    // Replaces the fixture's private directory. It must precede the first getInstance call;
    // teardown puts the saved paths back.
    engine::FileUtils::getInstance().setSearchPaths({assets});
    useScreenClass(320, 32, true);

    TextureManager* tm = TextureManager::getInstance();
    ASSERT_NE(tm->texture, nullptr);
    EXPECT_FALSE(tm->textures.empty());
    EXPECT_FALSE(tm->levelTextures.empty());
    for (const OneTexture* t : tm->textures) {
        SCOPED_TRACE(t->name);
        EXPECT_FALSE(t->rect.isEmpty());
        // The rectangle holds the displayed size, so a rotated entry covers height by width in the
        // image. The bounds check needs that stored footprint.
        const float w = t->rotated ? t->rect.size.height : t->rect.size.width;
        const float h = t->rotated ? t->rect.size.width : t->rect.size.height;
        EXPECT_LE(t->rect.origin.x + w, static_cast<float>(tm->texture->getPixelsWide()));
        EXPECT_LE(t->rect.origin.y + h, static_cast<float>(tm->texture->getPixelsHigh()));
    }
    const OneTexture* ground = tm->getOneTexture("map_1_mc");
    ASSERT_NE(ground, nullptr);
    // 13 columns by 10 rows of 32 pixels, 416 x 320, even if the picture is stored rotated.
    EXPECT_EQ(ground->rect.size, engine::Size(13 * 32, 10 * 32));

    AminManager* am = AminManager::getInstance();
    ASSERT_EQ(am->getPrototypes().size(), 19u);
    for (const AnimSprite* proto : am->getPrototypes()) {
        SCOPED_TRACE(proto->getName());
        ASSERT_FALSE(proto->getFrames().empty());
        for (const OneFrameInfo& frame : proto->getFrames()) {
            EXPECT_FALSE(frame.rect.isEmpty());
        }
    }

    std::vector<std::string> rows(10, std::string(13, '.'));
    rows[0] = rows[9] = std::string(13, '#');
    rows[4] = "..##....###..";
    graphicstest::loadGround(rows);
    TileManager::getInstance()->drawTiles();
    // With render textures switched on above, the whole ground has to end up as a single child.
    ASSERT_EQ(TileManager::getInstance()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<engine::RenderTexture*>(TileManager::getInstance()->getChildren()[0]), nullptr);
}
