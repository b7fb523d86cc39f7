/*
 * Drives the main menu with touches, the back key and frames of the director's loop, then checks
 * which layers hang under the menu root, which scene is running and what the audio backend
 * recorded. The tests begin with showMenus(), which makes the menus the running scene; taps go
 * through the touch dispatcher, and frames() follows before a test looks for a scene change.
 * Menus, game, audio and Global settings are shared singletons or statics, so progress has to be
 * written before the menus are built. The last two tests leave the buttons alone and check the
 * moving background by placing its parts and stepping them.
 */
#include "MenuFixture.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "graphics/TextureManager.h"
#include "menus/BackgroundMenu.h"
#include "menus/CloudMenu.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuPirate.h"
#include "menus/OneWater.h"
#include "menus/ShipMenu.h"
#include "world/ButtonSound.h"
#include "world/ExitButton.h"
#include "world/GuiAll.h"

#include <algorithm>

using engine::Vec2;
using menutest::MenuTest;

namespace {
class MainMenu : public MenuTest {
  protected:
    // Compares pointers: the game counts as running while the GameManager singleton itself is the
    // director's scene.
    bool gameRunning() const {
        return engine::Director::getInstance().getRunningScene() == GameManager::getInstance();
    }
    // Searches afresh on each call, since a layer may have been replaced since the last one. A
    // missing button gives null, which tapNode() reports as a failure.
    engine::Node* button(const std::string& description) const {
        return find(MainMenuPirate::getInstance()->getRootNode(), description);
    }
};
}  // namespace

TEST_F(MainMenu, ANewPlayerGoesFromPlayStraightIntoLevelOne) {
    // Replaces the three open levels that SetUp() wrote, and does so before showMenus(), so that
    // the menus are built on this progress.
    writeProgress(1);
    showMenus();
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    EXPECT_TRUE(MainMenuPirate::firstPlay());
    tapNode(button("ButtonMenuPlay"));
    frames(1);
    EXPECT_TRUE(gameRunning());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 1);
    EXPECT_EQ(musicPlays(), 1);
    // The menus fade out as they were, without a map the player has not seen yet.
    EXPECT_TRUE(menuLayers().empty());
    // Leaving the level, the player finds the level map, not the main menu.
    GuiAll::getInstance()->exitButton->actionGo();
    frames(1);
    EXPECT_FALSE(gameRunning());
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"LevelSelectLayer"});
}

TEST_F(MainMenu, AReturningPlayerGetsTheMapAndTheFingerOnPlayIsNoTap) {
    writeProgress(3);
    showMenus();
    EXPECT_FALSE(MainMenuPirate::firstPlay());
    // Pressed in the middle of the play button, which lies over level 2's place on the map.
    tapNode(button("ButtonMenuPlay"));
    frames(1);
    EXPECT_FALSE(gameRunning());
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"LevelSelectLayer"});
    // Counted since SetUp() cleared the recording, so neither the main menu nor the map may have
    // started a track.
    EXPECT_EQ(musicPlays(), 0);
    // Hits level 1's picture. Literal points work because the fixture fixes the previews at 130 x
    // 100; the next test taps level 2 at x 210, 130 further right.
    tap(Vec2(80, 110));
    frames(1);
    EXPECT_TRUE(gameRunning());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 1);
}

TEST_F(MainMenu, AFingerLiftedAfterComingBackFromALevelDoesNotBlockTheMap) {
    showMenus();
    tapNode(button("ButtonMenuPlay"));
    frames(1);
    tap(Vec2(80, 110));
    frames(1);
    ASSERT_TRUE(gameRunning());
    // The game's MAP button acts on touch-down; the finger comes up over the map.
    down(0, Vec2(20, 300));
    engine::Director::getInstance().replaceScene(MainMenuPirate::getInstance());
    MainMenuPirate::startAnim();
    MainMenuPirate::restartLevelSelectLayer(0);
    frames(1);
    // The touch began while the game was the running scene, so the map gets an end without a
    // beginning. It must not go on waiting for that finger.
    up(0, Vec2(20, 300));
    // With 0 here, a failure below tells a swallowed tap (0) from one that landed on level 1 (1).
    GameManager::getInstance()->currentLevel = 0;
    tap(Vec2(210, 110));
    frames(1);
    EXPECT_TRUE(gameRunning());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 2);
}

