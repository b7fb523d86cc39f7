// What the window system says, as it reaches the game: events are put into SDL's own queue under the
// offscreen driver and the view's pollEvents hands them on, as it does in a real window.
#include "HeadlessEnvironment.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDelegate.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/ScrollDelegate.h"
#include "engine/ScrollDispatcher.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Holds plain values and not the Touch, so a record stays as it was when the call came.
struct Seen {
    std::string phase;
    int id;
    bool mouse;
    Vec2 location;
};

// Claims every touch and writes down what it hears; the hand over the left half of the window.
class Recorder : public TargetedTouchDelegate {
  public:
    // Returning true claims the touch, so that its moves and its end are heard as well.
    bool onTouchBegan(Touch* t) override {
        seen.push_back({"began", t->getID(), t->isMouse(), t->getLocation()});
        return true;
    }
    void onTouchMoved(Touch* t) override {
        seen.push_back({"moved", t->getID(), t->isMouse(), t->getLocation()});
    }
    void onTouchEnded(Touch* t) override {
        seen.push_back({"ended", t->getID(), t->isMouse(), t->getLocation()});
    }
    // The design area is 480 wide, so 240 is its middle. Hovers are kept apart from seen, which
    // lets a test show that a hover was not taken for a touch.
    Cursor onHover(Touch* t) override {
        hovers.push_back(t->getLocation());
        return t->getLocation().x < 240 ? Cursor::Hand : Cursor::Arrow;
    }
    void onHoverEnded() override { ++hoverEnds; }
    std::vector<Seen> seen;
    std::vector<Vec2> hovers;
    int hoverEnds = 0;
};

// One object hears both keys and wheel, so it is added to two dispatchers and must be removed from
// both.
class Keys : public KeypadDelegate, public ScrollDelegate {
  public:
    void keyBackClicked() override { names.push_back("BACK"); }
    // toString puts the modifiers in front, as in "Ctrl+Q"; a held key is marked, so that a repeat
    // can be told from a second press.
    void keyPressed(const KeyPress& k) override {
        names.push_back(k.toString() + (k.repeat ? " (repeat)" : ""));
    }
    void onScroll(float steps, const Vec2& at) override { wheel.push_back({steps, at}); }
    std::vector<std::string> names;
    std::vector<std::pair<float, Vec2>> wheel;
};

// Pushes made-up events into SDL's queue and records what comes out. The helpers below only queue
// an event; nothing reaches the delegates until the test calls pollEvents, so a test decides which
// events are seen in one look.
class GLViewEvents : public ::testing::Test {
  protected:
    void SetUp() override {
        view = GLView::getInstance();
        ASSERT_NE(view, nullptr);
        window = SDL_RenderGetWindow(static_cast<SDL_Renderer*>(view->getNativeRenderer()));
        // Events left by earlier tests are handled and the rest dropped before the delegates are
        // added, so the records start empty.
        view->pollEvents();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        auto& d = Director::getInstance();
        d.getTouchDispatcher().addTargetedDelegate(&recorder, 0, true);
        d.getKeypadDispatcher().addDelegate(&keys);
        d.getScrollDispatcher().addDelegate(&keys);
    }
    void TearDown() override {
        auto& d = Director::getInstance();
        // The view outlives the test, so the pointer is moved out of the window; otherwise the
        // next test would begin with a hover.
        view->movePointer({-1, -1});
        // The dispatchers hold pointers to members of this fixture, which is destroyed after
        // TearDown.
        d.getTouchDispatcher().removeDelegate(&recorder);
        d.getKeypadDispatcher().removeDelegate(&keys);
        d.getScrollDispatcher().removeDelegate(&keys);
        d.getKeypadDispatcher().setShortcutHandler(nullptr);
    }

    // x and y are window pixels counted from the top left. The value of which tells a real mouse,
    // 0 here, from one that SDL makes up from touches, SDL_TOUCH_MOUSEID.
    void mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.windowID = SDL_GetWindowID(window);
        e.button.which = which;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.which = which;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    // Unlike the mouse, a finger's x and y are fractions of the window from 0 to 1, again from the
    // top left.
    void finger(Uint32 type, SDL_TouchID device, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = device;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        SDL_PushEvent(&e);
    }
    // Only the key going down is sent. A held key is the same event with repeat set to 1.
    void key(SDL_Keycode sym, Uint16 mod = 0, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.windowID = SDL_GetWindowID(window);
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        e.key.repeat = repeat;
        SDL_PushEvent(&e);
    }
    // This only reports a change. The real window is not minimised or unfocused by it.
    void windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window);
        e.window.event = what;
        SDL_PushEvent(&e);
    }

    GLView* view = nullptr;
    SDL_Window* window = nullptr;
    Recorder recorder;
    Keys keys;
};

}  // namespace

