/*
 * Runs the real game scene under test control, with touches and frames supplied by the test. Setup
 * points the engine at the fixture levels and a temporary folder, installs a recording audio
 * backend and fetches the game's singletons. The touch helpers turn points of the game area into
 * window points and send them through the engine's dispatcher, and time passes only when a test
 * steps the main loop. The singletons outlive a single test, so teardown has to put back the state
 * they share.
 */
#include "ControlsFixture.h"

#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/LogicStep.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/RecordingAudioBackend.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "game/MenuLink.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "menus/MainMenuLink.h"
#include "world/BaseItem.h"
#include "world/ButtonGuiBase.h"
#include "world/ButtonSpeed.h"
#include "world/ExitButton.h"
#include "world/GuiAll.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/MapSensor.h"
#include "world/TileManager.h"

#include <cstdlib>
#include <filesystem>
#include <functional>

namespace controlstest {

namespace {
using Phase = engine::TouchDispatcher::Phase;

// The game area sits centred in the window, and the window's y runs downwards while the game's
// runs upwards. With a 1000 by 700 window and a 960 by 640 game the margins are 20 and 30, so the
// game's origin lands at (20, 670).
engine::Vec2 toView(engine::Vec2 game) {
    const engine::Size win = engine::Director::getInstance().getWinSize();
    const float mx = (win.width - static_cast<float>(Global::_widthGame)) / 2;
    const float my = (win.height - static_cast<float>(Global::_heightGame)) / 2;
    return {game.x + mx, win.height - (game.y + my)};
}

void dispatch(Phase phase, engine::Vec2 p, int id) {
    engine::Director::getInstance().getTouchDispatcher().dispatch(phase, {{id, toView(p)}});
}
}  // namespace

void useScreenClass(const ScreenClass& s) {
    Global::_widthGame = s.gameW;
    Global::_heightGame = s.gameH;
    Map::CELL_W = Map::CELL_H = s.cell;
    Global::_useRenderTexture = s.renderTexture;
}

void ControlsTest::SetUp() {
    if (!std::filesystem::exists(std::string(QUELVARO_ASSETS) + "/GrAll/GrAll.xml")) {
        GTEST_SKIP() << "the generated atlas is not built";
    }
    auto& files = engine::FileUtils::getInstance();
    files.setSearchPaths({std::string(QUELVARO_CONTROLS_LEVELS), QUELVARO_ASSETS});
    std::string pattern = (std::filesystem::temp_directory_path() / "quelvaro-controls-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so it needs a writable string, and afterwards
    // pattern holds the real folder name.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The slash is part of dir because the file names below are appended directly.
    dir = pattern + "/";
    files.setWritablePath(dir);
    Global::_levelOptionsXml = dir + "LevelsOptions.xml";
    Global::_tresureXml = dir + "treasure.xml";

    auto backend = std::make_unique<engine::RecordingAudioBackend>();
    // The plain pointer is taken before the move, which leaves backend empty. The engine owns the
    // object from then on, so the fixture must not delete it.
    audio = backend.get();
    engine::AudioEngine::getInstance().setBackend(std::move(backend));
    // The manager is thrown away and made again only after the new backend and the constant random
    // source are in place. The constant makes whatever is drawn from that source the same in every
    // run.
    AudioManager::destroyInstance();
    AudioManager::randomSource = [] { return 0L; };
    AudioManager::getInstance();

    GameManager::FPS = LogicStep::kNormal;
    Global::initSpeed(1);
    // The game scene goes back to the menus, as the game's own start makes it.
    MainMenuLink::install();
    game = GameManager::getInstance();
    gui = GuiAll::getInstance();
    map = Map::getInstance();
    preview = MapSensor::getInstance()->itemAdd.get();
    // The speed lasts for the run; every test starts at normal speed.
    gui->buttonSpeed->normalSpeed = true;
    gui->buttonSpeed->updateTexture("SpeedButton");
    auto& director = engine::Director::getInstance();
    // A test may start with the scene still running from the one before. If not, one frame is run
    // so that the change of scene is done before the test body begins.
    if (director.getRunningScene() != game) {
        director.replaceScene(game);
        step(1);
    }
    // Comes last, so that sounds caused by the setup are not counted by the tests.
    audio->clear();
}

void ControlsTest::TearDown() {
    // The test framework calls this even when the setup was skipped or stopped early. Then game is
    // still null and the singletons may never have been made, so nothing below may run.
    if (game == nullptr) {
        return;
    }
    // A change of scene the test asked for (leaving the level) lands here, not in the next test.
    step(1);
    // Fingers left down by a test must not reach the next one.
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    for (engine::Touch* t : touches.activeTouches()) {
        // The touch already gives its place in window coordinates, so it must not be converted
        // again.
        touches.dispatch(Phase::Cancelled, {{t->getID(), t->getLocationInView()}});
    }
    game->stopAndDeleteAll();
    game->allStateVaribleFalse();
    gui->unscheduleAllSelectors();
    gui->exitButton->unscheduleAllSelectors();
    AminManager::getInstance()->clearAnims();
    EntityPlayer::releasePlayer();
    MenuLink::install(nullptr);
    GameManager::FPS = LogicStep::kNormal;
    Global::initSpeed(1);
    // Drained after the releases above, so objects waiting in the pool go now and not during the
    // next test.
    engine::AutoreleasePool::getInstance().drain();
    std::error_code ec;
    // With an error code this call reports a failed removal without throwing, and the test's
    // result does not depend on it.
    std::filesystem::remove_all(dir, ec);
}

void ControlsTest::startLevel(int level, bool toWait) {
    game->loadLevel(level);
    auto& director = engine::Director::getInstance();
    // The scene may have changed since the setup, for example when a test left the level. Without
    // toWait no frame is run here, so the caller has to step before it looks at the scene.
    if (director.getRunningScene() != game) {
        director.replaceScene(game);
    }
    if (toWait) {
        // The limit of 300 frames turns a level that never reaches the wait phase into a failure
        // instead of an endless loop. The assertion leaves only this function, not the test that
        // called it.
        ASSERT_TRUE(stepUntil([this] { return game->stateGoldAndColumnWait; }, 300)) << "level " << level;
    }
}

void ControlsTest::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine::Director::getInstance().mainLoop();
    }
}