TEST_F(MainMenu, TheSeaStandsStillWhileALevelIsPlayed) {
    // With one open level the play button leads straight into the level, so a single tap leaves
    // the menus.
    writeProgress(1);
    showMenus();
    // Kept across both scene changes, so the test relies on the background staying the same object
    // while the game runs.
    CloudMenu* cloud = MainMenuPirate::getInstance()->getBackground()->clouds[2];
    const float x0 = cloud->getPositionX();
    frames(2);
    EXPECT_LT(cloud->getPositionX(), x0);
    tapNode(button("ButtonMenuPlay"));
    frames(1);
    ASSERT_TRUE(gameRunning());
    // Taken after the frame that switched scenes, so drift up to the switch does not count against
    // the thirty frames that follow.
    const float x1 = cloud->getPositionX();
    frames(30);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), x1);
    // Back from the level, as the game's exit control does it.
    engine::Director::getInstance().replaceScene(MainMenuPirate::getInstance());
    MainMenuPirate::startAnim();
    MainMenuPirate::restartLevelSelectLayer(0);
    frames(2);
    EXPECT_LT(cloud->getPositionX(), x1);
}

TEST_F(MainMenu, EachButtonReplacesTheMainMenuWithOneOtherLayer) {
    showMenus();
    tapNode(button("TreasureButton"));
    // Checked before another frame runs: the swap happens within the tap. Comparing the whole list
    // also proves that the old layer is gone.
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"TreasureSpr"});
    frames(1);
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuTrea"));
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    frames(1);
    engine::Director::getInstance().getKeypadDispatcher().dispatchBack();
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"RateSpr_1"});
}

TEST_F(MainMenu, TheSoundButtonShowsTheSoundSwitch) {
    showMenus();
    // The cast keeps null as null, so the assertion still catches a missing button. The type is
    // not checked at run time; it rests on the description.
    auto* sound = static_cast<ButtonSound*>(button("ButtonSound"));
    ASSERT_NE(sound, nullptr);
    EXPECT_EQ(sound->getPictureName(), "button_sound");
    tapNode(sound);
    EXPECT_FALSE(AudioManager::getInstance()->soundOn);
    EXPECT_EQ(sound->getPictureName(), "button_sound_no");
    // A main menu built while the sound is off shows it off.
    frames(1);
    tapNode(button("TreasureButton"));
    frames(1);
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuTrea"));
    frames(1);
    // The main menu has been replaced and built again since the first lookup, so the earlier
    // pointer must not be used.
    sound = static_cast<ButtonSound*>(button("ButtonSound"));
    EXPECT_EQ(sound->getPictureName(), "button_sound_no");
    tapNode(sound);
    EXPECT_TRUE(AudioManager::getInstance()->soundOn);
    EXPECT_EQ(sound->getPictureName(), "button_sound");
}

