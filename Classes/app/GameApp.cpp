#include "app/GameApp.h"

#include "app/LoadScene.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/ScreenClass.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "menus/MainMenuPirate.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/MapSensor.h"
#include "world/TileManager.h"

#include <iostream>

namespace {
const char* const kTreeRoot = "Quelvaro/";
const char* const kProgressFile = "Levels/LevelsOptions.xml";
const char* const kTreasureFile = "setup/treasure.xml";
}  // namespace

GameApp::GameApp() = default;

GameApp::~GameApp() {
    engine::AudioEngine::getInstance().end();
}

bool GameApp::applicationDidFinishLaunching() {
    auto& director = engine::Director::getInstance();
    director.setOpenGLView(engine::GLView::getInstance());
    director.setAnimationInterval(1.0 / 60);
    initWH();
    auto* scene = LoadScene::create(this);
    director.runWithScene(scene);
    return true;
}

void GameApp::destroySingletons() {
    // The scenes first: they hold the map, the HUD and the tiles as children.
    MainMenuPirate::destroyInstance();
    GameManager::destroyInstance();
    EntityPlayer::releasePlayer();
    Map::destroyInstance();
    MapSensor::destroyInstance();
    GuiAll::destroyInstance();
    TileManager::destroyInstance();
    AminManager::destroyInstance();
    TextureManager::destroyInstance();
    AudioManager::destroyInstance();
    engine::AutoreleasePool::getInstance().drain();
}

void GameApp::applicationDidEnterBackground() {
    engine::Director::getInstance().stopAnimation();
    // Before the loading scene has created the audio manager there is no music to pause, and
    // creating it here would start the music ahead of the resources.
    if (AudioManager::_audioManager != nullptr) {
        AudioManager::getInstance()->didEnter();
    }
}

void GameApp::applicationWillEnterForeground() {
    engine::Director::getInstance().startAnimation();
    if (AudioManager::_audioManager != nullptr) {
        AudioManager::getInstance()->willEnter();
    }
}

void GameApp::initWH() {
    engine::GLView* view = engine::GLView::getInstance();
    if (view == nullptr) {
        return;
    }
    const engine::Size frame = engine::Director::getInstance().getWinSize();
    const float w = frame.width;
    const float h = frame.height;
    const ScreenClass screen = screenClassFor(w, h);
    view->setDesignResolutionSize(screen.designWidth, screen.designHeight, engine::ResolutionPolicy::ShowAll);
    Global::_widthGame = screen.gameWidth;
    Global::_heightGame = screen.gameHeight;
    Map::CELL_W = Map::CELL_H = screen.cell;
    if (!screen.renderTexture) {
        Global::_useRenderTexture = false;
    }
}

void GameApp::initResource() {
    engine::Director::getInstance();
    initLevelOpen();
    Global::initSpeed(1);
    // The atlas needs the screen class, the animations need the atlas.
    TextureManager::getInstance();
    AminManager::getInstance();
    AudioManager::getInstance();
}

void GameApp::initLevelOpen() {
    auto& files = engine::FileUtils::getInstance();
    const std::string root = files.getWritablePath() + kTreeRoot;
    Global::_levelOptionsXml = root + kProgressFile;
    Global::_tresureXml = root + kTreasureFile;
    // A save cut short by a kill leaves its temporary file beside the real one, which is whole.
    files.removeAtomicWriteLeftovers(Global::_levelOptionsXml);
    files.removeAtomicWriteLeftovers(Global::_tresureXml);
    copyAllFilesToData();
}

void GameApp::copyAllFilesToData() {
    auto& files = engine::FileUtils::getInstance();
    const std::string root = files.getWritablePath() + kTreeRoot;
    for (const char* dir :
         {"", "Levels", "setup", "audio", "audio/Music", "audio/sounds", "fonts", "GrAll"}) {
        files.createDirectory(root + dir, 0777);
    }
    // Each file on its own: a start interrupted between the two copies, or a player who deleted
    // one of them, gets back only what is missing, never a reset of what is still there.
    copyOneFile(kProgressFile);
    copyOneFile(kTreasureFile);
}

void GameApp::copyOneFile(const std::string& relativeName) {
    auto& files = engine::FileUtils::getInstance();
    const std::string target = files.getWritablePath() + kTreeRoot + relativeName;
    if (files.pathExists(target)) {
        // Something the game cannot read (no permission, a directory, a link loop) may still be the
        // player's progress: it is left alone, and the game plays on without saving into it (every
        // writer first reads what it changes).
        if (!files.canOpenForReading(target)) {
            std::cerr << "quelvaro: cannot read " << target << "; this run will not save into it\n";
        }
        return;
    }
    const auto data = files.getFileData(relativeName);
    if (!data) {
        return;
    }
    // Written whole or not at all, so an interrupted first start cannot leave a torn file that
    // would then count as installed.
    files.writeFileAtomically(target, std::string(data->begin(), data->end()));
}