TEST_F(GLViewEvents, TheMouseIsTouchZeroAndSaysSoFingersAreNot) {
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50);
    mouseMotion(110, 60);
    mouseButton(SDL_MOUSEBUTTONUP, 120, 70);
    // What SDL makes up from a touch screen is neither mouse nor finger here.
    mouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID);
    mouseButton(SDL_MOUSEBUTTONUP, 5, 5, SDL_TOUCH_MOUSEID);
    // The other way round: a finger that SDL makes up from the mouse. Had any of these three been
    // let through, there would be more than 3 records below.
    finger(SDL_FINGERDOWN, SDL_MOUSE_TOUCHID, 0, 0.1f, 0.1f);
    view->pollEvents();
    ASSERT_EQ(recorder.seen.size(), 3u);
    const char* phases[3] = {"began", "moved", "ended"};
    // The window is 480 x 320 at scale 1 and the game counts y from the bottom, so 50 down becomes
    // 320 - 50 = 270.
    const Vec2 at[3] = {{100, 270}, {110, 260}, {120, 250}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(recorder.seen[i].phase, phases[i]);
        EXPECT_EQ(recorder.seen[i].id, 0);
        EXPECT_TRUE(recorder.seen[i].mouse) << phases[i];
        EXPECT_FLOAT_EQ(recorder.seen[i].location.x, at[i].x);
        EXPECT_FLOAT_EQ(recorder.seen[i].location.y, at[i].y);
    }

    recorder.seen.clear();
    // Both fingers are down at once, so each needs an id of its own until it is lifted.
    finger(SDL_FINGERDOWN, 7, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERDOWN, 7, 1002, 0.75f, 0.25f);
    finger(SDL_FINGERUP, 7, 1001, 0.25f, 0.5f);
    finger(SDL_FINGERUP, 7, 1002, 0.75f, 0.25f);
    view->pollEvents();
    ASSERT_EQ(recorder.seen.size(), 4u);
    // 0 belongs to the mouse, so fingers start at 1. SDL's own number, 1001, need not be the id
    // the game sees; what matters is that began and ended agree.
    EXPECT_GE(recorder.seen[0].id, 1);
    EXPECT_NE(recorder.seen[0].id, recorder.seen[1].id);
    EXPECT_EQ(recorder.seen[2].id, recorder.seen[0].id);
    for (const Seen& s : recorder.seen) {
        EXPECT_FALSE(s.mouse) << s.phase;
    }
    // 0.25 of 480 is 120. Heights are turned over: (1 - 0.5) * 320 = 160 and (1 - 0.25) * 320 =
    // 240.
    EXPECT_FLOAT_EQ(recorder.seen[0].location.x, 120);
    EXPECT_FLOAT_EQ(recorder.seen[0].location.y, 160);
    EXPECT_FLOAT_EQ(recorder.seen[1].location.y, 240);
}

