#include "menus/ButtonsLayer.h"

#include "base/Global.h"
#include "engine/Sprite.h"
#include "menus/ButtonExitGame.h"
#include "menus/ButtonMenuPlay.h"
#include "menus/ButtonWorkshop.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuPicture.h"
#include "menus/TreasureButton.h"
#include "world/ButtonSound.h"

ButtonsLayer::ButtonsLayer() {
    setKeypadEnabled(true);
    engine::Sprite* title = MenuPicture::create("TitleMenu");
    const engine::Size size = title->getContentSize();
    title->setPosition(static_cast<float>(Global::_widthGame) / 2 - size.width / 2,
                       Global::correctH(200) - size.height / 2);
    addChild(title);
    addChild(ButtonMenuPlay::create(108));
    addChild(TreasureButton::create(40));
    addChild(ButtonWorkshop::create(40));
    addChild(ButtonSound::create());
    addChild(ButtonExitGame::create());
}

void ButtonsLayer::keyBackClicked() {
    // Removing the layer would destroy it, but the key dispatcher holds it until this call returns.
    if (getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
    MainMenuPirate::addRateIt();
}
