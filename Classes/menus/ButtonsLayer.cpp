#include "menus/ButtonsLayer.h"

#include "app/Global.h"
#include "engine/Sprite.h"
#include "menus/ButtonMenuPlay.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuPicture.h"
#include "menus/TreasureButton.h"
#include "world/ButtonExitGame.h"
#include "world/ButtonSound.h"

ButtonsLayer::ButtonsLayer() {
    setKeypadEnabled(true);
    autorelease();
    engine::Sprite* title = MenuPicture::create("TitleMenu");
    const engine::Size size = title->getContentSize();
    title->setPosition(static_cast<float>(Global::_widthGame) / 2 - size.width / 2,
                       Global::correctH(200) - size.height / 2);
    addChild(title);
    addChild(new ButtonMenuPlay(108));
    addChild(new TreasureButton(40));
    addChild(new ButtonSound());
    addChild(new ButtonExitGame());
}

void ButtonsLayer::keyBackClicked() {
    // Removing the layer destroys it; stay alive until the frame ends.
    retain();
    if (getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
    MainMenuPirate::addRateIt();
    autorelease();
}
