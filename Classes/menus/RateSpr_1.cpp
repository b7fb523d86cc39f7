#include "menus/RateSpr_1.h"

#include "LevelLoader_p/ProgressFile.h"
#include "base/Global.h"
#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "menus/ButtonRateNo.h"
#include "menus/ButtonRateYes.h"
#include "menus/MainMenuPirate.h"
#include "menus/MenuFocus.h"
#include "menus/MenuPicture.h"

RateSpr_1::RateSpr_1() {
    if (!showRate() || !MainMenuPirate::getInstance()->isConnected()) {
        // Takes effect after this frame; the dialog is built all the same.
        engine::Director::getInstance().end();
    }
    setAnchorPoint(engine::Vec2(0, 0));
    MenuPicture::show(this, "DialogRate");
    const engine::Size size = getContentSize();
    setPosition(static_cast<float>(Global::_widthGame) / 2 - size.width / 2,
                static_cast<float>(Global::_heightGame) / 2 - size.height / 2);
    ButtonRateNo* no = ButtonRateNo::create(45);
    ButtonRateYes* yes = ButtonRateYes::create(45);
    addChild(no);
    addChild(yes);
    // No first: a press of Enter meant for something else does not open a web page.
    MenuFocus* focus = MenuFocus::create();
    focus->add(no);
    focus->add(yes);
    addChild(focus, 1);
}

bool RateSpr_1::showRate() {
    return ProgressFile().ratingAsked();
}

void RateSpr_1::onEnter() {
    Sprite::onEnter();
    // The dispatcher holds the dialog while it is registered; the Back key that opened it is not
    // heard again (a delegate added during a key's dispatch hears the next key).
    engine::Director::getInstance().getKeypadDispatcher().addDelegate(this);
}

void RateSpr_1::onExit() {
    engine::Director::getInstance().getKeypadDispatcher().removeDelegate(this);
    Sprite::onExit();
}

void RateSpr_1::keyBackClicked() {
    // What "No" does.
    engine::Director::getInstance().end();
}