TEST_F(MainMenu, CloudsWaterAndShipWrapAndTurnAtTheirLimits) {
    showMenus();
    BackgroundMenu* background = MainMenuPirate::getInstance()->getBackground();
    ASSERT_EQ(background->clouds.size(), 5u);
    ASSERT_EQ(background->waters.size(), 5u);

    CloudMenu* cloud = background->clouds[0];
    const float width = cloud->getContentSize().width;
    // A step of 0 seconds adds no travel, so only the limit check acts. A right edge at -10 stays;
    // at -10.01 the cloud restarts at x 490, 10 past the 480 wide game area, with its height kept.
    cloud->setPosition(-10 - width, 50);
    cloud->update(0);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), -10 - width) << "a right edge at exactly -10 stays";
    cloud->setPosition(-10.01f - width, 50);
    cloud->update(0);
    EXPECT_FLOAT_EQ(cloud->getPositionX(), 490);
    EXPECT_FLOAT_EQ(cloud->getPositionY(), 50);

    OneWater* water = background->waters[0];
    // wrapDistance is negative, the x at which a strip wraps, so w is the positive picture width.
    const float w = -water->wrapDistance;
    ASSERT_GT(w, 1);
    water->setPosition(-w, water->getPositionY());
    water->update(0);
    EXPECT_FLOAT_EQ(water->getPositionX(), -w);
    // Half a unit past the limit has to survive the wrap: -w - 0.5 + w = -0.5. Restarting at 0
    // would make the sea jerk by the overshoot.
    water->setPosition(-w - 0.5f, water->getPositionY());
    water->update(0);
    EXPECT_FLOAT_EQ(water->getPositionX(), -0.5f) << "the jump is one whole picture width";
    EXPECT_FLOAT_EQ(water->speed, -10) << "the far strip, at the 480 class";

    // Rocking between 0 and 7 design units at 5 per second, never stopping, once it has risen from
    // where the atlas places the picture.
    ShipMenu* ship = background->ship;
    ASSERT_GT(ship->bobSpeed, 0);
    // Waits for the first turn at the top. The cap of 600 frames keeps a ship that never turns
    // from hanging the test; the count of turns then fails instead.
    for (int i = 0; i < 60 * 10 && ship->bobSpeed > 0; ++i) {
        frames(1);
    }
    float lowest = 1e9f, highest = -1e9f;
    int turns = 0;
    float last = ship->bobSpeed;
    for (int i = 0; i < 60 * 10; ++i) {
        frames(1);
        lowest = std::min(lowest, ship->ship->getPositionY());
        highest = std::max(highest, ship->ship->getPositionY());
        // A turn is a change of sign in bobSpeed from one frame to the next.
        turns += (ship->bobSpeed > 0) != (last > 0) ? 1 : 0;
        last = ship->bobSpeed;
    }
    // One way takes 7 / 5 = 1.4 seconds, so at 60 frames a second about seven turns fit into the
    // 600 frames; three is a loose bound.
    EXPECT_GE(turns, 3);
    // The ship may pass a limit by part of a step before it turns. A step at 60 frames a second is
    // about 0.08, within the margin of 0.2.
    EXPECT_GT(lowest, -0.2f);
    EXPECT_LT(highest, 7.2f);
    EXPECT_GT(highest, 6.9f);
}

TEST_F(MainMenu, WaterStripsAreAtlasCopiesThatCoverTheGameAreaWhereverTheyScroll) {
    // Render textures or not, a strip stays a row of atlas sprites: baking it into a render target
    // made the driver wait on every frame.
    for (bool renderTextures : {false, true}) {
        Global::_useRenderTexture = renderTextures;
        // Menus that already exist would keep the strips built under the previous setting, so each
        // pass starts from a new instance.
        MainMenuPirate::destroyInstance();
        showMenus();
        for (OneWater* water : MainMenuPirate::getInstance()->getBackground()->waters) {
            const float w = -water->wrapDistance;
            ASSERT_GT(w, 1);
            ASSERT_GT(water->getChildrenCount(), 2u);
            // Right edge of the row covered so far. Copies of width 100 at 0, 100 and 200 move it
            // to 100, 200 and 300, and each copy must start at or before it. The walk expects the
            // children from left to right.
            float right = 0;
            for (engine::Node* copy : water->getChildren()) {
                auto* sprite = dynamic_cast<engine::Sprite*>(copy);
                ASSERT_NE(sprite, nullptr);
                EXPECT_EQ(sprite->getTexture(), TextureManager::getInstance()->texture);
                EXPECT_LE(copy->getPositionX(), right) << "no gap between neighbours";
                right = std::max(right, copy->getPositionX() + copy->getContentSize().width);
            }
            // Scrolled as far left as it goes (one picture width), the strip still reaches the right
            // edge.
            EXPECT_GE(right - w, static_cast<float>(Global::_widthGame));
        }
    }
}
