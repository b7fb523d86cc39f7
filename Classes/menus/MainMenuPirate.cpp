#include "MainMenuPirate.h"

#include "Global.h"
#include "LimitingFrame.h"
#include "engine/Director.h"
#include "engine/KeypadDelegate.h"
#include "engine/Label.h"
#include "engine/Layer.h"
#include "engine/Sprite.h"

MainMenuPirate* MainMenuPirate::_mainMenuPirate = nullptr;

namespace {
// Until the menus are built, the menu scene is a title over the sea and the Back key leaves the game.
class TitleLayer : public engine::Layer {
  public:
    TitleLayer() {
        autorelease();
        setKeypadEnabled(true);
        const float W = static_cast<float>(Global::_widthGame);
        engine::Label* title = engine::Label::create(
            "Quelvaro", Global::_fontName, static_cast<int>(Global::correctH(48)), Global::_titleColor);
        title->setPosition(W / 2, Global::correctH(200));
        addChild(title);
    }
    void keyBackClicked() override { engine::Director::getInstance().end(); }
};
}  // namespace

MainMenuPirate* MainMenuPirate::getInstance() {
    if (_mainMenuPirate == nullptr) {
        // Lives for the whole run: the creation reference is never given back.
        new MainMenuPirate();
    }
    return _mainMenuPirate;
}

MainMenuPirate::MainMenuPirate() {
    _mainMenuPirate = this;
    setAnchorPoint(engine::Vec2(0, 0));
    rootNode = engine::Sprite::create();
    rootNode->setAnchorPoint(engine::Vec2(0, 0));
    addChild(rootNode);
    rootNode->addChild(new TitleLayer());
    const engine::Size win = engine::Director::getInstance().getWinSize();
    rootNode->setPosition((win.width - static_cast<float>(Global::_widthGame)) / 2,
                          (win.height - static_cast<float>(Global::_heightGame)) / 2);
    auto* frame = new LimitingFrame();
    rootNode->addChild(frame);
    rootNode->reorderChild(frame, 1);
}

void MainMenuPirate::startAnim() {}

void MainMenuPirate::restartLevelSelectLayer(int) {}

void MainMenuPirate::setScoreLevel(int, int) {}
