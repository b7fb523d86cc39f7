#include "MenuFixture.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/ScrollDispatcher.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"
#include "game/GameManager.h"
#include "graphics/AnimSprite.h"
#include "menus/LevelOnePreview.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuPirate.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

using engine::Vec2;
using menutest::MenuTest;

namespace {

// The map: previews of 130 x 100, rows of ten snaking up with an empty row between them, so the
// all-levels box is 1300 x 1300. The buttons' strip is the bottom 48 units of the game area; the view
// above it is 480 x 272, centred on (240, 184). With levels 1 to 3 open the view opens at scale 1 on
// them, as near its middle as the pan limits let it: the world's lower left corner 12 units in from
// the view's, so level 1 covers (12..142, 60..160) of the game area.
class LevelMap : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        showMenus();
        tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
        map = levelMap();
        frames(1);
    }
    bool levelStarted() {
        frames(1);
        return engine::Director::getInstance().getRunningScene() == GameManager::getInstance();
    }
    // The map point under the centre of the view lies inside the all-levels box.
    void expectCentreOverTheMap() const {
        const float s = map->container->getScale();
        const float u = (240 - map->container->getPositionX()) / s;
        const float v = (184 - map->container->getPositionY()) / s;
        EXPECT_GE(u, -0.01f);
        EXPECT_LE(u, 1300.01f);
        EXPECT_GE(v, -0.01f);
        EXPECT_LE(v, 1300.01f);
    }
    std::string storedScore(int level) const {
        pugi::xml_document doc;
        doc.load_file(Global::_levelOptionsXml.c_str());
        pugi::xml_node node = doc.child("Levels").child("Level");
        for (int i = 1; i < level; ++i) {
            node = node.next_sibling("Level");
        }
        return node.attribute("scores").as_string();
    }

    // Belongs to the menu that was showing when it was fetched. After destroyInstance it has to be
    // fetched again before it is used.
    LevelSelectLayer* map = nullptr;
};

}  // namespace

TEST_F(LevelMap, OpensCentredOnTheOpenLevelsWithTheWholeMapAsItsSmallestScale) {
    EXPECT_EQ(LevelSelectLayer::viewCentre(), Vec2(240, 184));
    EXPECT_FLOAT_EQ(map->container->getScale(), 1);
    EXPECT_EQ(map->container->getPosition(), Vec2(12, 60));
    EXPECT_FLOAT_EQ(map->minScale, (272.0f - 24) / 1300)
        << "the whole world fits the view above the strip, with room for the marks on its edges";
    for (int level = 0; level < 3; ++level) {
        EXPECT_GE(
            map->previews[static_cast<std::size_t>(level)]->getPositionY() + map->container->getPositionY(),
            LevelSelectLayer::bandHeight())
            << "level " << level + 1 << " is clear of the buttons";
    }
    EXPECT_EQ(map->allMaxX - map->allMinX, 1300);
    EXPECT_EQ(map->previews[10]->getPosition(), Vec2(1170, 200)) << "level 11 sits above level 10";
    EXPECT_EQ(map->previews[0]->getPictureName(), "Level_1");
    EXPECT_EQ(map->previews[3]->getPictureName(), "LevelClosed_4")
        << "a closed level shows the sea over its island";
    EXPECT_EQ(map->previews[40]->getPictureName(), "Level_No") << "or plain sea without a picture of its own";
    EXPECT_EQ(find(map, "ProgressNotice"), nullptr) << "a progress file that reads says nothing";
}

TEST_F(LevelMap, TheSeaLiesUnderTheWholeWorldAndAsFarBeyondAsTheScreenCanShow) {
    const engine::Node* sea = find(map->container, "Sprite");
    ASSERT_NE(sea, nullptr);
    ASSERT_EQ(dynamic_cast<const engine::Sprite*>(sea)->getPictureName(), "LevelMapSea");
    EXPECT_LT(sea->getZOrder(), map->previews[0]->getZOrder());
    // The all-levels box is 1300 x 1300 from the origin, and as far as the view's centre lies from an
    // edge of the screen at the smallest scale more on every side: wherever the map is panned or
    // zoomed, the screen shows sea around the islands.
    const float marginX = 240 / map->minScale;
    const float marginY = 184 / map->minScale;
    EXPECT_EQ(sea->getPosition(), Vec2(-marginX, -marginY));
    EXPECT_FLOAT_EQ(sea->getScaleX() * 16, 1300 + 2 * marginX);
    EXPECT_FLOAT_EQ(sea->getScaleY() * 16, 1300 + 2 * marginY);
}

