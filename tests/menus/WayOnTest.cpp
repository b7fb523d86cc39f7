// The way on through the world: which level "Next" (and N) starts, the doors a level still has to be
// walked through, and the finished journey.
#include "MenuFixture.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "game/GameManager.h"
#include "menus/ButtonNextLevel.h"
#include "menus/DoorMark.h"
#include "menus/LevelOnePreview.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuPirate.h"
#include "menus/TreasureSpr.h"

#include <pugixml.hpp>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using menutest::MenuTest;

namespace {

struct Progress {
    bool open;
    int scores;
    const char* doors;  // nullptr: no mark, as in a file from before doors were noted
};

// The fixture's world with level 2 given a door off its right edge into level 3, another off its top
// edge where no level lies, and level 4 made the goal of the cup.
class WayOn : public MenuTest {
  protected:
    void SetUp() override {
        MenuTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        pugi::xml_document doc;
        doc.load_file(Global::_levelsXml.c_str());
        pugi::xml_node level2 = doc.child("Levels").child("Level").next_sibling("Level");
        // Cells (12, 5) and (6, 9) in editor pixels, rows from the top.
        for (const auto& [x, y] : {std::pair{400, 144}, std::pair{208, 16}}) {
            pugi::xml_node door = level2.append_child("other");
            door.append_attribute("x") = x;
            door.append_attribute("y") = y;
            door.append_attribute("str") = "Door_4";
        }
        pugi::xml_node goal = level2.next_sibling("Level").next_sibling("Level").append_child("goal");
        goal.append_attribute("x") = 192;
        goal.append_attribute("y") = 160;
        goal.append_attribute("index") = 0;
        doc.save_file(Global::_levelsXml.c_str());
    }

    // Writes the files, builds the menus from them and opens the map.
    LevelSelectLayer* mapOf(const std::vector<Progress>& levels, bool cupFound) {
        std::string text = "<?xml version=\"1.0\"?>\n<Levels>\n";
        for (int i = 1; i <= Global::_countLevel; ++i) {
            const Progress p = i <= static_cast<int>(levels.size()) ? levels[static_cast<std::size_t>(i - 1)]
                                                                    : Progress{false, 0, nullptr};
            text += std::string("\t<Level open=\"") + (p.open ? "1" : "0") + "\" scores=\"" +
                    std::to_string(p.scores) + "\" scoreLevel=\"Yes\"" +
                    (p.doors != nullptr ? std::string(" doors=\"") + p.doors + "\"" : "") + " />\n";
        }
        writeFile(Global::_levelOptionsXml, text + "\t<Rate open=\"0\" />\n</Levels>\n");
        std::string treasures = "<?xml version=\"1.0\"?>\n<Treasures>\n";
        for (int id = 0; id < 8; ++id) {
            treasures += "\t<treasure id=\"" + std::to_string(id) + "\" open=\"" +
                         (id == 0 && cupFound ? "1" : "0") + "\" name=\"cup\" />\n";
        }
        writeFile(Global::_tresureXml, treasures + "</Treasures>\n");
        MainMenuPirate::destroyInstance();
        showMenus();
        tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
        frames(1);
        return levelMap();
    }

    ButtonNextLevel* nextButton() const { return levelMap()->nextButton; }
};

}  // namespace

TEST_F(WayOn, NextTakesStarsFirstThenADoorNotWalkedAndTheFinishedJourneyOpensTheTreasures) {
    struct Case {
        const char* what;
        std::vector<Progress> levels;
        bool cupFound;
        int next;
        bool finished;
    };
    const Progress done{true, 3, nullptr};
    const Progress closed{false, 0, nullptr};
    const std::vector<Case> cases = {
        {"a level without three stars comes before a door",
         {done, done, closed, closed, {true, 1, nullptr}},
         false,
         5,
         false},
        {"then the level whose door leads on", {done, done, closed, closed, done}, false, 2, false},
        // Its top door leads where no level lies: it asks for nothing.
        {"a door walked, noted in the file", {done, {true, 3, "right"}}, false, 0, false},
        {"a door walked, proved by the level open beyond it", {done, done, done}, false, 0, false},
        {"the goal without its treasure", {done, done, done, {true, 0, nullptr}}, false, 4, false},
        {"everything done and every treasure found", {done, done, done, {true, 0, nullptr}}, true, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelSelectLayer* map = mapOf(c.levels, c.cupFound);
        EXPECT_EQ(map->nextUnsolved(), c.next);
        EXPECT_EQ(map->everythingDone(), c.finished);
        ButtonNextLevel* next = nextButton();
        EXPECT_EQ(next->isEnabled(), c.next > 0 || c.finished);
        EXPECT_EQ(next->isFinished(), c.finished);
        EXPECT_EQ(next->getOpacity() == 255, c.next > 0 || c.finished) << "greyed only with nothing to do";
        const auto* caption = dynamic_cast<const engine::Label*>(find(next, "Label"));
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getString(), c.finished ? "All done" : "Next");

        GameManager::getInstance()->currentLevel = 0;
        engine::Director::getInstance().getKeypadDispatcher().dispatchKey(engine::KeyPress{"N"});
        frames(1);
        const bool started = engine::Director::getInstance().getRunningScene() == GameManager::getInstance();
        EXPECT_EQ(started, c.next > 0);
        EXPECT_EQ(GameManager::getInstance()->currentLevel, c.next);
        if (c.finished) {
            EXPECT_EQ(menuLayers(), std::vector<std::string>{"TreasureSpr"}) << "the journey's treasures";
        } else if (!started) {
            EXPECT_EQ(menuLayers(), std::vector<std::string>{"LevelSelectLayer"}) << "nothing to start";
        }
    }
}

