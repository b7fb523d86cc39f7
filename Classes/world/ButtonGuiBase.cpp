/*
 * Turns an atlas picture into a button that acts on touch-down. Entering the scene registers it
 * for touches and leaving unregisters it; in between, a touch inside its box runs actionGo(),
 * which subclasses override. The pulse is guarded by isScaling, which is raised when it starts and
 * lowered by its last step or by cleanup().
 */
#include "world/ButtonGuiBase.h"

#include "base/Global.h"
#include "engine/CallFuncN.h"
#include "engine/Director.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "graphics/OneTexture.h"
#include "graphics/TextureManager.h"

ButtonGuiBase::ButtonGuiBase(float x, float y, const std::string& pictureName) {
    setTexture(TextureManager::getInstance()->texture.get());
    updateTexture(pictureName);
    setPosition(Global::correctW(x), Global::correctH(y));
}

void ButtonGuiBase::actionGo() {}

void ButtonGuiBase::updateTexture(const std::string& name) {
    if (OneTexture* picture = TextureManager::getInstance()->getOneTexture(name)) {
        setTextureRect(picture->rect, picture->rotated, picture->rect.size);
    } else {
        // A name the atlas lacks gives an empty picture instead of leaving the previous one on
        // show.
        setTextureRect(engine::Rect(), false, engine::Size());
    }
    setPictureName(name);
}

bool ButtonGuiBase::isTouchRect(engine::Touch* touch) const {
    // The box is in the parent's coordinates and the touch in the window's, so the parent's global
    // position is added to each edge.
    const engine::Vec2 o = Global::getGlobalPos(getParent());
    const engine::Rect b = boundingBox();
    const engine::Vec2 t = touch->getLocation();
    return o.x + b.getMinX() < t.x && t.x < o.x + b.getMaxX() && o.y + b.getMinY() < t.y &&
           t.y < o.y + b.getMaxY();
}

void ButtonGuiBase::scaleAnim() {
    if (isScaling) {
        return;
    }
    // Grows to 1.2 times the size in 0.2 s and shrinks back in another 0.2 s; only then does the
    // callback allow a new pulse.
    engine::ScaleBy* grow = engine::ScaleBy::create(0.2f, 1.2f, 1.2f);
    runAction(engine::Sequence::create(
        {grow, grow->reverse(), engine::CallFuncN::create([this](engine::Node*) { callbackEndAnim(); })}));
    isScaling = true;
}

void ButtonGuiBase::callbackEndAnim() {
    isScaling = false;
}

void ButtonGuiBase::onEnter() {
    // The dispatcher holds the button while it is registered.
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    Sprite::onEnter();
}

void ButtonGuiBase::onExit() {
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
    Sprite::onExit();
}

void ButtonGuiBase::cleanup() {
    Sprite::cleanup();
    // A pulse stopped half-way (the level is left) must not leave the button grown, nor unable to
    // pulse again.
    if (isScaling) {
        setScale(1);
        isScaling = false;
    }
}

bool ButtonGuiBase::onTouchBegan(engine::Touch* touch) {
    if (!isTouchRect(touch)) {
        return false;
    }
    // The touch is claimed even when actionGo() declines to act, so a press on a disabled button
    // does not fall through to the map.
    actionGo();
    return true;
}

engine::Cursor ButtonGuiBase::onHover(engine::Touch* pointer) {
    return isTouchRect(pointer) ? engine::Cursor::Hand : engine::Cursor::Arrow;
}