TEST_F(LevelMap, TheMapCoversTheGameAreaWhereverItIsViewedSoTheMenuSeaUnderItIsNotDrawn) {
    const engine::Node* sea = find(map->container, "Sprite");
    ASSERT_NE(sea, nullptr);
    ASSERT_TRUE(map->coversDrawingArea());
    auto expectCovered = [&](const char* view) {
        const Vec2 low = sea->convertToWorldSpace(Vec2(0, 0));
        const Vec2 high = sea->convertToWorldSpace(Vec2(16, 16));
        EXPECT_LE(low.x, 0) << view;
        EXPECT_LE(low.y, 0) << view;
        EXPECT_GE(high.x, 480) << view;
        EXPECT_GE(high.y, 320) << view;
    };
    expectCovered("as it opens");
    for (float scale : {1.0f, 0.6f, map->minScale}) {
        map->container->setScale(scale);
        for (Vec2 far : {Vec2(1e6f, 1e6f), Vec2(-1e6f, -1e6f), Vec2(1e6f, -1e6f), Vec2(-1e6f, 1e6f)}) {
            map->container->setPosition(far);
            map->moveCorrect();
            expectCovered("panned to an edge");
        }
    }
    // The frame leaves out the menu's sea under the map, and only that.
    engine::Renderer& renderer = engine::GLView::getInstance()->getRenderer();
    frames(1);
    const std::size_t covered = renderer.lastFrame().size();
    map->setCoversDrawingArea(false);
    frames(1);
    const std::size_t everything = renderer.lastFrame().size();
    map->setCoversDrawingArea(true);
    EXPECT_LT(covered + 10, everything);
}

