#include "app/GameApp.h"

#include "LevelLoader_p/ProgressFile.h"
#include "app/LoadScene.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "base/ScreenClass.h"
#include "engine/AudioEngine.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/GLView.h"
#include "engine/TextureCache.h"
#include "entities/EntityPlayer.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "graphics/TextureManager.h"
#include "menus/MainMenuLink.h"
#include "menus/MainMenuPirate.h"
#include "workshop/VerdictClient.h"
#include "workshop/WorkshopListLayer.h"
#include "world/GuiAll.h"
#include "world/Map.h"
#include "world/MapSensor.h"
#include "world/TileManager.h"

namespace {
const char* const kTreeRoot = "Quelvaro/";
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
    // The game scene goes back to the menus, even when it was started straight into a level.
    MainMenuLink::install();
    // A level source dropped on the window goes into the workshop.
    engine::Application::setFileDropHandler(
        [](const std::string& path) { WorkshopListLayer::fileDropped(path); });
    auto* scene = LoadScene::create(this);
    director.runWithScene(scene);
    return true;
}

void GameApp::destroySingletons() {
    // The scenes first: they hold the map, the HUD and the tiles as children.
    MainMenuPirate::destroyInstance();
    GameManager::destroyInstance();
    VerdictClient::destroyInstance();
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

void GameApp::preloadPictures(float windowWidth, float windowHeight) {
    const ScreenClass screen = screenClassFor(windowWidth, windowHeight);
    auto& cache = engine::TextureCache::getInstance();
    cache.setLargestPicture(screen.largestPicture);
    cache.preload(LoadScene::loadStrFor(screen.gameHeight));
    cache.preload(screen.image);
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
    engine::TextureCache::getInstance().setLargestPicture(screen.largestPicture);
    // Nothing when the launcher asked for them already, as it does before the window opens.
    preloadPictures(w, h);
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
    // Pictures of a screen class the window did not get (a fullscreen start) are not needed.
    engine::TextureCache::getInstance().forgetPreloads();
}

void GameApp::initLevelOpen() {
    ProgressFile::useFolder(engine::FileUtils::getInstance().getWritablePath() + kTreeRoot);
    copyAllFilesToData();
}

std::string GameApp::unwritableFolder(const std::string& writable) {
    auto& files = engine::FileUtils::getInstance();
    const std::string root =
        (writable.empty() || writable.back() == '/' ? writable : writable + "/") + kTreeRoot;
    for (const std::string name : {ProgressFile::kProgressName, ProgressFile::kTreasureName}) {
        const std::string folder = root + name.substr(0, name.rfind('/'));
        if (!files.prepareWritableDirectory(folder)) {
            return folder;
        }
    }
    return {};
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
    copyOneFile(ProgressFile::kProgressName);
    copyOneFile(ProgressFile::kTreasureName);
}

void GameApp::copyOneFile(const std::string& relativeName) {
    auto& files = engine::FileUtils::getInstance();
    const std::string target = files.getWritablePath() + kTreeRoot + relativeName;
    ProgressFile::installWhenAbsent(relativeName, target);
}
