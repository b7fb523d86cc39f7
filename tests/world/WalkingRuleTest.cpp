/*
 * Checks which cell a pirate picks to walk to, and which way it then faces, on a grid 13 cells
 * wide and 10 high. A table of drawn maps covers the order of choice: gold in sight to the right,
 * then to the left, otherwise straight on, a right turn, a left turn and last the way back. The
 * single tests after it cover border cells, arrow cells, a pirate that was shut in and the absence
 * of a map. A pirate has already chosen when it is created, so ground, items and arrows must be in
 * place before it.
 */
#include "WorldFixture.h"
#include "entities/EntityPirate.h"
#include "entities/EntityPlayer.h"
#include "entities/WalkerGround.h"
#include "world/ColumnItem.h"
#include "world/Map.h"
#include "world/TileManager.h"

#include <gtest/gtest.h>

using worldtest::WorldTest;

namespace {
// One choice of the walking rule for a pirate on cell (5, 5), on the map drawn by `rows`
// (top row first; '#' closed, 'G' gold, 'C' raised column, 'E' another pirate standing).
struct ChoiceCase {
    // Becomes the end of the test's name, so it has to be unique in the table and made of letters
    // and digits.
    const char* name;
    // Must hold ten strings of thirteen characters, because the test indexes them without a bounds
    // check.
    std::vector<std::string> rows;
    int editorIndex;  // 1 up, 2 right, 3 down, 4 left
    bool moving;
    // Compared only when `moving` is true, as is `direction`; in BoxedInStands both are mere
    // fillers.
    PointInt next;
    tagEntityGoType direction;
    // True where gold to the side makes the pirate turn; gold straight ahead leaves it false.
    bool flash;
};

// Serves TEST_P and TEST_F alike; the TEST_F bodies have no parameter and must not call
// GetParam().
class WalkingRule : public WorldTest, public ::testing::WithParamInterface<ChoiceCase> {};
}  // namespace