TEST_F(LevelMap, AFoundTreasureShowsOnTheGoalOfItsOpenLevel) {
    // Level 2 holds the shest's goal at (12, 4), level 5 the cup's at (0, 0); the cup was found.
    pugi::xml_document doc;
    doc.load_file(Global::_levelsXml.c_str());
    pugi::xml_node level = doc.child("Levels").child("Level").next_sibling("Level");
    pugi::xml_node goal = level.append_child("goal");
    // The file gives pixels from the top, with 32 to a cell: x 384 is column 12, and y 160 is row
    // 5 from the top, which is cell y 4. In the same way y 288 is cell y 0.
    goal.append_attribute("x") = 384;
    goal.append_attribute("y") = 160;
    goal.append_attribute("index") = 1;
    for (int i = 0; i < 3; ++i) {
        level = level.next_sibling("Level");
    }
    goal = level.append_child("goal");
    goal.append_attribute("x") = 0;
    goal.append_attribute("y") = 288;
    goal.append_attribute("index") = 0;
    doc.save_file(Global::_levelsXml.c_str());
    // Each digit in ids is a treasure that was found, so "01" opens treasures 0 and 1. Searching
    // for one digit is enough because the ids end at 7.
    auto found = [this](const std::string& ids) {
        std::string text = "<?xml version=\"1.0\"?>\n<Treasures>\n";
        for (int id = 0; id < 8; ++id) {
            const bool open = ids.find(std::to_string(id)) != std::string::npos;
            text += "\t<treasure id=\"" + std::to_string(id) + "\" open=\"" + (open ? "1" : "0") + "\" />\n";
        }
        writeFile(Global::_tresureXml, text + "</Treasures>\n");
    };
    found("0");
    // Opens levels 1 to 6, which includes both goal levels. The level, treasure and progress files
    // all have to be written before the menu is built again below.
    writeProgress(6);
    MainMenuPirate::destroyInstance();
    showMenus();
    map = levelMap();
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    LevelOnePreview* shest = map->previews[1];
    LevelOnePreview* cup = map->previews[4];
    ASSERT_NE(cup->treasureMark, nullptr);
    EXPECT_TRUE(cup->treasureMark->isVisible());
    EXPECT_EQ(cup->treasureMark->getPictureName(), "LevelTreasure_0");
    // On its goal's cell, kept inside the picture: the corner cell (0, 0) pulls it in to (24, 24).
    EXPECT_EQ(cup->treasureMark->getPosition(), Vec2(24, 24));
    // A mark that was not created and one that is hidden both count as not shown.
    EXPECT_TRUE(shest->treasureMark == nullptr || !shest->treasureMark->isVisible()) << "not found yet";

    // Found in the game, which was started from the map: it shows when the map comes back.
    found("01");
    // The menu is left and entered again without being destroyed, so shest still points to the
    // same preview, and the mark has to come from the map's return alone.
    engine::Director::getInstance().replaceScene(GameManager::getInstance());
    frames(1);
    engine::Director::getInstance().replaceScene(MainMenuPirate::getInstance());
    frames(1);
    ASSERT_NE(shest->treasureMark, nullptr);
    EXPECT_TRUE(shest->treasureMark->isVisible());
    // Cell (12, 4) is centred at (125, 45) of the 130 x 100 picture; the mark keeps inside it.
    EXPECT_EQ(shest->treasureMark->getPosition(), Vec2(130 - 24, 45));

    // A closed level never shows it, and shows it once opened.
    found("01");
    // Closes level 2 again while its treasure stays found, so that only the closed level can keep
    // the mark away.
    writeProgress(1);
    MainMenuPirate::destroyInstance();
    showMenus();
    map = levelMap();
    EXPECT_TRUE(map->previews[1]->treasureMark == nullptr);
    // A gold value of -1 opens the level without giving it a score.
    MainMenuPirate::setScoreLevel(2, -1);
    ASSERT_NE(map->previews[1]->treasureMark, nullptr);
    EXPECT_TRUE(map->previews[1]->treasureMark->isVisible());
}

TEST_F(LevelMap, OpenLevelsTooManyToReadAtOnceOpenOnTheFurthestAtAScaleWhereTheyRead) {
    struct Case {
        int open;
        float scale;
        Vec2 centredOn;  // the map point in the middle of the view, where the pan limits allow
        bool clamped;    // the world's lower left corner held 12 units in from the view's instead
    };
    // 25 open: rows 0 to 2, 1300 x 500, would fit only at 0.37, where a preview is 48 units wide; the
    // view shows the furthest, level 25 at (520, 400), 88 units wide, in its middle. 5 open fit at
    // 0.70, with 12 units on either side for the door marks on their edges: all of them, on the
    // world's bottom row, which stops 12 units above the strip. 1 open: a single preview at scale 1,
    // in the world's corner.
    const float readable = 88.0f / 130;
    for (const Case& c :
         {Case{25, readable, Vec2(585, 450), false}, Case{5, (480.0f - 24) / 650, Vec2(325, 50), true},
          Case{1, 1, Vec2(65, 50), true}}) {
        SCOPED_TRACE(c.open);
        MainMenuPirate::destroyInstance();
        writeProgress(c.open);
        showMenus();
        LevelSelectLayer* fitted = levelMap();
        const float s = fitted->container->getScale();
        EXPECT_FLOAT_EQ(s, c.scale);
        if (c.clamped) {
            EXPECT_NEAR(fitted->container->getPositionX(), 12, 1e-3f);
            EXPECT_NEAR(fitted->container->getPositionY(), 48 + 12, 1e-3f);
        } else {
            EXPECT_NEAR(fitted->container->getPositionX() + c.centredOn.x * s, 240, 1e-3f);
            EXPECT_NEAR(fitted->container->getPositionY() + c.centredOn.y * s, 184, 1e-3f);
        }
        for (int level = 1; c.clamped && level <= c.open; ++level) {
            const LevelOnePreview* p = fitted->previews[static_cast<std::size_t>(level - 1)];
            const float bottom = fitted->container->getPositionY() + p->getPositionY() * s;
            const float left = fitted->container->getPositionX() + p->getPositionX() * s;
            EXPECT_TRUE(left >= 0 && left + p->getContentSize().width * s <= 480 && bottom >= 48 &&
                        bottom + p->getContentSize().height * s <= 320)
                << "level " << level << " is in view and clear of the strip";
        }
        EXPECT_GE(fitted->previews[0]->getContentSize().width * s, 88 - 1e-3f) << "previews read";
    }
}

