// What the player must see on a level's screen is never hidden: no picture of the world covers
// another one's, none is cut off by the edge of the map, and the hint caption lies over none. Run
// over every shipped level in the screen class the program was started for.
#include "ControlsFixture.h"
#include "ScreenPieces.h"

#include "LevelLoader_p/LevelLoader.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "world/HintView.h"
#include "world/Map.h"
#include "world/MapSensor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using screenstest::ScreenPieces;

class NothingHidden : public controlstest::ControlsTest {
  protected:
    static ScreenPieces look() {
        return ScreenPieces::collect(engine::Director::getInstance().getRunningScene(), Map::CELL_W);
    }
    // The map's part of the game area, in pixels with y up (the window is the game area here).
    static engine::Rect mapArea() {
        return engine::Rect(0, 0, static_cast<float>(Map::kColumns * Map::CELL_W),
                            static_cast<float>(Map::kRows * Map::CELL_H));
    }
    // A few pixels: what rounding at the edges of two pictures in neighbouring cells may give.
    static int tolerance() { return Map::CELL_W / 8; }
    static void report(const std::string& where, const std::vector<std::string>& faults) {
        for (const std::string& f : faults) {
            ADD_FAILURE() << where << ": " << f;
        }
    }
    static engine::Rect captionOnScreen(const HintView* hints) {
        return hints->nodeToWorldTransform().applyToRect(hints->captionBox());
    }
};

TEST_F(NothingHidden, EveryShippedLevelWaitingForThePlayerAndWithEachHint) {
    const int count = LevelLoader().countLevels();
    ASSERT_GT(count, 0);
    HintView* hints = MapSensor::getInstance()->hintView;
    // Double speed: the walks in take half the frames, and what the screen shows is the same.
    GameManager::FPS = LogicStep::kFast;
    Global::initSpeed(1);
    int captions = 0;
    for (int level = 1; level <= count; ++level) {
        startLevel(level);
        // The entrance column rises behind the pirate as the wait begins (a quarter of a second).
        step(16);
        const std::string at = "level " + std::to_string(level);
        const ScreenPieces still = look();
        report(at, still.covered(tolerance()));
        report(at, still.cut(mapArea(), tolerance()));
        for (int grade = 1; grade <= 3; ++grade) {
            MapSensor::getInstance()->showNextHint();
            step(1);
            if (hints->getGrade() != grade) {
                break;
            }
            const std::string with = at + ", hint " + std::to_string(grade);
            const ScreenPieces hinted = look();
            report(with, hinted.covered(tolerance()));
            const engine::Rect box = captionOnScreen(hints);
            report(with + ", under the caption", hinted.under(box, 0));
            if (!box.isEmpty()) {
                ++captions;
                EXPECT_TRUE(box.getMinX() >= 0 && box.getMinY() >= 0 &&
                            box.getMaxX() <= mapArea().getMaxX() && box.getMaxY() <= mapArea().getMaxY())
                    << with << ": the caption leaves the map";
            }
        }
        hints->hide();
    }
    EXPECT_GT(captions, count) << "hardly any hint had its caption";
}

// The look at a level finds each kind of fault when one is made on purpose, so that the test above
// cannot pass for want of looking.
TEST_F(NothingHidden, TheLookSeesAPictureCoveredCutOrUnderTheCaption) {
    startLevel(1);
    step(20);
    ASSERT_TRUE(look().covered(tolerance()).empty());
    ASSERT_TRUE(look().cut(mapArea(), tolerance()).empty());

    EntityPlayer* player = EntityPlayer::getInstance();
    const float W = static_cast<float>(Map::CELL_W), H = static_cast<float>(Map::CELL_H);
    // A palm planted a little below the pirate's cell point reaches over him.
    map->addDecor(static_cast<int>(player->getPositionX()), static_cast<int>(player->getPositionY() - H / 4),
                  "Decor_palm");
    step(1);
    const std::vector<std::string> covered = look().covered(tolerance());
    ASSERT_EQ(covered.size(), 1u);
    EXPECT_NE(covered[0].find("EntityPlayer"), std::string::npos) << covered[0];
    EXPECT_NE(covered[0].find("a decoration"), std::string::npos) << covered[0];

    // The pirate half a cell above the top row.
    const engine::Vec2 was = player->getPosition();
    player->setPosition(was.x, 9.5f * H);
    step(1);
    const std::vector<std::string> cut = look().cut(mapArea(), tolerance());
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_NE(cut[0].find("EntityPlayer"), std::string::npos) << cut[0];
    player->setPosition(was);

    // A box over the pirate's cell, in the game area: the map lies half a cell off it, so the cell's
    // lower left corner is where his cell point is on the map.
    const engine::Rect over(was.x, was.y, W, H);
    EXPECT_EQ(look().under(over, 0).size(), 1u);
}

}  // namespace
