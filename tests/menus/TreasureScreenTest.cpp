/*
 * Opens the treasure screen through the main menu and checks what it builds from the treasure
 * file: which slot each entry takes, which animation frame shows it as found or not, and where the
 * fixed parts stand. The screen reads the file when it opens, so a test writes or removes the file
 * before calling open(). The checks walk the screen's direct children, telling them apart by
 * description, picture name or the single animation they hold.
 */
#include "MenuFixture.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Sprite.h"
#include "graphics/AnimSprite.h"
#include "menus/MainMenuPirate.h"
#include "menus/TreasureSpr.h"

#include <cstdio>
#include <tuple>

using engine::Vec2;
using menutest::MenuTest;

namespace {
class TreasureScreen : public MenuTest {
  protected:
    // Through the main menu's treasure button, as a player opens it.
    TreasureSpr* open() {
        frames(1);
        tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "TreasureButton"));
        // The cast relies on the description alone; tests that go on to use the screen first
        // assert that it is not null.
        return static_cast<TreasureSpr*>(find(MainMenuPirate::getInstance()->getRootNode(), "TreasureSpr"));
    }
    // The treasure animations on the screen by the slot they stand on (design units), frame shown.
    std::vector<std::tuple<float, float, int>> treasures(TreasureSpr* screen) const {
        // A treasure is a child holding exactly one node, an AnimSprite: the position comes from
        // the holder, the frame from the animation. The result keeps the order of the children, so
        // expected lists must follow it too.
        std::vector<std::tuple<float, float, int>> out;
        for (engine::Node* child : screen->getChildren()) {
            if (child->getChildrenCount() == 1 && child->getChildren()[0]->getDescription() == "AnimSprite") {
                auto* anim = static_cast<AnimSprite*>(child->getChildren()[0]);
                out.emplace_back(child->getPositionX(), child->getPositionY(), anim->getFrameNow());
            }
        }
        return out;
    }
};
}  // namespace

// Frame 0 means found and 1 not found. The value is read as a number equal to one: "01" on id 2
// gives frame 0, while "2" on id 4 and the absent attribute on id 3 give frame 1. Ids 0 to 5 fill
// three columns from the top down, and the bottom row holds id 7 on the left and id 6 on the
// right.
TEST_F(TreasureScreen, EachTreasureStandsInItsSlotFoundOrNot) {
    writeFile(Global::_tresureXml,
              "<Treasures>"
              "<treasure id=\"0\" open=\"1\" name=\"cup\"/><treasure id=\"1\" open=\"0\" name=\"shest\"/>"
              "<treasure id=\"2\" open=\"01\" name=\"diamond\"/><treasure id=\"3\" name=\"egg\"/>"
              "<treasure id=\"4\" open=\"2\" name=\"harp\"/><treasure id=\"5\" open=\"1\" name=\"lamp\"/>"
              "<treasure id=\"6\" open=\"0\" name=\"staf\"/><treasure id=\"7\" open=\"1\" name=\"crown\"/>"
              "<treasure id=\"9\" open=\"1\" name=\"cup\"/><treasure id=\"3\" open=\"1\" name=\"spoon\"/>"
              "</Treasures>");
    showMenus();
    TreasureSpr* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::tuple<float, float, int>> expected = {{100, 240, 0}, {100, 155, 1}, {240, 240, 0},
                                                                 {240, 155, 1}, {380, 240, 1}, {380, 155, 0},
                                                                 {310, 70, 1},  {170, 70, 0}};
    EXPECT_EQ(treasures(screen), expected) << "an unknown id or name takes no slot";
    // This local hides the fixture's frames() for the rest of the body, so no further frames can
    // be run by that name below it.
    int frames = 0;
    for (engine::Node* child : screen->getChildren()) {
        if (auto* s = dynamic_cast<engine::Sprite*>(child);
            s != nullptr && s->getPictureName() == "TreasureFrame") {
            ++frames;
        }
    }
    // Ten entries still give eight frames: the number follows the slots, not the file.
    EXPECT_EQ(frames, 8);
}