TEST_F(LevelMap, AFingerMayWanderThirtyUnitsAndStillTap) {
    struct Case {
        float dx;
        bool starts;
    };
    for (const Case& c : {Case{0, true}, Case{30, true}, Case{30.01f, false}}) {
        engine::Director::getInstance().replaceScene(MainMenuPirate::getInstance());
        MainMenuPirate::restartLevelSelectLayer(0);
        frames(1);
        GameManager::getInstance()->currentLevel = 0;
        down(0, Vec2(60, 110));
        move({{0, Vec2(60, 110)}});
        move({{0, Vec2(60 + c.dx, 110)}});
        up(0, Vec2(60 + c.dx, 110));
        EXPECT_EQ(levelStarted(), c.starts) << c.dx;
        EXPECT_EQ(GameManager::getInstance()->currentLevel, c.starts ? 1 : 0) << c.dx;
        EXPECT_EQ(map->container->getPosition(), Vec2(12, 60)) << "passing the threshold does not pan yet";
    }
}

TEST_F(LevelMap, ATapStartsOnlyAnOpenLevelStrictlyInsideItsPreview) {
    const int musicBefore = musicPlays();
    // Level 1 pushed half under the buttons' strip: its hidden half is the strip's, not the level's.
    map->container->setPosition(45, 0);
    tap(Vec2(300, 20));
    EXPECT_FALSE(levelStarted()) << "under the strip, beside the buttons";
    EXPECT_EQ(engine::Director::getInstance().getTouchDispatcher().hover(Vec2(300, 320 - 20)),
              engine::Cursor::Arrow);
    map->container->setPosition(45, 134);
    // A closed preview, the border between levels 1 and 2, the empty row above level 1, off the map.
    for (Vec2 p : {Vec2(455, 160), Vec2(175, 160), Vec2(110, 260), Vec2(20, 160)}) {
        tap(p);
        EXPECT_FALSE(levelStarted()) << p.x << "," << p.y;
    }
    EXPECT_EQ(musicPlays(), musicBefore);
    tap(Vec2(240, 160));
    EXPECT_TRUE(levelStarted());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 2);
    EXPECT_EQ(musicPlays(), musicBefore + 1) << "a level started from the map gets the next track";
}

TEST_F(LevelMap, TwoFingersDownAndUpStartNothing) {
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    using Phase = engine::TouchDispatcher::Phase;
    // One after the other, then both in one event.
    down(0, Vec2(80, 110));
    down(1, Vec2(210, 110));
    up(0, Vec2(80, 110));
    up(1, Vec2(210, 110));
    EXPECT_FALSE(levelStarted());
    touches.dispatch(Phase::Began, {{0, Vec2(80, 110)}, {1, Vec2(210, 110)}});
    touches.dispatch(Phase::Ended, {{0, Vec2(80, 110)}, {1, Vec2(210, 110)}});
    EXPECT_FALSE(levelStarted());
    // The gesture is over: the next single tap works.
    tap(Vec2(80, 110));
    EXPECT_TRUE(levelStarted());
}

