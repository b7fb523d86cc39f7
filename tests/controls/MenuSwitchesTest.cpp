#include "ControlsFixture.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "menus/ButtonExitGame.h"
#include "world/ButtonSound.h"

using controlstest::ControlsTest;

namespace {

// The two small switches of the main menu, on a button layer of their own in a scene of their own.
class MenuSwitches : public ControlsTest {
  protected:
    void SetUp() override {
        ControlsTest::SetUp();
        if (IsSkipped()) {
            return;
        }
        scene = engine::Scene::create();
        scene->retain();
        buttons = engine::Layer::create();
        // Held here too: the way out takes it out of the scene.
        buttons->retain();
        sound = ButtonSound::create();
        exit = ButtonExitGame::create();
        buttons->addChild(sound);
        buttons->addChild(exit);
        scene->addChild(buttons);
        engine::Director::getInstance().replaceScene(scene);
        step(1);
    }
    void TearDown() override {
        if (scene != nullptr) {
            buttons->release();
            scene->release();
        }
        ControlsTest::TearDown();
    }
    // The switches' layer sits at the scene's origin, which is the window's.
    void pressInWindow(const ButtonGuiBase* button) {
        const engine::Size win = engine::Director::getInstance().getWinSize();
        const float mx = (win.width - static_cast<float>(Global::_widthGame)) / 2;
        const float my = (win.height - static_cast<float>(Global::_heightGame)) / 2;
        tap(button->getPosition() - engine::Vec2(mx, my));
    }

    engine::Scene* scene = nullptr;
    engine::Layer* buttons = nullptr;
    ButtonSound* sound = nullptr;
    ButtonExitGame* exit = nullptr;
};

}  // namespace

TEST_F(MenuSwitches, TheSoundSwitchShowsTheStateItSets) {
    EXPECT_EQ(sound->getPosition(), engine::Vec2(Global::correctW(310), Global::correctH(40)));
    ASSERT_TRUE(AudioManager::getInstance()->soundOn);
    EXPECT_EQ(sound->getPictureName(), "button_sound");
    pressInWindow(sound);
    EXPECT_FALSE(AudioManager::getInstance()->soundOn);
    EXPECT_EQ(sound->getPictureName(), "button_sound_no");
    EXPECT_TRUE(sound->isScaling);
    pressInWindow(sound);
    EXPECT_TRUE(AudioManager::getInstance()->soundOn);
    EXPECT_EQ(sound->getPictureName(), "button_sound");
}

TEST_F(MenuSwitches, TheWayOutTakesItsLayerAwayAndEndsTheGameWhenOffline) {
    EXPECT_EQ(exit->getPictureName(), "ButtonExit");
    auto& director = engine::Director::getInstance();
    const bool endedBefore = director.isEndRequested();
    ASSERT_FALSE(endedBefore);
    pressInWindow(exit);
    EXPECT_EQ(buttons->getParent(), nullptr);
    // No connection check has answered yet, so the rating prompt has nothing to offer.
    EXPECT_TRUE(director.isEndRequested());
}