TEST_F(TreasureScreen, BackLeavesAndReopeningReadsTheFileAgain) {
    writeFile(Global::_tresureXml, "<Treasures><treasure id=\"7\" open=\"0\" name=\"crown\"/></Treasures>");
    showMenus();
    // The file has one entry, so the crown is the only animation and stands at index 0; at()
    // throws if the screen shows none.
    EXPECT_EQ(std::get<2>(treasures(open()).at(0)), 1);
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    // Found in a level meanwhile.
    writeFile(Global::_tresureXml, "<Treasures><treasure id=\"7\" open=\"1\" name=\"crown\"/></Treasures>");
    EXPECT_EQ(std::get<2>(treasures(open()).at(0)), 0);
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"TreasureSpr"});
}

// With no entries to show, the screen must still open and keep its Menu button, so the player has
// a way out.
TEST_F(TreasureScreen, AMissingFileGivesEmptyFrames) {
    std::remove(Global::_tresureXml.c_str());
    showMenus();
    TreasureSpr* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(treasures(screen).empty());
    EXPECT_NE(find(screen, "ButtonMenuTrea"), nullptr);
}

// The first cup is not found and its 10000 copies are, so frame 1 at (100, 240) proves that the
// first entry wins. The crown comes after all the copies, and its frame 0 at (170, 70) proves that
// skipping duplicates does not stop the reading.
TEST_F(TreasureScreen, RepeatedIdsShowTheFirstEntryOnce) {
    // A file with thousands of copies of one entry once drew a sprite for each of them.
    std::string text = "<Treasures><treasure id=\"0\" open=\"0\" name=\"cup\"/>";
    for (int i = 0; i < 10000; ++i) {
        text += "<treasure id=\"0\" open=\"1\" name=\"cup\"/>";
    }
    text += "<treasure id=\"7\" open=\"1\" name=\"crown\"/></Treasures>";
    writeFile(Global::_tresureXml, text);
    showMenus();
    TreasureSpr* screen = open();
    ASSERT_NE(screen, nullptr);
    const std::vector<std::tuple<float, float, int>> expected = {{100, 240, 1}, {170, 70, 0}};
    EXPECT_EQ(treasures(screen), expected);
}

// On the smallest screen everything of the screen stands inside it, the title above the case, the
// frames and the "Menu" button inside the case and clear of each other.
TEST_F(TreasureScreen, TheTitleTheCaseTheFramesAndMenuEachHaveTheirOwnPlace) {
    showMenus();
    TreasureSpr* screen = open();
    ASSERT_NE(screen, nullptr);
    engine::Rect title, board, menu;
    std::vector<engine::Rect> frames;
    for (engine::Node* child : screen->getChildren()) {
        const std::string d = child->getDescription();
        if (d == "Label") {
            title = child->boundingBox();
        } else if (d == "ButtonMenuTrea") {
            menu = child->boundingBox();
        } else if (auto* s = dynamic_cast<engine::Sprite*>(child)) {
            if (s->getPictureName() == "TreasureBoard") {
                board = s->boundingBox();
            } else if (s->getPictureName() == "TreasureFrame") {
                frames.push_back(s->boundingBox());
            }
        }
    }
    // Without this count the loop over the frames below could pass on an empty list.
    ASSERT_EQ(frames.size(), 8u);
    const engine::Rect screenBox(0, 0, 480, 320);
    // Shared edges count as inside, so a box flush with its container passes.
    auto inside = [](const engine::Rect& inner, const engine::Rect& outer) {
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    };
    EXPECT_TRUE(inside(title, screenBox)) << "the title stays on the screen";
    // With y pointing up, the title's lower edge must be level with the case's upper edge or
    // higher.
    EXPECT_GE(title.getMinY(), board.getMaxY()) << "above the case";
    EXPECT_TRUE(inside(board, screenBox));
    EXPECT_TRUE(inside(menu, board)) << "Menu in the case, not over its corner";
    for (const engine::Rect& frame : frames) {
        EXPECT_TRUE(inside(frame, board));
        // Two upright boxes are clear of each other when one ends before the other begins on at
        // least one axis, hence four alternatives joined by "or". Touching is allowed: a frame
        // ending at x = 200 beside a button starting at x = 200 passes.
        const bool apart = frame.getMaxX() <= menu.getMinX() || menu.getMaxX() <= frame.getMinX() ||
                           frame.getMaxY() <= menu.getMinY() || menu.getMaxY() <= frame.getMinY();
        EXPECT_TRUE(apart);
    }
}