TEST_F(LevelMap, PinchStepsAddUpBySquaredDistanceWithinTheScaleLimits) {
    down(0, Vec2(140, 160));
    down(1, Vec2(340, 160));
    move({{0, Vec2(140, 160)}, {1, Vec2(340, 160)}});
    EXPECT_FLOAT_EQ(map->container->getScale(), 1) << "the first two-finger move only sets the baseline";
    // The distance grows from 200 to 480, which would add (480² - 200²) x 0.000005 = 0.952 to a
    // scale already at its limit.
    move({{0, Vec2(0, 160)}, {1, Vec2(480, 160)}});
    EXPECT_FLOAT_EQ(map->container->getScale(), 1) << "never above 1";
    // Fingers on the same point take off 480² x 0.000005 = 1.152, more than the whole scale, so
    // the lower limit has to catch it before the scale turns negative.
    move({{0, Vec2(240, 160)}, {1, Vec2(240, 160)}});
    EXPECT_FLOAT_EQ(map->container->getScale(), map->minScale) << "never below the whole map";
    expectCentreOverTheMap();
    // From 100 to 300 units apart in four steps: + (300² - 100²) x 0.000005 = 0.4.
    move({{0, Vec2(190, 160)}, {1, Vec2(290, 160)}});
    // Read after the step from 0 to 100 units, which has already added 0.05 to the smallest scale.
    const float from = map->container->getScale();
    // Distances of 150, 200, 250 and 300 add 0.0625, 0.0875, 0.1125 and 0.1375. The squares in
    // between cancel out, so the sum does not depend on the number of steps, and it stays below
    // the limit of 1.
    for (float half : {75.0f, 100.0f, 125.0f, 150.0f}) {
        move({{0, Vec2(240 - half, 160)}, {1, Vec2(240 + half, 160)}});
        expectCentreOverTheMap();
    }
    EXPECT_NEAR(map->container->getScale() - from, 0.4f, 1e-5f);
    up(0, Vec2(90, 160));
    up(1, Vec2(390, 160));
    EXPECT_FALSE(levelStarted());
}

TEST_F(LevelMap, ADragPansByTheFingerUntilAnEdgeOfTheMapReachesTheEdgeOfTheView) {
    down(0, Vec2(100, 160));
    move({{0, Vec2(100, 160)}});
    move({{0, Vec2(60, 160)}});
    move({{0, Vec2(50, 155)}});
    EXPECT_EQ(map->container->getPosition(), Vec2(2, 55));
    struct Step {
        Vec2 finger;
        Vec2 position;
    };
    // Right and up: the map's lower left corner stops 12 units inside the view's, clear of the
    // strip; then left and down: its upper right corner does, 12 units inside the screen's.
    for (const Step& s :
         {Step{Vec2(2000, 2000), Vec2(12, 60)}, Step{Vec2(-2000, -2000), Vec2(468 - 1300, 308 - 1300)}}) {
        move({{0, s.finger}});
        EXPECT_EQ(map->container->getPosition(), s.position);
        expectCentreOverTheMap();
    }
    up(0, Vec2(-2000, -2000));
    EXPECT_FALSE(levelStarted()) << "a drag is never a tap";
}

TEST_F(LevelMap, TheWheelZoomsAboutThePointerAndAPinchAboutTheFingersWithinTheSameLimits) {
    const engine::Node* menuButton = find(map, "ButtonMenuTrea");
    ASSERT_NE(menuButton, nullptr);
    const engine::Rect buttonBox = menuButton->boundingBox();
    // Panned into the middle of the world, the pointer over the map point (500, 560): it stays under
    // the pointer.
    map->container->setPosition(-400, -400);
    auto& wheel = engine::Director::getInstance().getScrollDispatcher();
    wheel.dispatch(-1, Vec2(100, 160));
    EXPECT_FLOAT_EQ(map->container->getScale(), 0.95f);
    EXPECT_NEAR(map->container->getPositionX(), 100 - 500 * 0.95f, 1e-3f);
    EXPECT_NEAR(map->container->getPositionY(), 160 - 560 * 0.95f, 1e-3f);
    map->zoomBy(100);
    EXPECT_FLOAT_EQ(map->container->getScale(), 1);
    map->zoomBy(-100);
    EXPECT_FLOAT_EQ(map->container->getScale(), map->minScale);
    // The whole world in the middle of the view: all of it clear of the strip.
    EXPECT_NEAR(map->container->getPositionX() + 650 * map->minScale, 240, 1e-3f);
    EXPECT_NEAR(map->container->getPositionY() + 650 * map->minScale, 184, 1e-3f);
    EXPECT_GE(map->container->getPositionY(), 48);
    EXPECT_EQ(menuButton->boundingBox(), buttonBox) << "the Menu button is not part of the map";
    EXPECT_EQ(buttonBox, engine::Rect(10, 5, buttonBox.size.width, buttonBox.size.height));
    EXPECT_LE(buttonBox.getMaxY(), LevelSelectLayer::bandHeight()) << "in the strip";

    // Two fingers spreading about (300, 200): the map point between them stays between them.
    map->zoomBy(6);
    const float before = map->container->getScale();
    const Vec2 under((300 - map->container->getPositionX()) / before,
                     (200 - map->container->getPositionY()) / before);
    down(0, Vec2(260, 200));
    down(1, Vec2(340, 200));
    move({{0, Vec2(260, 200)}, {1, Vec2(340, 200)}});
    move({{0, Vec2(200, 200)}, {1, Vec2(400, 200)}});
    const float after = map->container->getScale();
    EXPECT_GT(after, before);
    EXPECT_NEAR(map->container->getPositionX() + under.x * after, 300, 1e-2f);
    EXPECT_NEAR(map->container->getPositionY() + under.y * after, 200, 1e-2f);
    up(0, Vec2(200, 200));
    up(1, Vec2(400, 200));
}

