// The graded hints of the wait phase: what the hints file gives, what each grade shows, and when a
// hint goes.
#include "GameFixture.h"
#include "LevelLoader_p/LevelHints.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "world/HintRegion.h"
#include "world/HintView.h"
#include "world/Map.h"
#include "world/MapSensor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gametest::GameTest;

namespace {

// Drives the hint view the way a player does and reads back what it draws. Most tests write a
// hints file, load a level, run frames up to the wait phase and press for hints on the MapSensor;
// two call the file reader or the block placement directly. What is on screen is judged from the
// view's child nodes, turned back into grid cells. The path of the hints file is a static shared
// with the game, so the fixture swaps it for one in the test directory and puts it back
// afterwards.
class Hints : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        useLevels("phases");
        // Kept before it is overwritten: the static outlives this test, and without the old value
        // later tests in the process would go on reading this test's file.
        saved = LevelHints::_hintsXml;
        LevelHints::_hintsXml = dir + "/Hints.xml";
        game = GameManager::getInstance();
        view = MapSensor::getInstance()->hintView;
    }
    void TearDown() override {
        LevelHints::_hintsXml = saved;
        GameTest::TearDown();
    }
    void hints(const std::string& levelsXml) {
        writeFile(LevelHints::_hintsXml, "<Hints>" + levelsXml + "</Hints>");
    }
    // The assertion returns from this helper, not from the calling test, which is then marked
    // failed but runs on.
    void toWait(int level) {
        game->loadLevel(level);
        framesUntil([this] { return game->stateGoldAndColumnWait; });
        ASSERT_TRUE(game->stateGoldAndColumnWait);
    }
    // What the view shows: "region x0 y0" for the block (its lower left cell), "gold x y" and
    // "column x y" for the previews, in drawing order.
    std::vector<std::string> shown() const {
        std::vector<std::string> out;
        for (engine::Node* child : view->getChildren()) {
            if (auto* region = dynamic_cast<HintRegion*>(child)) {
                // Cell x is centred on x * CELL_W, so a block starting at cell 7 has its left edge
                // at 6.5 cells: that floors to 6, and the added 1 gives 7 again.
                out.push_back("region " + std::to_string(cellOf(region->getPosition().x, Map::CELL_W) + 1) +
                              " " + std::to_string(cellOf(region->getPosition().y, Map::CELL_H) + 1));
            } else if (auto* sprite = dynamic_cast<engine::Sprite*>(child);
                       sprite != nullptr && dynamic_cast<engine::Label*>(child) == nullptr) {
                // Every picture other than the gold one reads as a column, so a wrong picture name
                // would show up here as "column" too.
                const std::string kind = sprite->getPictureName() == "Item_gold_yes" ? "gold " : "column ";
                // A preview sits right on a multiple of the cell size, where the slightest
                // rounding down would give the cell before; one pixel more keeps it in its own.
                out.push_back(kind + std::to_string(cellOf(sprite->getPosition().x + 1, Map::CELL_W)) + " " +
                              std::to_string(cellOf(sprite->getPosition().y + 1, Map::CELL_H)));
            }
        }
        return out;
    }
    static int cellOf(float v, int size) {
        // The floor matters below zero: a block at column 0 starts at -0.5 cells, which must give
        // -1 for the added 1 to make 0. A bare cast would cut it to 0 and report column 1.
        return static_cast<int>(std::floor(v / static_cast<float>(size)));
    }
    std::string caption() const {
        for (engine::Node* child : view->getChildren()) {
            if (auto* label = dynamic_cast<engine::Label*>(child)) {
                return label->getString();
            }
        }
        // A missing label and an empty one read the same here; the caption test tells them apart
        // by the box.
        return "";
    }

    GameManager* game = nullptr;
    HintView* view = nullptr;
    std::string saved;
};

}  // namespace

