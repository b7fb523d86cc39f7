/*
 * Puts a picture button on the screen and turns a touch on it into a call of actionGo. The button
 * listens for touches only between onEnter and onExit, and presses and hovering share the hit test
 * in isTouchRect. A derived class that changes the picture has to place the button again, because
 * the constructor centred it by the size of the first one.
 */
#include "menus/ButtonMenuBase.h"

#include "base/Global.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "menus/MenuPicture.h"

ButtonMenuBase::ButtonMenuBase(float y, const std::string& text) {
    // With the anchor in the lower left corner, centring means taking off half the size.
    setAnchorPoint(engine::Vec2(0, 0));
    setPicture("buttoMenu_1");
    const engine::Size size = getContentSize();
    setPosition(static_cast<float>(Global::_widthGame) / 2 - size.width / 2,
                Global::correctH(y) - size.height / 2);
    if (!text.empty()) {
        caption = engine::Label::create(text, Global::_fontName, static_cast<int>(Global::correctH(28)),
                                        Global::_menuColor);
        caption->setPosition(size.width / 2, size.height / 2);
        addChild(caption);
    }
}

void ButtonMenuBase::setPicture(const std::string& name) {
    MenuPicture::show(this, name);
}

void ButtonMenuBase::centreOn(float x, float y) {
    const engine::Size size = getContentSize();
    setPosition(x - size.width / 2, Global::correctH(y) - size.height / 2);
}

void ButtonMenuBase::actionGo() {}

bool ButtonMenuBase::isTouchRect(engine::Touch* touch) const {
    const engine::Vec2 g = Global::getGlobalPos(getParent());
    // The box is in the parent's coordinates: with the parent at 100 and a box from 20 to 80,
    // touches between 120 and 180 hit.
    const engine::Rect b = boundingBox();
    const engine::Vec2 q = touch->getLocation();
    return g.x + b.getMinX() < q.x && q.x < g.x + b.getMaxX() && g.y + b.getMinY() < q.y &&
           q.y < g.y + b.getMaxY();
}

void ButtonMenuBase::onEnter() {
    // The dispatcher holds the button while it is registered.
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    Sprite::onEnter();
}

void ButtonMenuBase::onExit() {
    // The cast picks the delegate base, the one the button was registered as.
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
    Sprite::onExit();
}

bool ButtonMenuBase::onTouchBegan(engine::Touch* touch) {
    if (!isTouchRect(touch)) {
        return false;
    }
    // A press often removes the layer that holds the button; the dispatcher keeps the button alive
    // until this call returns.
    actionGo();
    // Claims the touch even when actionGo chose to do nothing.
    return true;
}

void ButtonMenuBase::onTouchEnded(engine::Touch*) {}

engine::Cursor ButtonMenuBase::onHover(engine::Touch* pointer) {
    return isTouchRect(pointer) ? engine::Cursor::Hand : engine::Cursor::Arrow;
}
