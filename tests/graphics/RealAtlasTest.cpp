/*
 * Checks the generated art under QUELVARO_ASSETS against the limits the game sets, instead of an
 * atlas made up for the test. The first test goes through the singletons, from atlas tables to
 * animation prototypes to a baked ground, so it sets the search path and screen class beforehand.
 * The second reads PNG headers straight from disk for five screen heights. Both are skipped when
 * the main atlas description is absent.
 */
#include "GraphicsFixture.h"

#include "base/ScreenClass.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"
#include "world/TileManager.h"

#include "engine/FileUtils.h"
#include "engine/RenderTexture.h"
#include "engine/Texture2D.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using graphicstest::GraphicsTest;

namespace {

class RealAtlasTest : public GraphicsTest {};

}  // namespace

// The generated art of the smallest screen class loads and fits what the game asks of it.
TEST_F(RealAtlasTest, SmallestClassAtlasLoads) {
    const std::string assets = QUELVARO_ASSETS;
    if (!std::filesystem::exists(assets + "/GrAll/GrAll.xml")) {
        GTEST_SKIP() << "no generated atlas under " << assets;
    }
    // Must come before the first getInstance call, which reads the atlas files.
    engine::FileUtils::getInstance().setSearchPaths({assets});
    useScreenClass(320, 32, true);

    TextureManager* tm = TextureManager::getInstance();
    ASSERT_NE(tm->texture, nullptr);
    EXPECT_FALSE(tm->textures.empty());
    EXPECT_FALSE(tm->levelTextures.empty());
    for (const std::unique_ptr<OneTexture>& t : tm->textures) {
        SCOPED_TRACE(t->name);
        EXPECT_FALSE(t->rect.isEmpty());
        // The rect holds the displayed size, but a rotated picture lies on its side in the image:
        // one shown 40 wide and 30 high covers 30 by 40 pixels there, so the sides are swapped
        // before the bounds check.
        const float w = t->rotated ? t->rect.size.height : t->rect.size.width;
        const float h = t->rotated ? t->rect.size.width : t->rect.size.height;
        EXPECT_LE(t->rect.origin.x + w, static_cast<float>(tm->texture->getPixelsWide()));
        EXPECT_LE(t->rect.origin.y + h, static_cast<float>(tm->texture->getPixelsHigh()));
    }
    const OneTexture* ground = tm->getOneTexture("map_1_mc");
    ASSERT_NE(ground, nullptr);
    EXPECT_EQ(ground->rect.size, engine::Size(13 * 32, 10 * 32));

    AminManager* am = AminManager::getInstance();
    ASSERT_EQ(am->getPrototypes().size(), 19u);
    for (const engine::RefPtr<AnimSprite>& proto : am->getPrototypes()) {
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
    ASSERT_EQ(TileManager::getInstance()->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<engine::RenderTexture*>(TileManager::getInstance()->getChildren()[0]), nullptr);
}

namespace {
// Width and height from a PNG's header; 0 x 0 when the file is no PNG.
std::pair<int, int> pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A PNG opens with 8 signature bytes, a 4-byte chunk length, the type IHDR at 12, the width at
    // 16 and the height at 20: 24 bytes in all.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // A missing file, or one shorter than 24 bytes, leaves the stream in a failed state.
    if (!in || header[1] != 'P' || header[12] != 'I') {
        return {0, 0};
    }
    // PNG numbers are big-endian: bytes 0, 0, 1, 160 give 256 + 160 = 416.
    auto word = [&header](int at) {
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    return {word(16), word(20)};
}
}  // namespace

// The bound on picture sizes is the screen class's own: every picture the art draws for a class
// stays within it, or the game would refuse its own art.
TEST_F(RealAtlasTest, EveryPictureOfAClassFitsTheLargestPictureItAccepts) {
    const std::string assets = QUELVARO_ASSETS;
    if (!std::filesystem::exists(assets + "/GrAll/GrAll.xml")) {
        GTEST_SKIP() << "no generated atlas under " << assets;
    }
    for (const int height : {320, 480, 640, 720, 800}) {
        const ScreenClass& screen = screenClassWithGameHeight(height);
        ASSERT_EQ(screen.gameHeight, height);
        std::vector<std::string> pictures = {screen.image, "GrAll/GrLevels.png", "GrAll/GrLevels_1.png",
                                             "GrAll/GrLevels_2.png",
                                             "LoadScene/LoadScene_" + std::to_string(height) + ".png"};
        for (const std::string& picture : pictures) {
            SCOPED_TRACE(picture);
            const auto [w, h] = pngSize(assets + "/" + picture);
            // Catches the 0 x 0 of an unreadable file, which the two upper bounds would let
            // through.
            EXPECT_GT(w, 0);
            EXPECT_LE(w, screen.largestPicture);
            EXPECT_LE(h, screen.largestPicture);
        }
    }
}
