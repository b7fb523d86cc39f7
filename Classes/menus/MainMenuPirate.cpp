#include "MainMenuPirate.h"

#include "GameManager.h"
#include "Global.h"
#include "LimitingFrame.h"
#include "XmlFile.h"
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

void MainMenuPirate::setScoreLevel(int level, int gold) {
    // The star rule of a completed level: gold left + 1, at most 3, and always 3 in an unscored level.
    // A level only opened (gold -1) gets no rating; its open mark was written by the level loader.
    if (level < 1) {
        return;
    }
    int v = 0;
    if (gold >= 0) {
        v = gold + 1;
        if (v > 3 || !GameManager::getInstance()->isScoredLevel) {
            v = 3;
        }
    }
    pugi::xml_document doc;
    if (!XmlFile::load(Global::_levelOptionsXml, doc)) {
        return;
    }
    pugi::xml_node node = XmlFile::findLevel(doc, level);
    pugi::xml_attribute scores = node.attribute("scores");
    if (!node || scores.as_int() >= v) {
        return;
    }
    scores.set_value(v);
    node.attribute("open").set_value("1");
    XmlFile::save(doc, Global::_levelOptionsXml);
}
