#include "app/LoadScene.h"

#include "app/GameApp.h"
#include "audio/AudioManager.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TransitionCrossFade.h"
#include "game/GameManager.h"
#include "menus/MainMenuPirate.h"
#include "workshop/WorkshopListLayer.h"

int LoadScene::_startLevel = 0;

LoadScene::LoadScene(GameApp* application) : app(application) {
    engine::Sprite* picture = engine::Sprite::create(getLoadStr());
    picture->setPictureName(getLoadStr());
    const engine::Size win = engine::Director::getInstance().getWinSize();
    picture->setPosition(win.width / 2, win.height / 2);
    addChild(picture);
    frameCount = 0;
    schedule(&LoadScene::updateTT);
}

std::string LoadScene::getLoadStr() {
    return loadStrFor(Global::_heightGame);
}

std::string LoadScene::loadStrFor(int gameHeight) {
    switch (gameHeight) {
        case 320:
            return "LoadScene/LoadScene_320.png";
        case 480:
            return "LoadScene/LoadScene_480.png";
        case 640:
            return "LoadScene/LoadScene_640.png";
        case 720:
            return "LoadScene/LoadScene_720.png";
        default:
            return "LoadScene/LoadScene_800.png";
    }
}

void LoadScene::updateTT(float) {
    frameCount += 1;
    auto& textures = engine::TextureCache::getInstance();
    const bool window = !engine::Director::getInstance().isFixedClock();
    // In a window the loading picture is up after the first frame: the rest of the pictures are
    // finished then, this thread helping, while it shows.
    if (window && frameCount > 1) {
        textures.finishPreloads();
    }
    const bool picturesReady = textures.uploadPreloaded();
    const bool due = window ? picturesReady : frameCount > 20;
    if (due) {
        unschedule(&LoadScene::updateTT);
        app->initResource();
        // Shown only until the menu comes; its picture goes with the scene.
        textures.removeTextureForKey(getLoadStr());
        engine::Scene* menu = MainMenuPirate::getInstance();
        auto& director = engine::Director::getInstance();
        if (_startLevel > 0) {
            // The way the level map starts a level, with the menus built behind it for the way back.
            GameManager* game = GameManager::getInstance();
            game->loadLevel(_startLevel);
            director.replaceScene(game);
            AudioManager::getInstance()->newMusic();
            return;
        }
        if (Global::_useRenderTexture) {
            director.replaceScene(engine::TransitionCrossFade::create(0.0f, menu));
        } else {
            director.replaceScene(menu);
        }
        // A level brought in with the start (quelvaro --import) is shown in the workshop.
        if (WorkshopListLayer::opensAtStart()) {
            WorkshopListLayer::open();
        }
    }
}
