/*
 * Puts a menu button on a layer in a running scene, sends touches through the director's
 * dispatcher and counts which of the two handlers ran. A touch the button swallows raises its own
 * counter, and one it lets pass raises the layer's. The fixture builds the stage anew for each
 * test and takes its nodes off again afterwards, so no button stays registered for the next one.
 */
#include "HeadlessEnvironment.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "graphics/TextureManager.h"
#include "menus/ButtonMenuBase.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

class CountingButton : public ButtonMenuBase {
  public:
    // The creation reference goes to the autorelease pool, so later the parent's reference is what
    // keeps the button alive.
    CountingButton() : ButtonMenuBase(100, "Menu") { autorelease(); }
    void actionGo() override { ++presses; }
    int presses = 0;
};

class MapLayer : public engine::Layer {
  public:
    MapLayer() {
        autorelease();
        setTouchEnabled(true);
    }
    void onTouchesBegan(const std::vector<engine::Touch*>&) override { ++seen; }
    int seen = 0;
};

class MenuButton : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(std::string(QUELVARO_ASSETS) + "/GrAll/GrAll.xml")) {
            GTEST_SKIP() << "the generated atlas is not built";
        }
        engine::FileUtils::getInstance().setSearchPaths({QUELVARO_ASSETS});
        TextureManager::destroyInstance();
        scene_ = engine::Scene::create();
        scene_->retain();
        layer_ = new MapLayer();
        button_ = new CountingButton();
        scene_->addChild(layer_);
        layer_->addChild(button_);
        engine::Director::getInstance().replaceScene(scene_);
        testsupport::stepFrames(1);
    }
    void TearDown() override {
        // A skipped SetUp returns before the scene is made, yet TearDown still runs, so the
        // pointer may be null here.
        if (scene_ != nullptr) {
            scene_->removeAllChildrenWithCleanup(true);
            scene_->release();
        }
    }
    // A touch at a point of the drawing area (y up), as the window would report it.
    void touch(float x, float y) {
        // Window y runs downwards: with a height of 320, a point at y = 220 is sent as 100.
        const float winH = engine::Director::getInstance().getWinSize().height;
        auto& d = engine::Director::getInstance().getTouchDispatcher();
        d.dispatch(engine::TouchDispatcher::Phase::Began, {{0, {x, winH - y}}});
        d.dispatch(engine::TouchDispatcher::Phase::Ended, {{0, {x, winH - y}}});
    }

    engine::Scene* scene_ = nullptr;
    MapLayer* layer_ = nullptr;
    CountingButton* button_ = nullptr;
};

}  // namespace

TEST_F(MenuButton, IsCentredOnItsDesignHeightWithItsCaption) {
    const engine::Size size = button_->getContentSize();
    ASSERT_GT(size.width, 0);
    // 240 is half of the default width of 480, so this needs the screen statics at their defaults.
    EXPECT_FLOAT_EQ(button_->getPositionX(), 240 - size.width / 2);
    EXPECT_FLOAT_EQ(button_->getPositionY(), Global::correctH(100) - size.height / 2);
    EXPECT_EQ(button_->getPictureName(), "buttoMenu_1");
    ASSERT_EQ(button_->getChildrenCount(), 1u);
}

TEST_F(MenuButton, ActsOnTouchDownAndSwallowsTheTouch) {
    const engine::Rect box = button_->boundingBox();
    touch(box.getMinX() + box.size.width / 2, box.getMinY() + box.size.height / 2);
    EXPECT_EQ(button_->presses, 1);
    EXPECT_EQ(layer_->seen, 0);
}

TEST_F(MenuButton, ATouchOnTheBorderOrOutsideIsNotAPress) {
    const engine::Rect box = button_->boundingBox();
    const float midY = box.getMinY() + box.size.height / 2;
    for (float x : {box.getMinX(), box.getMaxX(), box.getMinX() - 5}) {
        touch(x, midY);
    }
    touch(box.getMinX() + 3, box.getMaxY());
    EXPECT_EQ(button_->presses, 0);
    // Three touches in the loop and one on the top edge make four, and the layer must get them
    // all.
    EXPECT_EQ(layer_->seen, 4);
}

TEST_F(MenuButton, LeavingTheStageUnregistersTheButton) {
    const engine::Rect box = button_->boundingBox();
    // This reference keeps the button readable after its removal; a final count of 1 shows that
    // nothing else still holds it.
    button_->retain();
    layer_->removeChild(button_, true);
    touch(box.getMinX() + box.size.width / 2, box.getMinY() + box.size.height / 2);
    EXPECT_EQ(button_->presses, 0);
    EXPECT_EQ(button_->getReferenceCount(), 1);
    button_->release();
}