TEST_F(LevelMap, TheMouseWheelZoomsTheMapOnlyWhileItIsShown) {
    auto& wheel = engine::Director::getInstance().getScrollDispatcher();
    wheel.dispatch(-2, Vec2(100, 100));
    // The pointer is away from the centre, and two steps back give 1 - 2 x 0.05.
    EXPECT_FLOAT_EQ(map->container->getScale(), 0.9f);
    wheel.dispatch(1, Vec2(100, 100));
    EXPECT_FLOAT_EQ(map->container->getScale(), 0.95f);
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    wheel.dispatch(-5, Vec2(100, 100));
    EXPECT_FLOAT_EQ(map->container->getScale(), 0.95f) << "the main menu does not zoom the map behind it";
}

TEST_F(LevelMap, ThePointerIsAHandOverOpenLevelsAndTheMenuButtonOnly) {
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // View points: the window is the game area, y down.
    auto at = [&](float x, float y) { return touches.hover(Vec2(x, 320 - y)); };
    EXPECT_EQ(at(80, 110), engine::Cursor::Hand) << "level 1";
    EXPECT_EQ(at(330, 110), engine::Cursor::Hand) << "level 3";
    EXPECT_EQ(at(430, 110), engine::Cursor::Arrow) << "level 4 is closed";
    EXPECT_EQ(at(80, 200), engine::Cursor::Arrow) << "above the levels";
    const engine::Rect menu = find(map, "ButtonMenuTrea")->boundingBox();
    EXPECT_EQ(at(menu.origin.x + menu.size.width / 2, menu.origin.y + menu.size.height / 2),
              engine::Cursor::Hand)
        << "the Menu button";
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    // Level 3's place: level 1's is under the main menu's Workshop button.
    EXPECT_EQ(at(330, 110), engine::Cursor::Arrow) << "the map is gone";
}

TEST_F(LevelMap, StarsFollowTheGoldLeftAndOnlyEverRise) {
    GameManager::getInstance()->isScoredLevel = true;
    writeProgress(6);
    MainMenuPirate::destroyInstance();
    showMenus();
    map = levelMap();
    LevelOnePreview* level4 = map->previews[3];
    EXPECT_TRUE(level4->stars->getTextureRect().isEmpty()) << "no stars before a win";
    struct Step {
        int gold;
        int frame;
        const char* stored;
        bool written;
    };
    // The stars come from the gold left: 0 gives one, 1 gives two and 7 gives three, and the frame
    // is one less than the stars. The third step earns less than is stored, so picture and file
    // have to stay as they are.
    for (const Step& s :
         {Step{0, 0, "1", true}, Step{1, 1, "2", true}, Step{0, 1, "2", false}, Step{7, 2, "3", true}}) {
        // Sets the file's time back to the clock's epoch, so a save shows even when two saves fall
        // within one tick of the file system.
        std::filesystem::last_write_time(Global::_levelOptionsXml, std::filesystem::file_time_type{});
        MainMenuPirate::setScoreLevel(4, s.gold);
        EXPECT_EQ(level4->stars->getFrameNow(), s.frame) << s.gold;
        EXPECT_EQ(storedScore(4), s.stored) << s.gold;
        EXPECT_EQ(
            std::filesystem::last_write_time(Global::_levelOptionsXml) != std::filesystem::file_time_type{},
            s.written)
            << "written only when the score rises (gold " << s.gold << ")";
    }
    GameManager::getInstance()->isScoredLevel = false;
    // The same 0 gold earned one star on a scored level above.
    MainMenuPirate::setScoreLevel(5, 0);
    EXPECT_EQ(map->previews[4]->stars->getFrameNow(), 2) << "an unscored level always earns three";
    EXPECT_EQ(storedScore(5), "3");
}