TEST_F(GLViewEvents, TheWheelAndTheKeysReachTheirDelegates) {
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = SDL_GetWindowID(window);
    // The whole-number y stays 0, so the 2 steps expected below can only come from the precise
    // value.
    wheel.wheel.preciseY = 2;
    wheel.wheel.mouseX = 40;
    wheel.wheel.mouseY = 20;
    SDL_PushEvent(&wheel);
    // The same turn from a device with its direction reversed, which must arrive as -2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);
    // A wheel made up from touches is dropped, so three events give two records.
    wheel.wheel.which = SDL_TOUCH_MOUSEID;
    SDL_PushEvent(&wheel);
    key(SDLK_ESCAPE);
    key(SDLK_ESCAPE, 0, 1);  // held down: Back only once
    key(SDLK_SPACE);
    key(SDLK_SPACE, 0, 1);  // held down: a repeat, which most keys ignore
    // Left and right modifiers are not told apart: left Ctrl reads as Ctrl, right Alt as Alt.
    key(SDLK_q, KMOD_LCTRL);
    key(SDLK_RETURN, KMOD_RALT);
    key(SDLK_TAB, KMOD_LSHIFT);
    key(SDLK_KP_1);
    view->pollEvents();
    ASSERT_EQ(keys.wheel.size(), 2u);
    EXPECT_FLOAT_EQ(keys.wheel[0].first, 2);
    EXPECT_FLOAT_EQ(keys.wheel[1].first, -2);
    EXPECT_FLOAT_EQ(keys.wheel[0].second.x, 40);
    EXPECT_FLOAT_EQ(keys.wheel[0].second.y, 300);
    // Eight keys went in and seven names come out, since the repeated Escape says nothing.
    EXPECT_EQ(keys.names, (std::vector<std::string>{"BACK", "Space", "Space (repeat)", "Ctrl+Q", "Alt+Return",
                                                    "Shift+Tab", "Keypad 1"}));

    // The program's own keys are taken before any screen hears them.
    keys.names.clear();
    // Returning true takes the key. Ctrl+Q therefore never reaches the delegate, while a plain Q
    // does. The handler stays set until TearDown clears it.
    Director::getInstance().getKeypadDispatcher().setShortcutHandler(
        [](const KeyPress& k) { return k.ctrl && k.name == "Q"; });
    key(SDLK_q, KMOD_LCTRL);
    key(SDLK_q);
    view->pollEvents();
    EXPECT_EQ(keys.names, std::vector<std::string>{"Q"});

    // Which keys are Back is the program's to say.
    keys.names.clear();
    // This replaces the usual test rather than adding to it, so Escape becomes a key like any
    // other.
    Director::getInstance().getKeypadDispatcher().setBackKeyTest(
        [](const KeyPress& k) { return k.is("Backspace"); });
    key(SDLK_BACKSPACE);
    key(SDLK_ESCAPE);
    // Keys are judged when the queue is read, so this has to come before the test is taken away.
    view->pollEvents();
    // Null brings the usual test back, and Escape is Back once more.
    Director::getInstance().getKeypadDispatcher().setBackKeyTest(nullptr);
    key(SDLK_ESCAPE);
    view->pollEvents();
    EXPECT_EQ(keys.names, (std::vector<std::string>{"BACK", "Escape", "BACK"}));
}

// Parsing ignores case and takes modifiers in any order, but keeps the name in the window system's
// spelling. The same k is used throughout, so a parse must also clear the modifiers of the one
// before: "Shift+Tab" would otherwise still carry Ctrl and Alt.
TEST(KeyPress, NamesReadAsTheWindowSystemSpellsThem) {
    KeyPress k;
    ASSERT_TRUE(KeyPress::parse("space", k));
    EXPECT_TRUE(k.is("Space"));
    ASSERT_TRUE(KeyPress::parse("Ctrl+q", k));
    EXPECT_EQ(k.name, "Q");
    EXPECT_TRUE(k.ctrl && !k.alt);
    EXPECT_FALSE(k.is("Q")) << "a key with Ctrl is not the key alone";
    ASSERT_TRUE(KeyPress::parse("alt+ctrl+Return", k));
    EXPECT_TRUE(k.ctrl && k.alt);
    EXPECT_EQ(k.name, "Return");
    ASSERT_TRUE(KeyPress::parse("Keypad Enter", k));
    EXPECT_EQ(k.name, "Keypad Enter");
    ASSERT_TRUE(KeyPress::parse("SHIFT+tab", k));
    EXPECT_EQ(k.toString(), "Shift+Tab");
    ASSERT_TRUE(KeyPress::parse("pad left shoulder", k));
    EXPECT_EQ(k.toString(), "Pad Left Shoulder");
    EXPECT_TRUE(k.isPadButton());
    // Nothing at all, modifiers without a key, a name no key has, and a pad without a button it
    // knows.
    for (const char* bad : {"", "ctrl+", "Spacebar", "ctrl+alt+", "shift+", "Pad", "Pad Z"}) {
        EXPECT_FALSE(KeyPress::parse(bad, k)) << bad;
    }
}