TEST_P(WalkingRule, ChoosesTheNextCell) {
    const ChoiceCase& c = GetParam();
    ground(c.rows);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 13; ++x) {
            // The drawing starts at the top while y grows upwards, so the row is flipped: the
            // fifth string (index 4) is y = 5, the pirate's own row, and a '#' at its index 6
            // closes (6, 5).
            const char ch = c.rows[static_cast<std::size_t>(9 - y)][static_cast<std::size_t>(x)];
            if (ch == 'G') {
                map->addItem(x, y, ITEM_GOLD, false);
            } else if (ch == 'C') {
                map->addItem(x, y, ITEM_COLUMN, false);
                // A column blocks the way and the view only while it is not down, so it is raised
                // here by hand.
                static_cast<ColumnItem*>(map->getBaseItem(x, y))->isDown = false;
            } else if (ch == 'E') {
                // This pirate chooses at once too. In the 'E' case it is made at x = 7, before the
                // loop reaches the gold at x = 9.
                pirate(x, y, 1);
            }
        }
    }
    // Comes after the whole grid is filled, and no tick follows: the checks below read the choice
    // made on creation.
    EntityPirate* p = pirate(5, 5, c.editorIndex);
    EXPECT_EQ(p->moving, c.moving);
    if (c.moving) {
        EXPECT_EQ(p->nextX, c.next.x);
        EXPECT_EQ(p->nextY, c.next.y);
        EXPECT_EQ(p->direction, c.direction);
    }
    EXPECT_EQ(p->exclamationPicture->getNumberOfRunningActions() > 0, c.flash);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, WalkingRule, ::testing::Values(
    ChoiceCase{"StraightOn", {
        ".............", ".............", ".............", ".............", ".............",
        ".............", ".............", ".............", ".............", "............."},
        2, true, {6, 5}, GO_RIGHT, false},
    ChoiceCase{"TurnsRightWhenBlocked", {
        ".............", ".............", ".............", ".............", "......#......",
        ".............", ".............", ".............", ".............", "............."},
        2, true, {5, 4}, GO_DOWN, false},
    ChoiceCase{"ThenLeft", {
        ".............", ".............", ".............", ".............", "......#......",
        ".....#.......", ".............", ".............", ".............", "............."},
        2, true, {5, 6}, GO_UP, false},
    ChoiceCase{"ThenBack", {
        ".............", ".............", ".............", ".....#.......", "......#......",
        ".....#.......", ".............", ".............", ".............", "............."},
        2, true, {4, 5}, GO_LEFT, false},
    ChoiceCase{"BoxedInStands", {
        ".............", ".............", ".............", ".....#.......", "....#.#......",
        ".....#.......", ".............", ".............", ".............", "............."},
        2, false, {5, 5}, GO_RIGHT, false},
    ChoiceCase{"GoldRightAndLeftTurnsRight", {
        ".............", ".............", ".............", ".............", ".G.......G...",
        ".............", ".............", ".............", ".............", "............."},
        1, true, {6, 5}, GO_RIGHT, true},
    ChoiceCase{"GoldLeftAndAheadTurnsLeftWithAFlash", {
        ".....G.......", ".............", ".............", ".............", ".G...........",
        ".............", ".............", ".............", ".............", "............."},
        1, true, {4, 5}, GO_LEFT, true},
    ChoiceCase{"GoldAheadNoFlash", {
        ".....G.......", ".............", ".............", ".............", ".............",
        ".............", ".............", ".............", ".............", "............."},
        1, true, {5, 6}, GO_UP, false},
    ChoiceCase{"GoldBehindIsNeverSought", {
        ".............", ".............", ".............", ".............", ".............",
        ".............", ".............", ".............", ".....G.......", "............."},
        1, true, {5, 6}, GO_UP, false},
    ChoiceCase{"GoldBehindAClosedCellIsNotSeen", {
        ".............", ".............", ".............", ".............", ".......#.G...",
        ".............", ".............", ".............", ".............", "............."},
        1, true, {5, 6}, GO_UP, false},
    ChoiceCase{"GoldBehindARaisedColumnIsNotSeen", {
        ".............", ".............", ".............", ".............", ".......C.G...",
        ".............", ".............", ".............", ".............", "............."},
        1, true, {5, 6}, GO_UP, false},
    ChoiceCase{"GoldIsSeenThroughAnotherPiratesCell", {
        ".............", ".............", ".............", ".............", ".......E.G...",
        ".............", ".............", ".............", ".............", "............."},
        1, true, {6, 5}, GO_RIGHT, true}),
    [](const ::testing::TestParamInfo<ChoiceCase>& p) { return std::string(p.param.name); });
// clang-format on

TEST_F(WalkingRule, BorderCellsFaceIntoTheMap) {
    openGround();
    // On the border the editor's code gives way to a direction into the map. A pirate on (0, 4)
    // with code 3 could walk down to (0, 3), yet it faces right; in the corner (0, 0) up is taken.
    EXPECT_EQ(pirate(0, 0, 4)->direction, GO_UP);
    EXPECT_EQ(pirate(12, 5, 1)->direction, GO_LEFT);
    EXPECT_EQ(pirate(5, 9, 1)->direction, GO_DOWN);
    EXPECT_EQ(pirate(5, 5, 4)->direction, GO_LEFT);
    EXPECT_EQ(pirate(6, 4, 3)->direction, GO_DOWN);
    EXPECT_EQ(pirate(0, 4, 3)->direction, GO_RIGHT);
    // Codes other than 1, 2 and 4 walk down.
    EXPECT_EQ(pirate(7, 5, 7)->startDirection, GO_DOWN);
}

