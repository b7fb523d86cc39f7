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
#include "menus/LevelOnePreview.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuActionButton.h"
#include "menus/MenuFocus.h"
#include "menus/SettingsPanel.h"
#include "menus/VolumeRow.h"

#include <filesystem>
#include <set>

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
    // How many of the focus's controls the arrows reach from the first, each way in turn.
    std::size_t reachedByArrows(MenuFocus* f) {
        std::set<int> seen{f->focused()};
        std::vector<int> todo{f->focused()};
        while (!todo.empty()) {
            const int from = todo.back();
            todo.pop_back();
            for (const std::string arrow : {"Left", "Right", "Up", "Down"}) {
                f->focus(from);
                // A volume turns with Left and Right instead of letting the focus go.
                if (dynamic_cast<VolumeRow*>(f->focusedNode()) != nullptr &&
                    (arrow == "Left" || arrow == "Right")) {
                    continue;
                }
                engine::KeyPress k;
                engine::KeyPress::parse(arrow, k);
                f->keyPressed(k);
                if (seen.insert(f->focused()).second) {
                    todo.push_back(f->focused());
                }
            }
        }
        return seen.size();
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
        {"Down", "TreasureButton"},      {"Right", "ButtonSound"},          {"Pad Right", "MenuActionButton"},
        {"Right", "ButtonExitGame"},  // nothing level with it that way: the one up and to the right
        {"Pad Up", "ButtonExitGame"},    {"Down", "MenuActionButton"},      {"Left", "ButtonSound"},
        {"Up", "ButtonMenuPlay"},        {"Left", "ButtonWorkshop"},        {"Tab", "ButtonSound"},
        {"Tab", "MenuActionButton"},     {"Tab", "ButtonExitGame"},         {"Tab", "ButtonMenuPlay"},
        {"shift+Tab", "ButtonExitGame"}, {"Shift+Tab", "MenuActionButton"},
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
    // Play, the workshop beside it, the treasures below, then along the row to the settings.
    key("Left");
    key("Left");
    key("Down");
    key("Right");
    key("Right");
    key("Return");
    ASSERT_NE(panel(), nullptr);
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

TEST_F(KeyboardMenus, TheLevelMapGoesFromOpenLevelToOpenLevel) {
    // Levels 1 to 12 open: the first row of ten, then 11 above 10 and 12 above 9 (the rows snake up).
    writeProgress(12);
    showMenus();
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    frames(1);
    auto level = [this]() -> std::string {
        auto* preview = dynamic_cast<LevelOnePreview*>(focus()->focusedNode());
        return preview == nullptr ? focused()
                                  : std::to_string(preview->level) + (focus()->isShown() ? "" : " (hidden)");
    };
    EXPECT_EQ(level(), "1 (hidden)") << "the focus waits on the next level to play";
    struct Step {
        const char* key;
        const char* then;
    } steps[] = {
        {"Right", "1"},  {"Right", "2"}, {"Pad Right", "3"}, {"Right", "4"}, {"Right", "5"},
        {"Right", "6"},  {"Right", "7"}, {"Right", "8"},     {"Right", "9"}, {"Right", "10"},
        {"Right", "10"}, {"Up", "11"},   {"Pad Left", "12"}, {"Down", "9"},  {"Up", "12"},
        {"Left", "8"},  // nothing in line to the left: the nearest that way
    };
    // The map pans to keep the level in focus wholly in the view above the buttons' strip, with
    // 12 units of room for the focus corners, at a scale where it reads (row 0 does not fit the view
    // at once).
    LevelSelectLayer* map = levelMap();
    auto inView = [map](const LevelOnePreview* p) {
        const float s = map->container->getScale();
        const float left = map->container->getPositionX() + p->getPositionX() * s;
        const float bottom = map->container->getPositionY() + p->getPositionY() * s;
        return left >= 12 - 1e-3f && left + p->getContentSize().width * s <= 480 - 12 + 1e-3f &&
               bottom >= LevelSelectLayer::bandHeight() + 12 - 1e-3f &&
               bottom + p->getContentSize().height * s <= 320 - 12 + 1e-3f;
    };
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(level(), s.then) << "after " << s.key;
        const auto* focused = dynamic_cast<const LevelOnePreview*>(focus()->focusedNode());
        ASSERT_NE(focused, nullptr);
        EXPECT_TRUE(inView(focused)) << "level " << s.then << " after " << s.key;
    }
    EXPECT_FALSE(inView(map->previews[0])) << "level 1 panned out of the view on the way to 12";
    key("Shift+Tab");
    EXPECT_EQ(level(), "7");
    key("Return");
    ASSERT_EQ(engine::Director::getInstance().getRunningScene(), GameManager::getInstance());
    EXPECT_EQ(GameManager::getInstance()->currentLevel, 7);
}

TEST_F(KeyboardMenus, TheArrowsReachEveryButtonAndEveryOpenLevel) {
    writeProgress(25);
    showMenus();
    EXPECT_EQ(reachedByArrows(focus()), 6u) << "the main menu's six buttons";
    MainMenuPirate::getInstance()->getRootNode()->removeChild(
        find(MainMenuPirate::getInstance()->getRootNode(), "ButtonsLayer"), true);
    MainMenuPirate::loadSettings();
    EXPECT_EQ(reachedByArrows(focus()), 4u) << "two volumes, fullscreen and Menu";
    panel()->keyBackClicked();
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    frames(1);
    EXPECT_EQ(reachedByArrows(focus()), 27u) << "the 25 open levels, Menu and Next";
}

TEST_F(KeyboardMenus, TheLevelMapsButtonsAreReachedByTab) {
    writeProgress(12);
    showMenus();
    tapNode(find(MainMenuPirate::getInstance()->getRootNode(), "ButtonMenuPlay"));
    frames(1);
    key("Tab");
    for (int i = 0; i < 12; ++i) {
        key("Tab");
    }
    EXPECT_EQ(focused(), "ButtonMenuTrea") << "after the twelve open levels";
    key("Tab");
    EXPECT_EQ(focused(), "ButtonNextLevel");
    key("Tab");
    EXPECT_EQ(focused(), "LevelOnePreview") << "round to level 1";
    key("Shift+Tab");
    key("Shift+Tab");
    key("Pad A");
    EXPECT_EQ(menuLayers(), std::vector<std::string>{"ButtonsLayer"});
}