TEST_F(Hints, TheFileGivesALevelsUnitsInOrderOrNothingAtAll) {
    // The column comes first on purpose: a reader that sorted by kind or by x would swap the two
    // units and fail the checks below.
    const std::string good = R"(<unit kind="column" x="8" y="2"/><unit kind="gold" x="4" y="5"/>)";
    struct Case {
        const char* what;
        std::string file;
        std::size_t units;
    };
    // Every file is asked for level 3. One bad unit voids the whole entry, so two good units and a
    // bad one give 0, not 2. The grid runs from 0 to 12 across and 0 to 9 up, which makes 13 and
    // 10 the first values outside it.
    const std::vector<Case> cases = {
        {"a good entry", "<Hints><Level n=\"1\"/><Level n=\"3\">" + good + "</Level></Hints>", 2},
        {"the first entry of a level counts",
         "<Hints><Level n=\"3\">" + good +
             "</Level><Level n=\"3\"><unit kind=\"gold\" x=\"1\" y=\"1\"/></Level></Hints>",
         2},
        {"no entry for the level", "<Hints><Level n=\"2\">" + good + "</Level></Hints>", 0},
        {"an entry without a number", "<Hints><Level>" + good + "</Level></Hints>", 0},
        {"not XML", "<Hints><Level n=\"3\">" + good, 0},
        {"an empty file", "", 0},
        {"another kind", "<Hints><Level n=\"3\"><unit kind=\"saber\" x=\"4\" y=\"5\"/></Level></Hints>", 0},
        {"a column off the grid",
         "<Hints><Level n=\"3\"><unit kind=\"gold\" x=\"13\" y=\"5\"/></Level></Hints>", 0},
        {"a row off the grid", "<Hints><Level n=\"3\"><unit kind=\"gold\" x=\"4\" y=\"10\"/></Level></Hints>",
         0},
        {"a negative row", "<Hints><Level n=\"3\"><unit kind=\"gold\" x=\"4\" y=\"-1\"/></Level></Hints>", 0},
        {"a number with more to it",
         "<Hints><Level n=\"3\"><unit kind=\"gold\" x=\"4x\" y=\"5\"/></Level></Hints>", 0},
        {"a missing coordinate", "<Hints><Level n=\"3\"><unit kind=\"gold\" x=\"4\"/></Level></Hints>", 0},
        {"one good unit and one bad",
         "<Hints><Level n=\"3\">" + good + "<unit kind=\"gold\" x=\"99\" y=\"5\"/></Level></Hints>", 0},
        {"two units on one cell",
         "<Hints><Level n=\"3\"><unit kind=\"gold\" x=\"4\" y=\"5\"/><unit kind=\"column\" x=\"4\" "
         "y=\"5\"/></Level></Hints>",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(LevelHints::_hintsXml, c.file);
        const std::vector<LevelHints::Unit> units = LevelHints::forLevel(3);
        // Fatal, because the checks below index the list and must not run on a shorter one.
        ASSERT_EQ(units.size(), c.units);
        // Both cases with two units use the same good pair. For the repeated level, merging the
        // entries would give 3 units and taking the last would give 1.
        if (c.units == 2) {
            EXPECT_FALSE(units[0].gold);
            EXPECT_EQ(units[0].x, 8);
            EXPECT_EQ(units[0].y, 2);
            EXPECT_TRUE(units[1].gold);
            EXPECT_EQ(units[1].x, 4);
            EXPECT_EQ(units[1].y, 5);
        }
    }
    LevelHints::_hintsXml = dir + "/no-such-file.xml";
    EXPECT_TRUE(LevelHints::forLevel(3).empty());
}

TEST_F(Hints, TheRegionHoldsTheUnitInsideTheGridAndItsMiddleIsNotAlwaysTheAnswer) {
    int offMiddle = 0;
    for (int level = 1; level <= 61; ++level) {
        for (int x = 0; x < Map::kColumns; ++x) {
            for (int y = 0; y < Map::kRows; ++y) {
                // Starts off the grid, so an origin that is never written fails the range check.
                int x0 = -1;
                int y0 = -1;
                HintView::regionOrigin(level, x, y, x0, y0);
                ASSERT_TRUE(x0 >= 0 && x0 + 2 < Map::kColumns && y0 >= 0 && y0 + 2 < Map::kRows)
                    << "level " << level << " cell " << x << "," << y;
                ASSERT_TRUE(x >= x0 && x <= x0 + 2 && y >= y0 && y <= y0 + 2);
                // The same level and cell must give the same block again, or the hint would move
                // between one showing and the next.
                int again = -1;
                int againY = -1;
                HintView::regionOrigin(level, x, y, again, againY);
                ASSERT_EQ(again, x0);
                ASSERT_EQ(againY, y0);
                // The middle of a block is one cell up and right of its origin: cell (5, 5) is the
                // middle for origin (4, 4) but not for (3, 4). Cell (0, 0) can have no origin but
                // (0, 0), so it is always off the middle.
                offMiddle += (x0 + 1 != x || y0 + 1 != y) ? 1 : 0;
            }
        }
    }
    // Eight blocks in nine hold a cell off their middle; a fair spread gives most of them.
    EXPECT_GT(offMiddle, 61 * 130 / 2);
}

TEST_F(Hints, EachPressShowsMoreAndThePlayersOwnPlanOrGoTakesTheHintAway) {
    hints(R"(<Level n="1"><unit kind="column" x="8" y="2"/><unit kind="gold" x="4" y="5"/></Level>)");
    game->loadLevel(1);
    MapSensor* sensor = MapSensor::getInstance();
    sensor->showNextHint();
    EXPECT_TRUE(shown().empty()) << "no hint on the walk in";
    framesUntil([this] { return game->stateGoldAndColumnWait; });

    sensor->showNextHint();
    int x0 = 0;
    int y0 = 0;
    // The expected block is computed, not written out, so this test holds whatever way the blocks
    // are spread; the unit asked about is the first in the file.
    HintView::regionOrigin(1, 8, 2, x0, y0);
    EXPECT_EQ(shown(), std::vector<std::string>{"region " + std::to_string(x0) + " " + std::to_string(y0)});
    EXPECT_EQ(caption(), "Hint 1 of 3: the first unit goes in here");
    sensor->showNextHint();
    EXPECT_EQ(shown(), std::vector<std::string>{"column 8 2"});
    EXPECT_EQ(caption(), "Hint 2 of 3: the first unit");
    sensor->showNextHint();
    EXPECT_EQ(shown(), (std::vector<std::string>{"column 8 2", "gold 4 5"}));
    EXPECT_EQ(caption(), "Hint 3 of 3: the whole way");
    sensor->showNextHint();
    EXPECT_EQ(view->getGrade(), 3) << "the last grade stays the last";
    EXPECT_EQ(map->getBaseItem(8, 2), nullptr) << "a hint places nothing";
    EXPECT_EQ(map->getBaseItem(4, 5), nullptr);

    // The same call works both ways: the first starts the go phase, the second further down brings
    // the wait phase back.
    game->goDown();
    EXPECT_TRUE(shown().empty()) << "GO takes the hint away";
    sensor->showNextHint();
    EXPECT_TRUE(shown().empty()) << "no hint while the pirates walk";
    game->goDown();
    sensor->showNextHint();
    // Two previews can only be the third grade, as the first two show a single node besides the
    // caption. One press therefore brings back grade 3 and does not start over.
    EXPECT_EQ(shown().size(), 2u) << "back in the wait phase, the grade reached is kept";

    // A new visit of the level starts from the first grade again.
    toWait(1);
    EXPECT_TRUE(shown().empty());
    sensor->showNextHint();
    EXPECT_EQ(view->getGrade(), 1);
}

// With a single unit, "the first unit" and "the whole way" would be the same picture, so the
// grades are the block and then the whole way.
TEST_F(Hints, ASolutionOfOneUnitHasTwoGradesAndALevelWithoutHintsNone) {
    hints(R"(<Level n="1"><unit kind="gold" x="4" y="5"/></Level>)");
    toWait(1);
    MapSensor* sensor = MapSensor::getInstance();
    sensor->showNextHint();
    sensor->showNextHint();
    EXPECT_EQ(shown(), std::vector<std::string>{"gold 4 5"});
    EXPECT_EQ(caption(), "Hint 2 of 2: the whole way");
    sensor->showNextHint();
    EXPECT_EQ(view->getGrade(), 2);

    // The file still holds level 1's entry, so this also shows that nothing of the previous
    // level's hint carries over.
    toWait(2);
    sensor->showNextHint();
    EXPECT_TRUE(shown().empty()) << "level 2 has no entry";
    EXPECT_EQ(view->getGrade(), 0);
    EXPECT_FALSE(view->isShowing());
}

TEST_F(Hints, TheCaptionGoesWhereItHidesNothingTheShortFormWhereOnlyThatFitsAndNoneWhereNothingDoes) {
    // Level 1 is a corridor along row 5 in the sea. Each case hints units on cells of its own; the
    // caption must cover none of them, and it is tried over the sea first, in the top row first.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> units;
        std::string caption;  // empty: no caption at all
        int row;              // the row the caption lies in
        bool left;            // at the left end of its row, else at the right end
    };
    // Fills whole columns to limit the free width in every row alike: 0, 6 and 12 leave runs of
    // five cells (1 to 5 and 7 to 11), while 0, 3, 6, 9 and 12 leave pairs.
    auto everyRow = [](std::vector<int> columns) {
        std::vector<std::pair<int, int>> cells;
        for (int y = 0; y < Map::kRows; ++y) {
            for (int x : columns) {
                cells.emplace_back(x, y);
            }
        }
        return cells;
    };
    // Row 9 is the top one. In the third case its longest free run is cells 6 to 10, five cells,
    // too narrow for the long caption, which then goes to row 0 before any shortening. The row and
    // side of the last case are not read.
    const std::vector<Case> cases = {
        {"the top left corner is sea", {{2, 5}, {6, 5}}, "Hint 3 of 3: the whole way", 9, true},
        {"a unit in the top left corner", {{2, 5}, {1, 9}}, "Hint 3 of 3: the whole way", 9, false},
        {"no room in the top row", {{2, 5}, {1, 9}, {5, 9}, {11, 9}}, "Hint 3 of 3: the whole way", 0, true},
        {"five free cells in a row at most", everyRow({0, 6, 12}), "Hint 3 of 3", 9, true},
        {"two free cells in a row at most", everyRow({0, 3, 6, 9, 12}), "", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string units;
        for (auto [x, y] : c.units) {
            units += "<unit kind=\"gold\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\"/>";
        }
        hints("<Level n=\"1\">" + units + "</Level>");
        toWait(1);
        // Every case has at least two units, so three presses reach the last grade, where all
        // units show.
        for (int i = 0; i < 3; ++i) {
            MapSensor::getInstance()->showNextHint();
        }
        ASSERT_EQ(shown().size(), c.units.size()) << "the hint shows with or without its caption";
        EXPECT_EQ(caption(), c.caption);
        const engine::Rect box = view->captionBox();
        if (c.caption.empty()) {
            EXPECT_TRUE(box.isEmpty());
            // An empty box has no position to check.
            continue;
        }
        const float W = static_cast<float>(Map::CELL_W), H = static_cast<float>(Map::CELL_H);
        for (auto [x, y] : c.units) {
            const engine::Rect cell((static_cast<float>(x) - 0.5f) * W, (static_cast<float>(y) - 0.5f) * H, W,
                                    H);
            // The comparisons are strict, so a caption that just touches the edge of a unit's cell
            // does not count as covering it.
            EXPECT_FALSE(box.getMinX() < cell.getMaxX() && cell.getMinX() < box.getMaxX() &&
                         box.getMinY() < cell.getMaxY() && cell.getMinY() < box.getMaxY())
                << "covers the unit on " << x << ", " << y;
        }
        const float midX = (box.getMinX() + box.getMaxX()) / 2, midY = (box.getMinY() + box.getMaxY()) / 2;
        // Row 9 spans 8.5 to 9.5 cell heights; half a cell more makes that 9 to 10, so any middle
        // inside the row floors to 9.
        EXPECT_EQ(cellOf(midY + 0.5f * H, Map::CELL_H), c.row);
        EXPECT_EQ(cellOf(midX + 0.5f * W, Map::CELL_W) < Map::kColumns / 2, c.left);
    }
}