TEST_F(WalkingRule, ArrowCellTurnsOnlyWhenEnteredInItsDirectionAndItsTargetAdmits) {
    openGround({{7, 6}});
    TileManager* tiles = TileManager::getInstance();
    tiles->addArrow("ArrowCell", PointInt(5, 5), 1);      // entered heading up, turns right
    tiles->addArrow("ArrowCellLeft", PointInt(6, 5), 1);  // entered heading up, turns left
    tiles->addArrow("ArrowCell", PointInt(8, 5), 1);
    // The arrows are added and drawn before the first pirate is made, since each pirate picks its
    // cell on creation.
    tiles->drawTiles();
    EntityPirate* right = pirate(5, 5, 1);
    EXPECT_EQ(right->direction, GO_RIGHT);
    EXPECT_EQ(PointInt(right->nextX, right->nextY), PointInt(6, 5));
    EntityPirate* left = pirate(6, 5, 1);
    EXPECT_EQ(left->direction, GO_LEFT);
    // `right` was put on this cell and no tick has run since, so a pirate on the target does not
    // prevent the turn.
    EXPECT_EQ(PointInt(left->nextX, left->nextY), PointInt(5, 5));
    // Entered from the wrong side: the fixed order (straight on).
    EntityPirate* wrong = pirate(5, 5, 4);
    EXPECT_EQ(PointInt(wrong->nextX, wrong->nextY), PointInt(4, 5));

    // (9, 5) is where the arrow on (8, 5) would send a pirate heading up.
    map->addItem(9, 5, ITEM_COLUMN, false);
    static_cast<ColumnItem*>(map->getBaseItem(9, 5))->isDown = false;
    EntityPirate* blocked = pirate(8, 5, 1);
    EXPECT_EQ(blocked->direction, GO_UP) << "a raised column on the target leaves the fixed order";
    EXPECT_EQ(PointInt(blocked->nextX, blocked->nextY), PointInt(8, 6));
}

TEST_F(WalkingRule, GoldInSightWinsOverAnArrowCell) {
    openGround();
    TileManager::getInstance()->addArrow("ArrowCell", PointInt(5, 5), 1);
    TileManager::getInstance()->drawTiles();
    // The gold lies three cells to the left with open ground between, while the arrow alone would
    // turn the pirate right to (6, 5).
    map->addItem(2, 5, ITEM_GOLD, false);
    EntityPirate* p = pirate(5, 5, 1);
    EXPECT_EQ(p->direction, GO_LEFT);
}

TEST_F(WalkingRule, ABoxedInPirateWalksAtItsFirstTryAfterANeighbourFrees) {
    // Three neighbours are closed ground and the fourth, (5, 6), holds a raised column, so
    // lowering that column opens the only way out.
    openGround({{4, 5}, {6, 5}, {5, 4}});
    map->addItem(5, 6, ITEM_COLUMN, false);
    auto* column = static_cast<ColumnItem*>(map->getBaseItem(5, 6));
    column->isDown = false;
    player(0, 0);
    EntityPirate* p = pirate(5, 5, 1);
    EXPECT_FALSE(p->moving);
    tick(3);
    EXPECT_FALSE(p->moving);
    column->isDown = true;
    // A single tick must be enough: the pirate tries again by itself, without being told that the
    // column went down.
    tick();
    EXPECT_TRUE(p->moving);
    EXPECT_EQ(PointInt(p->nextX, p->nextY), PointInt(5, 6));
}

TEST_F(WalkingRule, ThePiratesAskTheMapAndStandStillWithoutOne) {
    openGround();
    // Fatal on failure, so the test ends here before the installed ground is replaced.
    ASSERT_EQ(WalkerGround::current(), static_cast<WalkerGround*>(map));
    EXPECT_TRUE(pirate(5, 5, 2)->moving);

    // With no map installed every cell is closed, and a pirate made then stays where it stands.
    WalkerGround::install(nullptr);
    EntityPirate* alone = EntityPirate::create(7, 5, 2);
    EXPECT_FALSE(alone->moving);
    // The installed ground is static state that outlives this test body, so the map is put back.
    // The check above is not fatal, so this line runs even when it fails.
    WalkerGround::install(map);
}