// Two causes make one state: the game is in the background while either holds, and each change is
// reported by the one pollEvents call that sees it.
TEST_F(GLViewEvents, MinimisedOrUnfocusedIsTheBackgroundOnceUntilBothAreOver) {
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    GLView::EventResult r = view->pollEvents();
    EXPECT_TRUE(r.enteredBackground);
    EXPECT_FALSE(r.enteredForeground);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    r = view->pollEvents();
    EXPECT_FALSE(r.enteredBackground) << "already in the background";
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    r = view->pollEvents();
    EXPECT_FALSE(r.enteredForeground) << "still minimised";
    // Focus came back earlier, so this ends the last cause.
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    r = view->pollEvents();
    EXPECT_TRUE(r.enteredForeground);
    // Lost and found within one look at the queue is no pause at all.
    windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    r = view->pollEvents();
    // The state is compared once the queue is empty, so neither change is reported.
    EXPECT_FALSE(r.enteredBackground || r.enteredForeground);
}

TEST_F(GLViewEvents, TheHoveringPointerIsHeardEveryFrameAndChoosesTheCursor) {
    mouseMotion(100, 40);
    view->pollEvents();
    ASSERT_EQ(recorder.hovers.size(), 1u);
    EXPECT_FLOAT_EQ(recorder.hovers[0].x, 100);
    EXPECT_FLOAT_EQ(recorder.hovers[0].y, 280);
    EXPECT_EQ(view->getCursor(), Cursor::Hand);
    // The queue is empty here; the hover comes from the call itself, one for each look.
    view->pollEvents();
    EXPECT_EQ(recorder.hovers.size(), 2u) << "a pointer standing still is still there";
    EXPECT_TRUE(recorder.seen.empty()) << "hovering is no touch";

    mouseMotion(300, 40);
    view->pollEvents();
    EXPECT_EQ(view->getCursor(), Cursor::Arrow);

    // A pressed button is a touch, not a hover.
    recorder.hovers.clear();
    mouseButton(SDL_MOUSEBUTTONDOWN, 100, 40);
    // With the button down this goes to the recorder as a moved touch.
    mouseMotion(110, 40);
    view->pollEvents();
    EXPECT_TRUE(recorder.hovers.empty());
    mouseButton(SDL_MOUSEBUTTONUP, 110, 40);
    view->pollEvents();
    EXPECT_EQ(recorder.hovers.size(), 1u) << "hovering resumes where the button came up";

    windowEvent(SDL_WINDOWEVENT_LEAVE);
    view->pollEvents();
    // The count runs over the whole test, so pressing the button did not end the hover; only
    // leaving the window did.
    EXPECT_EQ(recorder.hoverEnds, 1);
    // The last hover, at x 110, had asked for the hand.
    EXPECT_EQ(view->getCursor(), Cursor::Arrow);
    recorder.hovers.clear();
    view->pollEvents();
    EXPECT_TRUE(recorder.hovers.empty());
}

namespace {
// Solid red over the design area and 100 units beyond it on every side.
class Overreach : public Node {
  public:
    // The overhang is there to be cut off: without clipping, red would show in the bars beside the
    // picture.
    void draw(Renderer& renderer, const AffineTransform& t, int) override {
        const Size d = Director::getInstance().getWinSize();
        const Vec2 corners[4] = {
            {-100, -100}, {d.width + 100, -100}, {d.width + 100, d.height + 100}, {-100, d.height + 100}};
        renderer.drawSolidPolygon(corners, 4, t, Color4F{1, 0, 0, 1});
    }
};
}  // namespace

