#include "menus/MainMenuPirate.h"

#include "LevelLoader_p/ProgressFile.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/HttpClient.h"
#include "engine/HttpRequest.h"
#include "engine/HttpResponse.h"
#include "engine/Sprite.h"
#include "engine/TransitionCrossFade.h"
#include "game/GameManager.h"
#include "graphics/LimitingFrame.h"
#include "menus/BackgroundMenu.h"
#include "menus/ButtonsLayer.h"
#include "menus/LevelSelectLayer.h"
#include "menus/MainMenuLink.h"
#include "menus/RateSpr_1.h"
#include "menus/SettingsPanel.h"
#include "menus/TreasureSpr.h"

engine::RefPtr<MainMenuPirate> MainMenuPirate::_mainMenuPirate;

namespace {
// Short enough that an offline device has its answer long before the player can reach the way out.
const int kConnectTimeoutMs = 3000;
const int kReadTimeoutMs = 5000;
}  // namespace

MainMenuPirate* MainMenuPirate::getInstance() {
    if (_mainMenuPirate == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _mainMenuPirate = engine::autoreleased(new MainMenuPirate());
        // From here on the game scene comes back to these menus.
        MainMenuLink::install();
        _mainMenuPirate->init();
    }
    return _mainMenuPirate.get();
}

void MainMenuPirate::destroyInstance() {
    _mainMenuPirate.reset();
}

MainMenuPirate::MainMenuPirate() = default;

void MainMenuPirate::init() {
    connection = false;
    setAnchorPoint(engine::Vec2(0, 0));
    rootNode = engine::Sprite::create();
    rootNode->setAnchorPoint(engine::Vec2(0, 0));
    addChild(rootNode);

    // Kept while it comes and goes on the root node.
    levelSelect = LevelSelectLayer::create();
    background = BackgroundMenu::create();
    rootNode->addChild(background);
    rootNode->addChild(ButtonsLayer::create());

    const engine::Size win = engine::Director::getInstance().getWinSize();
    rootNode->setPosition((win.width - static_cast<float>(Global::_widthGame)) / 2,
                          (win.height - static_cast<float>(Global::_heightGame)) / 2);
    auto* frame = LimitingFrame::create();
    rootNode->addChild(frame);
    rootNode->reorderChild(frame, 1);
}

MainMenuPirate::~MainMenuPirate() {
    // Taken off the way every layer leaves the menus, with onExit while the scene still runs; the
    // root node's own teardown would only clean it up.
    if (levelSelect != nullptr && levelSelect->getParent() != nullptr) {
        levelSelect->removeFromParentAndCleanup(true);
    }
}

void MainMenuPirate::startAnim() {
    getInstance()->background->startAnim();
}

void MainMenuPirate::restartLevelSelectLayer(int fingers) {
    getInstance()->levelSelect->restart(fingers);
}

bool MainMenuPirate::setScoreLevel(int level, int gold) {
    if (_mainMenuPirate == nullptr) {
        return false;
    }
    _mainMenuPirate->levelSelect->setScoreLevel(level, gold);
    return true;
}

void MainMenuPirate::loadMainMenu() {
    checkConnection();
    getInstance()->rootNode->addChild(ButtonsLayer::create());
}

void MainMenuPirate::loadLevelSelect() {
    checkConnection();
    if (firstPlay()) {
        startLevel(1);
        return;
    }
    MainMenuPirate* menu = getInstance();
    if (menu->levelSelect->getParent() == nullptr) {
        menu->rootNode->addChild(menu->levelSelect.get());
    }
    // The finger that pressed play is still down.
    menu->levelSelect->restart(1);
}

MainMenuPirate* MainMenuPirate::backFromLevel(int level) {
    MainMenuPirate* menu = getInstance();
    // A new player's first level was started without the map on the root.
    if (menu->levelSelect->getParent() == nullptr) {
        menu->clearMenuLayers();
        menu->rootNode->addChild(menu->levelSelect.get());
    }
    menu->levelSelect->focusOn(level);
    return menu;
}

void MainMenuPirate::startLevel(int level) {
    GameManager* game = GameManager::getInstance();
    game->loadLevel(level);
    auto& director = engine::Director::getInstance();
    if (Global::_useRenderTexture) {
        director.replaceScene(engine::TransitionCrossFade::create(1.0f, game));
    } else {
        director.replaceScene(game);
    }
    AudioManager::getInstance()->newMusic();
}

void MainMenuPirate::loadTreasure() {
    getInstance()->rootNode->addChild(TreasureSpr::create());
}

void MainMenuPirate::loadSettings() {
    getInstance()->rootNode->addChild(SettingsPanel::create());
}

void MainMenuPirate::clearMenuLayers() {
    // The game starts from the level map, or, started straight into a level, from the main menu.
    if (levelSelect->getParent() != nullptr) {
        levelSelect->removeFromParentAndCleanup(true);
    }
    const std::vector<engine::Node*> children = rootNode->getChildren();
    for (engine::Node* child : children) {
        if (dynamic_cast<ButtonsLayer*>(child) != nullptr || dynamic_cast<TreasureSpr*>(child) != nullptr ||
            dynamic_cast<SettingsPanel*>(child) != nullptr) {
            child->removeFromParentAndCleanup(true);
        }
    }
}

void MainMenuPirate::revealTreasure(int id) {
    float x = 0;
    float y = 0;
    if (!TreasureSpr::slotPoint(id, x, y)) {
        // Nothing to reveal: straight on.
        showWayOn();
        return;
    }
    MainMenuPirate* menu = getInstance();
    menu->clearMenuLayers();
    menu->rootNode->addChild(TreasureSpr::create(id));
}

void MainMenuPirate::showWayOn() {
    checkConnection();
    MainMenuPirate* menu = getInstance();
    menu->clearMenuLayers();
    menu->rootNode->addChild(menu->levelSelect.get());
    menu->levelSelect->restart(0);
    std::size_t found = 0;
    for (const ProgressFile::Treasure& t : ProgressFile().treasures()) {
        found += t.open ? 1 : 0;
    }
    menu->levelSelect->showWayOn(found == 1, GameManager::getInstance()->currentLevel);
}

void MainMenuPirate::addRateIt() {
    getInstance()->rootNode->addChild(RateSpr_1::create());
}

bool MainMenuPirate::firstPlay() {
    return ProgressFile().firstPlay();
}

void MainMenuPirate::checkConnection() {
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(Global::_connectionUrl);
    request->setRequestType(engine::HttpRequest::Type::Get);
    request->setTag("GET test2");
    // The answer may come after the scene is gone (tests drop it); look it up when it arrives.
    request->setResponseCallback([](engine::HttpClient*, engine::HttpResponse* response) {
        if (_mainMenuPirate != nullptr) {
            _mainMenuPirate->onHttpRequestCompleted(nullptr, response);
        }
    });
    engine::HttpClient& client = engine::HttpClient::getInstance();
    client.setTimeoutForConnect(kConnectTimeoutMs);
    client.setTimeoutForRead(kReadTimeoutMs);
    client.send(request);
}

void MainMenuPirate::onHttpRequestCompleted(engine::Node*, engine::HttpResponse* response) {
    if (response == nullptr || !response->isSucceed()) {
        connection = false;
        return;
    }
    connection = response->getResponseCode() != -1;
}