TEST_F(LevelMap, OpeningALevelShowsItsPictureAndRecordsNoScore) {
    LevelOnePreview* level9 = map->previews[8];
    std::filesystem::last_write_time(Global::_levelOptionsXml, std::filesystem::file_time_type{});
    MainMenuPirate::setScoreLevel(9, -1);
    EXPECT_TRUE(level9->open);
    EXPECT_EQ(level9->getPictureName(), "Level_9");
    EXPECT_EQ(level9->score, 0);
    EXPECT_EQ(storedScore(9), "0");
    // Opening shows on the map at once but leaves the file untouched.
    EXPECT_EQ(std::filesystem::last_write_time(Global::_levelOptionsXml), std::filesystem::file_time_type{});
    // The new picture is tappable at once: level 9 is at map (1040, 0), on screen from x 1085.
    map->container->setPosition(45 - 1040, 110);
    // The container now puts level 9 at 1040 - 995 = 45, where level 1 stood, so the tap falls in
    // the middle of its preview.
    tap(Vec2(110, 160));
    EXPECT_TRUE(levelStarted());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 9);
    // Numbers outside the map are ignored.
    MainMenuPirate::setScoreLevel(0, 2);
    // Both numbers lie just outside 1 to 61. There is nothing to compare; the calls only have to
    // return.
    MainMenuPirate::setScoreLevel(62, 2);
}

TEST_F(LevelMap, BackAndTheMenuButtonLeaveForTheMainMenuAndTheMapStaysWhereItWas) {
    // Zooming first moves the map away from its opening position, so a map that was built anew or
    // centred again would be noticed.
    map->zoomBy(-2);
    const Vec2 where = map->container->getPosition();
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    frames(1);
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    EXPECT_EQ(levelMap(), map);
    EXPECT_EQ(map->container->getPosition(), where);
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"LevelSelectLayer"});
    frames(1);
    tapNode(find(map, "ButtonMenuTrea"));
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    frames(1);
}

TEST_F(LevelMap, LevelsTheLevelFileDoesNotHoldTakeNoPlaceOnTheMap) {
    // A level file of the first 12 levels only (rows 0 and 2 of the layout up to level 12).
    pugi::xml_document doc;
    doc.load_file(Global::_levelsXml.c_str());
    pugi::xml_node levels = doc.child("Levels");
    while (std::distance(levels.children("Level").begin(), levels.children("Level").end()) > 12) {
        levels.remove_child(levels.last_child());
    }
    doc.save_file(Global::_levelsXml.c_str());
    // The progress file opens more levels than the level file lists, so the two disagree on levels
    // 13 to 20.
    writeProgress(20);
    MainMenuPirate::destroyInstance();
    showMenus();
    map = levelMap();
    // There is still a preview for each of the 61 levels, and those without a place are hidden.
    // This keeps index = level - 1 valid.
    ASSERT_EQ(map->previews.size(), 61u);
    EXPECT_TRUE(map->previews[11]->isVisible());
    EXPECT_FALSE(map->previews[12]->isVisible());
    // Level 12 is in row 2, which starts at y 200 and is 100 high.
    EXPECT_EQ(map->allMaxY, 300) << "the box holds the listed levels only";
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    frames(1);
    // Level 13 is open in the progress file but has no place; the tap at level 1 finds level 1.
    map->container->setScale(1);
    // Puts level 1 back at (45, 110) at scale 1, since the opening view was fitted to a different
    // set of open levels.
    map->container->setPosition(45, 110);
    tap(Vec2(110, 160));
    EXPECT_TRUE(levelStarted());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 1);
}