TEST_F(GLViewEvents, AResizedWindowIsFittedDrawnOnlyInsideAndCapturedAtItsNewSize) {
    auto& d = Director::getInstance();
    Scene* scene = Scene::create();
    scene->retain();
    auto* red = new Overreach();
    scene->addChild(red);
    // The scene holds the node now, so the reference from new is given up.
    red->release();
    d.replaceScene(scene);
    const Size before = view->getFrameSize();

    SDL_SetWindowSize(window, 960, 400);
    // The view learns of the new size from the queue, so it is read before anything is checked.
    view->pollEvents();
    EXPECT_EQ(view->getFrameSize().width, 960);
    EXPECT_EQ(view->getFrameSize().height, 400);
    // The smaller of 960 / 480 = 2 and 400 / 320 = 1.25. The picture is then 480 * 1.25 = 600
    // wide, which leaves a bar of (960 - 600) / 2 = 180 on each side.
    EXPECT_FLOAT_EQ(view->getScale(), 1.25f);
    EXPECT_FLOAT_EQ(view->getViewport().origin.x, 180);
    EXPECT_EQ(d.getWinSize().width, 480) << "the design area keeps its size";
    // The pixels read below need a frame drawn at the new size.
    testsupport::stepFrames(1);
    auto isRed = [&](int x, int y) { return view->readPixel(x, y) >> 8 == 0xff0000u; };
    auto isBlack = [&](int x, int y) { return view->readPixel(x, y) >> 8 == 0u; };
    // The picture covers columns 180 to 779, so the checks sit on both sides of each edge. It
    // fills the full height, so rows 0 and 399 are red.
    EXPECT_TRUE(isBlack(179, 200));
    EXPECT_TRUE(isRed(180, 200));
    EXPECT_TRUE(isRed(779, 0));
    EXPECT_TRUE(isRed(779, 399));
    EXPECT_TRUE(isBlack(780, 200));
    // A mouse click lands where the design area now is.
    mouseButton(SDL_MOUSEBUTTONDOWN, 180 + 125, 200);
    mouseButton(SDL_MOUSEBUTTONUP, 180 + 125, 200);
    view->pollEvents();
    ASSERT_FALSE(recorder.seen.empty());
    // 305 - 180 = 125 pixels into the picture, and 125 / 1.25 = 100. Upwards it is (400 - 200) /
    // 1.25 = 160.
    EXPECT_FLOAT_EQ(recorder.seen[0].location.x, 100);
    EXPECT_FLOAT_EQ(recorder.seen[0].location.y, 160);

    const std::string shot = (std::filesystem::temp_directory_path() / "quelvaro_resized.png").string();
    ASSERT_TRUE(view->saveScreenshot(shot));
    SDL_Surface* png = IMG_Load(shot.c_str());
    ASSERT_NE(png, nullptr);
    // The shot is of the whole window with its bars, not of the 480 x 320 design area.
    EXPECT_EQ(png->w, 960);
    EXPECT_EQ(png->h, 400);
    SDL_FreeSurface(png);
    std::filesystem::remove(shot);

    // Later tests share this window and count on its first size.
    SDL_SetWindowSize(window, static_cast<int>(before.width), static_cast<int>(before.height));
    view->pollEvents();
    EXPECT_EQ(view->getFrameSize().width, before.width);
    EXPECT_FLOAT_EQ(view->getScale(), 1);
    testsupport::stepFrames(1);
    EXPECT_TRUE(isRed(0, 0)) << "back on the window's own surface";
    scene->release();
}

// A window asked for beyond what a screen shows (headless: an 8K screen) is made no larger: the
// shape asked for, scaled down until it fits, and the game's picture is fitted into it as into any
// window. At 16384 x 16384 the view once took gigabytes and seconds a frame.
TEST_F(GLViewEvents, AWindowLargerThanAScreenIsScaledDownToFitOne) {
    const Size before = view->getFrameSize();
    struct Case {
        int w, h;
        float expectW, expectH;
    };
    // The limit is 7680 x 4320, and the side that overshoots most sets the factor. For 16384 x
    // 2048 it is 7680 / 16384 = 0.46875, so the height becomes 960; for 3000 x 9000 it is 4320 /
    // 9000 = 0.48, so the width becomes 1440. A window exactly at the limit is left alone.
    for (const Case& c : {Case{16384, 2048, 7680, 960}, Case{16384, 16384, 4320, 4320},
                          Case{3000, 9000, 1440, 4320}, Case{7680, 4320, 7680, 4320}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        view->setWindowSize(c.w, c.h);
        EXPECT_EQ(view->getFrameSize(), Size(c.expectW, c.expectH));
        // For 7680 x 960 this is the smaller of 16 and 3, so 3.
        EXPECT_FLOAT_EQ(view->getScale(), std::min(c.expectW / 480, c.expectH / 320));
    }
    view->setWindowSize(static_cast<int>(before.width), static_cast<int>(before.height));
    EXPECT_EQ(view->getFrameSize(), before);
}
