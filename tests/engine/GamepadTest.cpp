// Game controllers as the window system reports them: a virtual controller (SDL's virtual joystick)
// plugged in and out while the view runs, its buttons, stick and triggers heard as key presses.
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDelegate.h"
#include "engine/KeypadDispatcher.h"
#include "engine/VirtualGamepad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

class Keys : public KeypadDelegate {
  public:
    void keyBackClicked() override { names.push_back("BACK"); }
    void keyPressed(const KeyPress& k) override { names.push_back(k.name + (k.repeat ? " (repeat)" : "")); }
    std::vector<std::string> names;
};

class Gamepad : public ::testing::Test {
  protected:
    void SetUp() override {
        view = GLView::getInstance();
        ASSERT_NE(view, nullptr);
        view->pollEvents();
        Director::getInstance().getKeypadDispatcher().addDelegate(&keys);
    }
    void TearDown() override {
        pad.reset();
        view->pollEvents();
        Director::getInstance().getKeypadDispatcher().removeDelegate(&keys);
        Director::getInstance().getKeypadDispatcher().setBackKeyTest(nullptr);
    }
    void plugIn() {
        std::string error;
        pad = VirtualGamepad::plugIn(error);
        ASSERT_NE(pad, nullptr) << error;
        view->pollEvents();
    }
    // Down and up again, each seen by the view.
    void press(const std::string& button) {
        ASSERT_TRUE(pad->setButton(button, true)) << button;
        view->pollEvents();
        pad->setButton(button, false);
        view->pollEvents();
    }
    void stick(float x, float y) {
        pad->setStick(x, y);
        view->pollEvents();
    }

    GLView* view = nullptr;
    Keys keys;
    std::unique_ptr<VirtualGamepad> pad;
};

}  // namespace

TEST_F(Gamepad, ButtonsStickAndTriggersArePresses) {
    plugIn();
    ASSERT_EQ(view->gameControllerCount(), 1u);
    for (const char* button : {"Pad A", "Pad Start", "Pad Left Shoulder", "Pad Up", "Pad Right"}) {
        press(button);
    }
    EXPECT_EQ(keys.names,
              (std::vector<std::string>{"Pad A", "Pad Start", "Pad Left Shoulder", "Pad Up", "Pad Right"}));

    // The stick is the d-pad once pushed past half way, again only after it has come back; a thumb
    // resting a little off the middle, or wavering near the edge, presses nothing.
    keys.names.clear();
    stick(-0.3f, 0);
    stick(-0.9f, 0);
    stick(-0.4f, 0);
    stick(-0.9f, 0);
    stick(0, 0);
    stick(-0.9f, 0);
    stick(0.9f, 0.1f);
    stick(0.1f, 0.95f);
    stick(0, -0.8f);
    stick(0, 0);
    EXPECT_EQ(keys.names,
              (std::vector<std::string>{"Pad Left", "Pad Left", "Pad Right", "Pad Down", "Pad Up"}));

    keys.names.clear();
    press("Pad Left Trigger");
    press("Pad Right Trigger");
    EXPECT_EQ(keys.names, (std::vector<std::string>{"Pad Left Trigger", "Pad Right Trigger"}));
    EXPECT_FALSE(pad->setButton("Pad Z", true));
    EXPECT_FALSE(pad->setButton("Space", true));

    // A button can be the Back key.
    keys.names.clear();
    Director::getInstance().getKeypadDispatcher().setBackKeyTest(
        [](const KeyPress& k) { return k.is("Pad B"); });
    press("Pad B");
    EXPECT_EQ(keys.names, std::vector<std::string>{"BACK"});
}

TEST_F(Gamepad, ADirectionHeldRepeatsCountedInFramesAndNothingElseDoes) {
    plugIn();
    // The d-pad's Down held for 36 looks at the queue: a press, then repeats at the 24th, 30th and
    // 36th; A held as long, once (SDL reports the buttons of one look in its own order).
    pad->setButton("Pad Down", true);
    pad->setButton("Pad A", true);
    for (int i = 0; i < 36; ++i) {
        view->pollEvents();
    }
    pad->setButton("Pad Down", false);
    pad->setButton("Pad A", false);
    for (int i = 0; i < 40; ++i) {
        view->pollEvents();
    }
    EXPECT_EQ(keys.names, (std::vector<std::string>{"Pad A", "Pad Down", "Pad Down (repeat)",
                                                    "Pad Down (repeat)", "Pad Down (repeat)"}));
    // The stick repeats as the d-pad does, and its last direction is the one that repeats.
    keys.names.clear();
    pad->setStick(0.9f, 0);
    for (int i = 0; i < 10; ++i) {
        view->pollEvents();
    }
    pad->setStick(0.9f, -0.9f);
    for (int i = 0; i < 24; ++i) {
        view->pollEvents();
    }
    stick(0, 0);
    EXPECT_EQ(keys.names, (std::vector<std::string>{"Pad Right", "Pad Up", "Pad Up (repeat)"}));
}

TEST_F(Gamepad, PluggedInAndOutWhileRunning) {
    plugIn();
    EXPECT_EQ(view->gameControllerCount(), 1u);
    pad.reset();
    view->pollEvents();
    EXPECT_EQ(view->gameControllerCount(), 0u) << "a controller pulled out is let go";
    plugIn();
    EXPECT_EQ(view->gameControllerCount(), 1u);
    press("Pad X");
    EXPECT_EQ(keys.names, std::vector<std::string>{"Pad X"});
    // A second one works beside the first.
    std::string error;
    std::unique_ptr<VirtualGamepad> second = VirtualGamepad::plugIn(error);
    ASSERT_NE(second, nullptr) << error;
    view->pollEvents();
    EXPECT_EQ(view->gameControllerCount(), 2u);
    second->setButton("Pad Y", true);
    view->pollEvents();
    second.reset();
    view->pollEvents();
    EXPECT_EQ(view->gameControllerCount(), 1u);
    EXPECT_EQ(keys.names, (std::vector<std::string>{"Pad X", "Pad Y"}));
}
