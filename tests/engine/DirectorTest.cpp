/*
 * Checks how the Director changes scenes, turns window points into drawing coordinates and passes
 * wheel and back-key events to layers. Scene changes are only requested by replaceScene and happen
 * when a frame is stepped, so the tests call stepFrames before looking at the result. The Director
 * and the view are shared by all tests here, so a test that changes the design size puts it back.
 * Scenes are retained by the test so that they can still be inspected after the Director has let
 * them go.
 */
#include "HeadlessEnvironment.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/ScrollDispatcher.h"
#include "engine/TransitionCrossFade.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::stepFrames;

namespace {
// Counts entries and exits and then hands on to Scene, whose own handling must still run for the
// stage state to be right.
class Tracked : public Scene {
  public:
    static Tracked* make() {
        auto* s = new Tracked();
        // The reference from new is given to the autorelease pool, so a test that wants to keep
        // the scene over a frame must retain it.
        s->autorelease();
        return s;
    }
    void onEnter() override {
        ++enters;
        Scene::onEnter();
    }
    void onExit() override {
        ++exits;
        Scene::onExit();
    }
    int enters = 0, exits = 0;
};
}  // namespace

TEST(Director, ReplacementTakesEffectOnTheNextFrameAndReleasesTheOldScene) {
    auto& d = Director::getInstance();
    Tracked* a = Tracked::make();
    a->retain();
    d.runWithScene(a);
    stepFrames(1);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_EQ(a->enters, 1);
    Tracked* b = Tracked::make();
    b->retain();
    d.replaceScene(b);
    // The request alone changes nothing: the old scene stays the running one until the next frame.
    EXPECT_EQ(d.getRunningScene(), a);
    stepFrames(1);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_EQ(a->exits, 1);
    // Only the test's own reference is left, so the Director and the pool have given theirs back.
    EXPECT_EQ(a->getReferenceCount(), 1);
    a->release();
    b->release();
}

TEST(Director, CrossFadeKeepsBothScenesRunningForItsDuration) {
    auto& d = Director::getInstance();
    Tracked* a = Tracked::make();
    a->retain();
    d.replaceScene(a);
    stepFrames(1);
    Tracked* b = Tracked::make();
    b->retain();
    d.replaceScene(TransitionCrossFade::create(1.0f, b));
    stepFrames(2);
    EXPECT_TRUE(a->isRunning());
    EXPECT_TRUE(b->isRunning());
    // The fade lasts 60 frames. Together with the two above, 62 have passed, which leaves room for
    // the frames on which the scenes are handed over.
    stepFrames(60);
    EXPECT_EQ(d.getRunningScene(), b);
    EXPECT_FALSE(a->isRunning());
    // The scene entered when the fade began and must not enter a second time when it becomes the
    // running scene.
    EXPECT_EQ(b->enters, 1);
    EXPECT_EQ(a->exits, 1);

    // A duration of 0 hands over on the next frame.
    d.replaceScene(TransitionCrossFade::create(0.0f, a));
    stepFrames(3);
    EXPECT_EQ(d.getRunningScene(), a);
    EXPECT_FALSE(b->isRunning());
    a->release();
    b->release();
}

struct ShowAllCase {
    float designW, designH;
    Vec2 framePoint;
    Vec2 expectedGL;
};

class ShowAll : public ::testing::TestWithParam<ShowAllCase> {};

TEST_P(ShowAll, WindowPointsMapToDrawingCoordinatesThroughTheViewport) {
    const ShowAllCase& c = GetParam();
    GLView* view = GLView::getInstance();
    // Kept so that the view can be given its old design size at the end, as later tests use the
    // same view.
    const Size design = view->getDesignResolutionSize();
    view->setDesignResolutionSize(c.designW, c.designH, ResolutionPolicy::ShowAll);
    // frameToView takes off the bars and the scale, and convertToGL flips y. For the 960 x 320
    // design the scale is 0.5 with 80 px above, so (240, 160) becomes x 240 / 0.5 = 480 and y (160
    // - 80) / 0.5 = 160, flipped to 320 - 160 = 160.
    const Vec2 gl = Director::getInstance().convertToGL(view->frameToView(c.framePoint));
    EXPECT_NEAR(gl.x, c.expectedGL.x, 1e-3);
    EXPECT_NEAR(gl.y, c.expectedGL.y, 1e-3);
    view->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::ShowAll);
}

// The test window is 480 x 320. Same aspect: plain flip of y. A wider design leaves bars above and
// below: design 960 x 320 scales by 0.5 and sits 80 px down.
INSTANTIATE_TEST_SUITE_P(Director, ShowAll,
                         ::testing::Values(ShowAllCase{480, 320, {0, 0}, {0, 320}},
                                           ShowAllCase{480, 320, {100, 300}, {100, 20}},
                                           ShowAllCase{240, 160, {100, 300}, {50, 10}},
                                           ShowAllCase{960, 320, {0, 80}, {0, 320}},
                                           ShowAllCase{960, 320, {240, 160}, {480, 160}}));

TEST(Director, ALayerHearsTheWheelAndTheBackKeyOnlyWhileOnStage) {
    struct Listener : public engine::Layer {
        Listener() {
            autorelease();
            setScrollEnabled(true);
            setKeypadEnabled(true);
        }
        void onScroll(float steps, const Vec2& at) override {
            total += steps;
            where = at;
        }
        void keyBackClicked() override { ++backs; }
        float total = 0;
        Vec2 where;
        int backs = 0;
    };
    auto& d = Director::getInstance();
    Scene* scene = Scene::create();
    scene->retain();
    auto* listener = new Listener();
    listener->retain();
    scene->addChild(listener);
    // Both listeners are already enabled, but the scene is not on stage, so the step must not be
    // added.
    d.getScrollDispatcher().dispatch(1, Vec2(1, 1));
    EXPECT_EQ(listener->total, 0);
    d.replaceScene(scene);
    stepFrames(1);
    d.getScrollDispatcher().dispatch(2, Vec2(10, 20));
    d.getScrollDispatcher().dispatch(-0.5f, Vec2(30, 40));
    d.getKeypadDispatcher().dispatchBack();
    // 2 - 0.5 = 1.5; the step sent before the scene entered is missing from the sum.
    EXPECT_FLOAT_EQ(listener->total, 1.5f);
    EXPECT_EQ(listener->where, Vec2(30, 40));
    EXPECT_EQ(listener->backs, 1);
    // The test's own reference keeps the listener alive after its removal, so its counters can
    // still be read below.
    scene->removeChild(listener, true);
    d.getScrollDispatcher().dispatch(1, Vec2(1, 1));
    d.getKeypadDispatcher().dispatchBack();
    EXPECT_FLOAT_EQ(listener->total, 1.5f);
    EXPECT_EQ(listener->backs, 1);
    listener->release();
    scene->release();
}