TEST_F(WayOn, ADoorNotWalkedIsMarkedOnItsEdgeAtASizeThatReadsUntilItIsWalked) {
    const Progress done{true, 3, nullptr};
    LevelSelectLayer* map = mapOf({done, done}, false);
    // Level 2's right door leads into level 3; its top door leads nowhere and is not marked.
    ASSERT_EQ(map->doorMarks.size(), 1u);
    const DoorMark* mark = map->doorMarks[0];
    EXPECT_EQ(mark->level, 2);
    EXPECT_EQ(mark->side, GO_RIGHT);
    EXPECT_EQ(mark->getParent(), map->container);
    // Level 2's picture stands at (130, 0), 130 x 100: the door's row 5 on its right edge.
    EXPECT_EQ(mark->getPosition(), engine::Vec2(260, 55));
    for (float zoom : {-20.0f, 20.0f}) {
        map->zoomBy(zoom);
        EXPECT_GE(mark->getScale() * 40 * map->container->getScale(), 20 - 1e-3f)
            << "at scale " << map->container->getScale();
    }
    EXPECT_FALSE(mark->isPulsing()) << "it pulses only when the map points at it";

    // Walked through: no mark once the map is shown again.
    mapOf({done, {true, 3, "right"}}, false);
    EXPECT_TRUE(levelMap()->doorMarks.empty());
    // A closed level shows none.
    mapOf({done, {false, 0, nullptr}}, false);
    EXPECT_TRUE(levelMap()->doorMarks.empty());
}

TEST_F(WayOn, AfterAGoalsRevealTheMapCentresOnTheDoorThatLeadsOnWithItsMarkPulsing) {
    const Progress done{true, 3, nullptr};
    const Progress closed{false, 0, nullptr};
    const Progress goal{true, 0, nullptr};
    // The reveal's length: the menus' fade, the treasure large, its flight and its rest in the frame.
    const int revealFrames = static_cast<int>((TreasureSpr::kRevealFade + TreasureSpr::kRevealHold +
                                               TreasureSpr::kRevealFlight + TreasureSpr::kRevealRest) *
                                              60) +
                             2;
    struct Case {
        const char* what;
        const char* goOn;  // "wait", "back" or "menu"
        bool firstTreasure;
    };
    for (const Case& c :
         {Case{"the reveal's end", "wait", true}, Case{"Back", "back", true},
          Case{"the Menu button", "menu", true}, Case{"not the first treasure", "wait", false}}) {
        SCOPED_TRACE(c.what);
        mapOf({done, done, closed, goal}, true);
        if (!c.firstTreasure) {
            std::string text = readFile(Global::_tresureXml);
            text.replace(text.find("id=\"1\" open=\"0\""), 15, "id=\"1\" open=\"1\"");
            writeFile(Global::_tresureXml, text);
        }
        GameManager::getInstance()->currentLevel = 4;
        MainMenuPirate::revealTreasure(0);
        frames(2);
        ASSERT_EQ(menuLayers(), std::vector<std::string>{"TreasureSpr"});
        const std::string goOn = c.goOn;
        if (goOn == "wait") {
            frames(revealFrames - 10);
            EXPECT_EQ(menuLayers(), std::vector<std::string>{"TreasureSpr"}) << "still resting in its frame";
            frames(10);
        } else if (goOn == "back") {
            engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
        } else {
            tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuTrea"));
        }
        frames(1);
        ASSERT_EQ(menuLayers(), std::vector<std::string>{"LevelSelectLayer"});
        LevelSelectLayer* map = levelMap();
        ASSERT_EQ(map->doorMarks.size(), 1u);
        EXPECT_TRUE(map->doorMarks[0]->isPulsing());
        // Level 2's picture in the view above the buttons' strip, in its middle as far as the pan
        // limits let it be: level 2 lies on the world's bottom row and in its second column, so the
        // world's lower left corner stops 12 units inside the view's.
        const LevelOnePreview* level2 = map->previews[1];
        const float s = map->container->getScale();
        const engine::Vec2 at = map->container->getPosition();
        const float middleX = at.x + (level2->getPositionX() + 65) * s;
        const float middleY = at.y + (level2->getPositionY() + 50) * s;
        EXPECT_TRUE(std::abs(middleX - 240) < 0.5f || std::abs(at.x - 12) < 0.5f) << middleX;
        EXPECT_TRUE(std::abs(middleY - LevelSelectLayer::viewCentre().y) < 0.5f ||
                    std::abs(at.y - LevelSelectLayer::bandHeight() - 12) < 0.5f)
            << middleY;
        EXPECT_GE(middleX - 65 * s, 0);
        EXPECT_LE(middleX + 65 * s, 480);
        EXPECT_GE(middleY - 50 * s, LevelSelectLayer::bandHeight());
        EXPECT_LE(middleY + 50 * s, 320);
        ASSERT_EQ(map->wayOnLine != nullptr, c.firstTreasure);
        if (c.firstTreasure) {
            EXPECT_EQ(map->wayOnLine->getString(), "Level 2 has another door");
        }

        // Leaving the map ends the pointing.
        engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
        EXPECT_FALSE(map->doorMarks[0]->isPulsing());
        EXPECT_EQ(map->wayOnLine, nullptr);
    }
}