TEST_F(LevelMap, NoLevelFileGivesAnEmptyMapThatStillAnswersGestures) {
    std::remove(Global::_levelsXml.c_str());
    MainMenuPirate::destroyInstance();
    showMenus();
    map = levelMap();
    EXPECT_FLOAT_EQ(map->container->getScale(), 1);
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    frames(1);
    map->zoomBy(-3);
    map->moveCorrect();
    // On a map with levels, three steps back would give 0.85. Without levels the box has no extent
    // to fit, and the scale has to stay at 1.
    EXPECT_FLOAT_EQ(map->container->getScale(), 1);
    tap(Vec2(240, 160));
    EXPECT_FALSE(levelStarted());
}

TEST_F(LevelMap, WorldPositionsAtTheEndsOfTheIntRangeAreBounded) {
    // Preview size times such a position once overflowed.
    pugi::xml_document doc;
    doc.load_file(Global::_levelsXml.c_str());
    pugi::xml_node second = doc.child("Levels").child("Level").next_sibling("Level");
    // The ends of the int range, as text. Even the preview width of 130 times the first is far
    // beyond an int.
    second.attribute("xLevel").set_value("2147483647");
    second.attribute("yLevel").set_value("-2147483648");
    doc.save_file(Global::_levelsXml.c_str());
    writeProgress(3);
    MainMenuPirate::destroyInstance();
    showMenus();
    map = levelMap();
    const LevelOnePreview* preview = map->previews[1];
    const engine::Size size = preview->getContentSize();
    // Positions are held within 100000 levels either way, which is 13,000,000 units here. That
    // fits an int and is still exact in a float.
    EXPECT_FLOAT_EQ(preview->getPositionX(), size.width * 100000);
    EXPECT_FLOAT_EQ(preview->getPositionY(), size.height * -100000);
    EXPECT_EQ(map->allMaxX, static_cast<int>(size.width) * 100001);
    EXPECT_GT(map->minScale, 0);
    map->moveCorrect();
    EXPECT_TRUE(std::isfinite(map->container->getPositionX()));
}

namespace {
class DamagedProgress : public MenuTest {};
}  // namespace

// A progress file cut short is left as it is, as always; the level map once showed every level
// closed, Next greyed and nothing to tap, and said nothing about why.
TEST_F(DamagedProgress, TheLevelMapSaysSoWithThePathAndLevelOneStaysPlayable) {
    const std::string truncated = "<?xml version=\"1.0\"?>\n<Levels>\n\t<Level open=\"1\" scores=\"3\" sco";
    writeFile(Global::_levelOptionsXml, truncated);
    showMenus();
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    LevelSelectLayer* map = levelMap();
    ASSERT_NE(map, nullptr);
    frames(1);

    engine::Node* notice = find(map, "ProgressNotice");
    ASSERT_NE(notice, nullptr);
    std::vector<std::string> lines;
    for (const engine::Node* child : notice->getChildren()) {
        lines.push_back(static_cast<const engine::Label*>(child)->getString());
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.front(), "Your progress file could not be read");
    EXPECT_EQ(lines.back(), Global::_levelOptionsXml);
    EXPECT_LE(notice->boundingBox().size.width, 480) << "a long path is made to fit";

    EXPECT_TRUE(map->previews[0]->open);
    EXPECT_FALSE(map->previews[1]->open);
    EXPECT_EQ(map->nextUnsolved(), 1) << "Next and N start level 1";
    tapNode(map->previews[0]);
    frames(1);
    EXPECT_EQ(engine::Director::getInstance().getRunningScene(), GameManager::getInstance());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 1);
    EXPECT_EQ(readFile(Global::_levelOptionsXml), truncated) << "and the file is left as it was";
}