// The condition is tested before each frame, so one that already holds costs no frame. With
// maxFrames 2 the order is test, step, test, step, test, and the last test counts what the final
// frame did.
bool ControlsTest::stepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        step(1);
    }
    return done();
}

void ControlsTest::down(engine::Vec2 p, int id) {
    dispatch(Phase::Began, p, id);
}

void ControlsTest::move(engine::Vec2 p, int id) {
    dispatch(Phase::Moved, p, id);
}

void ControlsTest::up(engine::Vec2 p, int id) {
    dispatch(Phase::Ended, p, id);
}

void ControlsTest::cancel(engine::Vec2 p, int id) {
    dispatch(Phase::Cancelled, p, id);
}

// Both phases are sent without a frame between them, so nothing that needs time to pass happens
// during the tap.
void ControlsTest::tap(engine::Vec2 p, int id) {
    down(p, id);
    up(p, id);
}

engine::Vec2 ControlsTest::aim(int c, int r) const {
    const float w = static_cast<float>(Map::CELL_W);
    const float h = static_cast<float>(Map::CELL_H);
    // The 27.2 has to equal the lift the game adds to a finger, or taps near a cell's edge would
    // reach its neighbour. With cells of 64, aim(2, 5) is (160, 324.8), and the lift brings it to
    // the centre at (160, 352).
    return {c * w + w / 2, r * h + h / 2 - 27.2f};
}

void ControlsTest::click(engine::Vec2 p) {
    auto& touches = engine::Director::getInstance().getTouchDispatcher();
    // The third value marks the touch as the mouse, which the finger helpers leave out. The mouse
    // has no lift, so a click takes cellCentre where a tap takes aim.
    touches.dispatch(Phase::Began, {{0, toView(p), true}});
    touches.dispatch(Phase::Ended, {{0, toView(p), true}});
}

engine::Cursor ControlsTest::hover(engine::Vec2 p) {
    return engine::Director::getInstance().getTouchDispatcher().hover(toView(p));
}

void ControlsTest::hoverEnded() {
    engine::Director::getInstance().getTouchDispatcher().hoverEnded();
}

engine::Vec2 ControlsTest::cellCentre(int c, int r) const {
    const float w = static_cast<float>(Map::CELL_W);
    const float h = static_cast<float>(Map::CELL_H);
    return {c * w + w / 2, r * h + h / 2};
}

void ControlsTest::tapCell(int c, int r) {
    tap(aim(c, r));
}

engine::Vec2 ControlsTest::centreOf(const ButtonGuiBase* button) const {
    // A button's position is relative to the HUD, so the HUD's own position is added to get a
    // point of the game area.
    return gui->getPosition() + button->getPosition();
}

void ControlsTest::press(const ButtonGuiBase* button) {
    tap(centreOf(button));
}

BaseItem* ControlsTest::itemAt(int c, int r) const {
    return map->getBaseItem(c, r);
}

engine::Node* ControlsTest::overlay() const {
    for (engine::Node* child : map->getChildren()) {
        if (child->getDescription().rfind("HelpLevel_", 0) == 0) {
            return child;
        }
    }
    return nullptr;
}

// An empty string covers three cases: no holder, a holder without children, and a first child that
// is not a sprite. A test can therefore compare the name without checking for null first.
std::string ControlsTest::holderPicture(const engine::Node* holder) {
    if (holder == nullptr || holder->getChildren().empty()) {
        return "";
    }
    const auto* picture = dynamic_cast<const engine::Sprite*>(holder->getChildren().front());
    return picture != nullptr ? picture->getPictureName() : "";
}

// Counts from the last time the recording was cleared, which the setup does at its end.
int ControlsTest::musicStarts() const {
    int n = 0;
    for (const auto& e : audio->events()) {
        n += e.op == "playMusic" ? 1 : 0;
    }
    return n;
}

}  // namespace controlstest
