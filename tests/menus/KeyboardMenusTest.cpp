// The menus without a mouse: a focus the arrows, Tab and a controller move between the buttons, the
// press key pressing it; and the settings panel, whose volumes and fullscreen change at once and go
// into the settings file.
#include "MenuFixture.h"
#include "base/Settings.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/KeyPress.h"
#include "engine/KeypadDispatcher.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Sprite.h"
#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuActionButton.h"
#include "menus/MenuFocus.h"
#include "menus/SettingsPanel.h"
#include "menus/VolumeRow.h"

#include <filesystem>

using menutest::MenuTest;

namespace {

class KeyboardMenus : public MenuTest {
  protected:
    void TearDown() override {
        Settings::setFile("");
        Settings::current() = Settings();
        if (engine::GLView::getInstance()->isFullscreen()) {
            engine::GLView::getInstance()->setFullscreen(false);
        }
        MenuTest::TearDown();
    }
    void key(const std::string& name) {
        engine::KeyPress k;
        ASSERT_TRUE(engine::KeyPress::parse(name, k)) << name;
        engine::Director::getInstance().getKeypadDispatcher().dispatchKey(k);
        frames(1);
    }
    MenuFocus* focus() const {
        return static_cast<MenuFocus*>(find(MainMenuPirate::getInstance()->getRootNode(), "MenuFocus"));
    }
    // What has the focus, by its description, and whether it shows.
    std::string focused() const {
        MenuFocus* f = focus();
        if (f == nullptr || f->focusedNode() == nullptr) {
            return "none";
        }
        return f->focusedNode()->getDescription() + (f->isShown() ? "" : " (hidden)");
    }
    SettingsPanel* panel() const {
        return static_cast<SettingsPanel*>(
            find(MainMenuPirate::getInstance()->getRootNode(), "SettingsPanel"));
    }
    std::vector<float> volumesHeard() const {
        std::vector<float> v;
        for (const auto& e : audio->events()) {
            if (e.op == "setMusicVolume" || e.op == "setEffectsVolume") {
                v.push_back(e.value);
            }
        }
        return v;
    }
};

}  // namespace

TEST_F(KeyboardMenus, TheFocusGoesWhereTheArrowsPointAndTabGoesRound) {
    writeProgress(3);
    showMenus();
    EXPECT_EQ(focused(), "ButtonMenuPlay (hidden)");
    key("Down");
    EXPECT_EQ(focused(), "ButtonMenuPlay") << "the first key shows the focus where it is";
    struct Step {
        const char* key;
        const char* then;
    } steps[] = {
        {"Down", "TreasureButton"},    {"Right", "ButtonSound"},        {"Pad Right", "MenuActionButton"},
        {"Right", "MenuActionButton"},  // nothing further right on that row
        {"Up", "ButtonMenuPlay"},      {"Pad Up", "ButtonExitGame"},    {"Up", "ButtonExitGame"},
        {"Tab", "ButtonMenuPlay"},     {"shift+Tab", "ButtonExitGame"}, {"Shift+Tab", "MenuActionButton"},
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(focused(), s.then) << "after " << s.key;
    }
    // The press key presses what has the focus: the settings.
    key("Return");
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"SettingsPanel"});
    key("Escape");
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    // Enter presses play even before the focus shows.
    EXPECT_EQ(focused(), "ButtonMenuPlay (hidden)");
    key("Pad A");
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"LevelSelectLayer"});
}

TEST_F(KeyboardMenus, TheSettingsChangeAtOnceAndStayInTheFile) {
    writeProgress(3);
    const std::string file = dir + "config/quelvaro/settings.ini";
    Settings::setFile(file);
    showMenus();
    // The settings button of the main menu, by the mouse.
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "MenuActionButton"));
    frames(1);
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"SettingsPanel"});
    audio->clear();
    key("Down");
    EXPECT_EQ(focused(), "VolumeRow");
    key("Left");
    key("Pad Left");
    EXPECT_EQ(panel()->music->getVolume(), 80);
    EXPECT_EQ(Settings::current().musicVolume, 80);
    EXPECT_EQ(volumesHeard(), (std::vector<float>{0.8f, 0.9f, 0.8f, 0.8f}))
        << "each step sets both volumes, the music's second";
    std::string problem;
    EXPECT_EQ(Settings::parse(readFile(file), problem).musicVolume, 80) << "in the file at once";

    // The sound's volume, by the mouse: minus thrice, with a sound of the new volume each time.
    audio->clear();
    for (int i = 0; i < 3; ++i) {
        tapNode(panel()->sound->minus);
    }
    EXPECT_EQ(Settings::current().soundVolume, 50);
    int effects = 0;
    for (const auto& e : audio->events()) {
        effects += e.op == "playEffect" ? 1 : 0;
    }
    EXPECT_EQ(effects, 3);
    // At either end a volume stops.
    key("Down");
    for (int i = 0; i < 8; ++i) {
        key("Right");
    }
    EXPECT_EQ(panel()->sound->getVolume(), 100);
    for (int i = 0; i < 12; ++i) {
        key("Left");
    }
    EXPECT_EQ(panel()->sound->getVolume(), 0);
    EXPECT_EQ(Settings::parse(readFile(file), problem).soundVolume, 0);

    // Fullscreen from the panel, and the panel showing fullscreen switched by the key as well.
    key("Down");
    EXPECT_EQ(focused(), "Node");
    key("Return");
    EXPECT_TRUE(engine::GLView::getInstance()->isFullscreen());
    EXPECT_EQ(panel()->fullscreen->getPictureName(), "Check_on");
    engine::GLView::getInstance()->setFullscreen(false);
    frames(1);
    EXPECT_EQ(panel()->fullscreen->getPictureName(), "Check_off");

    // The Menu button, last, and a new panel shows the volumes kept.
    key("Down");
    EXPECT_EQ(focused(), "ButtonMenuTrea");
    key("Space");
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
    key("Left");
    key("Left");
    key("Right");
    key("Right");
    key("Return");
    EXPECT_EQ(panel()->music->getVolume(), 80);
    EXPECT_EQ(panel()->sound->getVolume(), 0);
}

TEST_F(KeyboardMenus, TheTreasureScreensMenuButtonTakesThePressKey) {
    writeProgress(3, "1");
    showMenus();
    MainMenuPirate::getInstance()->getRootNode()->removeChild(
        find(MainMenuPirate::getInstance()->getRootNode(), "ButtonsLayer"), true);
    MainMenuPirate::loadTreasure();
    EXPECT_EQ(focused(), "ButtonMenuTrea (hidden)");
    key("Return");
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
}
