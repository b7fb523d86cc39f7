/*
 * Builds the settings board with two volume rows, a fullscreen row and a back button, and applies
 * each change as it is made. A volume row calls back into the panel, which updates the current
 * settings, passes both volumes to the audio and saves. The fullscreen box instead reflects what
 * the window reports, so it is refreshed from there and keeps no state of its own. Mouse and
 * keyboard share these paths, since the focus calls the same functions.
 */
#include "menus/SettingsPanel.h"

#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/Settings.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "menus/ButtonMenuTrea.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuActionButton.h"
#include "menus/MenuFocus.h"
#include "menus/MenuPicture.h"
#include "menus/VolumeRow.h"

namespace {
// The board's size and its rows' lower edges in the 480 x 320 layout, from the board's lower edge.
constexpr float kBoardW = 300;
constexpr float kBoardH = 200;
constexpr float kRowX = 16;
// Rows are 40 units apart. The board's lower edge is at (320 - 200) / 2 = 60, so the music row
// starts at 172 in the layout.
constexpr float kMusicRow = 112;
constexpr float kSoundRow = 72;
constexpr float kFullscreenRow = 32;
constexpr float kCheckX = 258;
const engine::Color3B kInk{92, 52, 24};

bool isFullscreen() {
    // Without a view the box shows as off.
    engine::GLView* view = engine::GLView::getInstance();
    return view != nullptr && view->isFullscreen();
}

// The setting goes into the file at once: a kill a moment later does not lose it.
void keep() {
    Settings::save();
}
}  // namespace

SettingsPanel::SettingsPanel() {
    setKeypadEnabled(true);
    const float left = (480 - kBoardW) / 2;
    const float bottom = (320 - kBoardH) / 2;
    engine::Sprite* board = MenuPicture::create("SettingsPanel");
    board->setPosition(Global::correctW(left), Global::correctH(bottom));
    addChild(board);

    const Settings& settings = Settings::current();
    music = VolumeRow::create("Music", settings.musicVolume, [this](int v) { setMusic(v); });
    sound = VolumeRow::create("Sound", settings.soundVolume, [this](int v) { setSound(v); });
    music->setPosition(Global::correctW(left + kRowX), Global::correctH(bottom + kMusicRow));
    sound->setPosition(Global::correctW(left + kRowX), Global::correctH(bottom + kSoundRow));
    addChild(music);
    addChild(sound);

    // Caption and check box share one node of a volume row's size, so the focus corners frame the
    // whole row and the box is placed relative to it.
    engine::Node* screen = engine::Node::create();
    screen->setContentSize(
        engine::Size(Global::correctW(VolumeRow::kWidth), Global::correctH(VolumeRow::kHeight)));
    screen->setPosition(Global::correctW(left + kRowX), Global::correctH(bottom + kFullscreenRow));
    engine::Label* caption =
        engine::Label::create("Fullscreen", Global::_fontName, static_cast<int>(Global::correctH(16)), kInk);
    caption->setAnchorPoint(engine::Vec2(0, 0.5f));
    caption->setPosition(Global::correctW(10), Global::correctH(VolumeRow::kHeight / 2));
    screen->addChild(caption);
    fullscreen =
        MenuActionButton::create(kCheckX, VolumeRow::kHeight / 2, isFullscreen() ? "Check_on" : "Check_off",
                                 [this] { toggleFullscreen(); });
    screen->addChild(fullscreen);
    addChild(screen);

    ButtonMenuTrea* back = ButtonMenuTrea::create(10, 10, this);
    addChild(back);

    focus = MenuFocus::create();
    // There is nothing to press on a volume row. Returning true claims Left and Right even if the
    // volume can go no further; otherwise the focus would jump to another control.
    focus->add(music, {}, [this](int direction) {
        music->step(direction);
        return true;
    });
    focus->add(sound, {}, [this](int direction) {
        sound->step(direction);
        return true;
    });
    focus->add(screen, [this] { toggleFullscreen(); });
    focus->add(back);
    addChild(focus, 1);
}

void SettingsPanel::onEnter() {
    // Keeps the check box right when the window's state changes by some way other than this panel.
    schedule(&SettingsPanel::showFullscreen);
    Layer::onEnter();
}

void SettingsPanel::setMusic(int volume) {
    Settings::current().musicVolume = volume;
    AudioManager::getInstance()->setVolumes(volume, Settings::current().soundVolume);
    keep();
}

void SettingsPanel::setSound(int volume) {
    Settings::current().soundVolume = volume;
    AudioManager* audio = AudioManager::getInstance();
    // The volume must be set before the sample sound plays, or the player would hear the old one.
    audio->setVolumes(Settings::current().musicVolume, volume);
    // What the new volume sounds like.
    audio->soundGoldUp();
    keep();
}

void SettingsPanel::toggleFullscreen() {
    if (engine::GLView* view = engine::GLView::getInstance()) {
        // The launcher keeps the window's state in the settings file when it changes.
        view->setFullscreen(!view->isFullscreen());
    }
    // Shows the result at once. It asks the view again, so a switch that did not happen leaves the
    // box as it was.
    showFullscreen(0);
}

void SettingsPanel::showFullscreen(float) {
    const std::string picture = isFullscreen() ? "Check_on" : "Check_off";
    // Called repeatedly, so the texture is touched only when the picture really changes.
    if (fullscreen->getPictureName() != picture) {
        fullscreen->updateTexture(picture);
    }
}

void SettingsPanel::keyBackClicked() {
    // The key dispatcher holds the panel until this call returns.
    if (getParent() != nullptr) {
        // The panel leaves its parent before the main menu is loaded; the check covers a panel
        // already taken off.
        removeFromParentAndCleanup(true);
    }
    MainMenuPirate::loadMainMenu();
}
