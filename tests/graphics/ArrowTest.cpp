/*
 * Checks turning arrows twice: first as single objects, then as the tile layer uses them to steer
 * something that moves. The fixture writes a generated atlas, loads a ground grid and hands it to
 * the map before each test, because the last test depends on which cells are open. Arrows made
 * directly show how index and picture name decide direction, target and rotation. Arrows added
 * through the tile manager show when a turn is granted and when the caller's values stay as they
 * were.
 */
#include "GraphicsFixture.h"

#include "entities/Arrow.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include <string>
#include <vector>

using graphicstest::GraphicsTest;

namespace {

// Cell edge in pixels. The expected positions below derive from it, so it must equal the cell size
// given to both useScreenClass and tilePictures.
constexpr int C = 32;

class ArrowTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useScreenClass(320, C, false);
        writeMainAtlas(graphicstest::tilePictures(C));
        // Everything open except cell (6, 5).
        std::vector<std::string> rows(10, std::string(13, '.'));
        // Strings run from the top row down while cell y grows upwards, so cell y = 5 is string 9
        // - 5 = 4, and x = 6 is the character index.
        rows[9 - 5][6] = '#';
        graphicstest::loadGround(rows);
        TileManager::getInstance()->loadToMap();
    }
};

}  // namespace

TEST_F(ArrowTest, IndexAndPictureGiveEntryTargetAndTurn) {
    struct Case {
        const char* name;
        int index;
        tagEntityGoType enter;
        PointInt target;
        tagEntityGoType turn;
        float rotation;
    };
    // The index picks the entry direction clockwise from up, and the picture name picks the side.
    // Entering (3, 3) upwards and turning right leads to (4, 3); index 2 enters rightwards and
    // turns down to (3, 2), since y grows upwards.
    const Case cases[] = {
        {"ArrowCell", 1, GO_UP, {4, 3}, GO_RIGHT, 0},
        {"ArrowCell", 2, GO_RIGHT, {3, 2}, GO_DOWN, 90},
        {"ArrowCell", 3, GO_DOWN, {2, 3}, GO_LEFT, 180},
        {"ArrowCell", 4, GO_LEFT, {3, 4}, GO_UP, 270},
        {"ArrowCellLeft", 1, GO_UP, {2, 3}, GO_LEFT, 0},
        {"ArrowCellLeft", 2, GO_RIGHT, {3, 4}, GO_UP, 90},
        {"ArrowCellLeft", 3, GO_DOWN, {4, 3}, GO_RIGHT, 180},
        {"ArrowCellLeft", 4, GO_LEFT, {3, 2}, GO_DOWN, 270},
        // Any other picture name turns right.
        {"SomethingElse", 1, GO_UP, {4, 3}, GO_RIGHT, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.index));
        auto* arrow = Arrow::create(c.name, PointInt(3, 3), c.index);
        arrow->retain();
        EXPECT_EQ(arrow->getEnterDirection(), c.enter);
        EXPECT_EQ(arrow->getTarget(), c.target);
        EXPECT_EQ(arrow->getTurnDirection(), c.turn);
        EXPECT_FLOAT_EQ(arrow->getRotation(), c.rotation);
        // The arrow stands at the centre of its cell: 3 * 32 + 16 = 112 on both axes.
        EXPECT_EQ(arrow->getPosition(), engine::Vec2(3 * C + C / 2, 3 * C + C / 2));
        arrow->release();
    }
}

TEST_F(ArrowTest, PictureSitsAtItsOffsetAndAnUnknownNameShowsNothing) {
    auto* arrow = Arrow::create("ArrowCellLeft", PointInt(1, 1), 1);
    arrow->retain();
    engine::Sprite* picture = arrow->getPicture();
    // -32 / 4 = -8 is the offset tilePictures gives this picture, and that picture is also stored
    // rotated, which the next check relies on.
    EXPECT_EQ(picture->getPosition(), engine::Vec2(-C / 4, -C / 4));
    EXPECT_TRUE(picture->isTextureRectRotated());
    EXPECT_EQ(picture->getPictureName(), "ArrowCellLeft");
    arrow->setSprTexture("NoSuchPicture");
    EXPECT_TRUE(picture->getTextureRect().isEmpty());
    arrow->release();
}

TEST_F(ArrowTest, TurnsOnlyOnItsEntryDirectionAndIntoAnAdmittingCell) {
    TileManager* tiles = TileManager::getInstance();
    tiles->addArrow("ArrowCell", PointInt(5, 5), 1);      // up -> right into (6, 5), closed
    tiles->addArrow("ArrowCellLeft", PointInt(3, 3), 1);  // up -> left into (2, 3)
    tiles->addArrow("ArrowCell", PointInt(3, 3), 3);      // a second arrow on the cell: never asked
    tiles->addArrow("ArrowCell", PointInt(12, 0), 2);     // right -> down, off the grid
    tiles->addArrow("ArrowCell", PointInt(8, 8), 7);      // no such direction: never turns

    struct Case {
        int x, y;
        tagEntityGoType heading;
        bool turns;
        tagEntityGoType after;
        int nextX, nextY;
    };
    const Case cases[] = {
        {3, 3, GO_UP, true, GO_LEFT, 2, 3},         {3, 3, GO_DOWN, false, GO_DOWN, -5, -5},
        {3, 3, GO_LEFT, false, GO_LEFT, -5, -5},    {5, 5, GO_UP, false, GO_UP, -5, -5},
        {12, 0, GO_RIGHT, false, GO_RIGHT, -5, -5}, {8, 8, GO_UP, false, GO_UP, -5, -5},
        {8, 8, GO_DOWN, false, GO_DOWN, -5, -5},    {4, 4, GO_UP, false, GO_UP, -5, -5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " heading " +
                     std::to_string(c.heading));
        tagEntityGoType dir = c.heading;
        // -5 is a marker no case can reach as a neighbour, so a refused turn that still wrote the
        // next cell would show up.
        int nx = -5, ny = -5;
        // The heading is passed in and changed in place. On success it becomes the turn direction
        // and nx, ny the target; (3, 3) heading up gives left and (2, 3). On refusal all three
        // keep their values.
        EXPECT_EQ(tiles->findArrow(c.x, c.y, dir, nx, ny, nullptr), c.turns);
        EXPECT_EQ(dir, c.after);
        EXPECT_EQ(nx, c.nextX);
        EXPECT_EQ(ny, c.nextY);
    }
}
