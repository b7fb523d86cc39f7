#include "menus/ButtonsLayer.h"

#include "base/Global.h"
#include "engine/Sprite.h"
#include "menus/ButtonExitGame.h"
#include "menus/ButtonMenuPlay.h"
#include "menus/ButtonWorkshop.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuActionButton.h"
#include "menus/MenuFocus.h"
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
    ButtonMenuPlay* play = ButtonMenuPlay::create(108);
    TreasureButton* treasures = TreasureButton::create(40);
    ButtonWorkshop* workshop = ButtonWorkshop::create(108);
    ButtonSound* sound = ButtonSound::create();
    // Beside the sound switch: the volumes and fullscreen.
    MenuActionButton* settings = MenuActionButton::create(365, 40, "button_settings", [this] {
        // Taking the layer away takes the button with it; the touch or key dispatcher holds both
        // until this call returns.
        if (getParent() != nullptr) {
            removeFromParentAndCleanup(true);
        }
        MainMenuPirate::loadSettings();
    });
    ButtonExitGame* exit = ButtonExitGame::create();
    addChild(play);
    addChild(treasures);
    addChild(workshop);
    addChild(sound);
    addChild(settings);
    addChild(exit);
    MenuFocus* focus = MenuFocus::create();
    for (ButtonMenuBase* button :
         {static_cast<ButtonMenuBase*>(play), static_cast<ButtonMenuBase*>(treasures),
          static_cast<ButtonMenuBase*>(workshop)}) {
        focus->add(button);
    }
    for (ButtonGuiBase* button : {static_cast<ButtonGuiBase*>(sound), static_cast<ButtonGuiBase*>(settings),
                                  static_cast<ButtonGuiBase*>(exit)}) {
        focus->add(button);
    }
    addChild(focus, 1);
}

void ButtonsLayer::keyBackClicked() {
    // Removing the layer would destroy it, but the key dispatcher holds it until this call returns.
    if (getParent() != nullptr) {
        removeFromParentAndCleanup(true);
    }
    MainMenuPirate::addRateIt();
}
