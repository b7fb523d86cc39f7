/*
 * Builds a captioned button and lets it take touches for as long as it is in a running scene:
 * onEnter() registers it with the touch dispatcher and onExit() takes it out again. A touch passes
 * through contains() and then press(), which alone looks at `on` before it runs the action. Each
 * change of caption ends in fitCaption(), so the text stays within the plate.
 */
#include "workshop/WorkshopButton.h"

#include "base/Global.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "workshop/WorkshopPlate.h"

namespace {
const engine::Color4F kWood{0.93f, 0.66f, 0.24f, 1.0f};
const engine::Color4F kGrey{0.62f, 0.58f, 0.52f, 0.85f};
}  // namespace

WorkshopButton* WorkshopButton::create(const std::string& caption, float width, float height,
                                       std::function<void()> action) {
    auto* button = engine::autoreleased(new WorkshopButton());
    button->setAnchorPoint(engine::Vec2(0, 0));
    const engine::Size size(Global::correctW(width), Global::correctH(height));
    button->setContentSize(size);
    button->plate = WorkshopPlate::create(size, kWood);
    button->addChild(button->plate);
    button->label =
        engine::Label::create(caption, Global::_fontName, static_cast<int>(Global::correctH(height * 0.5f)),
                              engine::Color3B{255, 255, 255});
    // At least 1, because a scaled width below one would be cut to 0 by the cast and the rim would
    // vanish.
    button->label->setOutline(std::max(1, static_cast<int>(Global::correctH(1))),
                              engine::Color3B{70, 38, 14});
    button->label->setPosition(size.width / 2, size.height / 2);
    button->addChild(button->label);
    button->fitCaption();
    button->action = std::move(action);
    return button;
}

void WorkshopButton::setCaption(const std::string& caption) {
    label->setString(caption);
    fitCaption();
}

void WorkshopButton::fitCaption() {
    // A caption wider than the button is drawn smaller, never cut.
    const float room = getContentSize().width - Global::correctW(6);
    const float wide = label->getContentSize().width;
    // With room 90 and a caption 120 wide the scale is 0.75. It is set afresh each time, so a
    // short caption after a long one returns to 1. On a button narrower than the margin `room` is
    // negative, and the test for wide > 0 then keeps an empty caption from dividing by zero.
    label->setScale(wide > room && wide > 0 ? room / wide : 1.0f);
}

void WorkshopButton::setOn(bool value) {
    on = value;
    plate->setFill(on ? kWood : kGrey);
    label->setOpacity(on ? 255 : 150);
}

void WorkshopButton::setChosen(bool chosen) {
    plate->setHighlight(chosen ? engine::Color4F{1.0f, 0.95f, 0.55f, 0.95f} : engine::Color4F{0, 0, 0, 0});
}

void WorkshopButton::press() {
    // Calling an empty std::function throws, so a button made without an action is tested here.
    if (on && action) {
        action();
    }
}

bool WorkshopButton::contains(engine::Touch* touch) const {
    if (!isVisible()) {
        return false;
    }
    // A button on a hidden screen stays registered and keeps its own visible flag, so every
    // ancestor has to be asked as well.
    for (const engine::Node* n = getParent(); n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    const engine::Vec2 p = convertToNodeSpace(touch->getLocation());
    // The right and top edges are left out, so two buttons that touch do not both claim a point on
    // their common edge.
    return p.x >= 0 && p.y >= 0 && p.x < getContentSize().width && p.y < getContentSize().height;
}

void WorkshopButton::onEnter() {
    // The dispatcher holds the button while it is registered.
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, 0, true);
    Node::onEnter();
}

void WorkshopButton::onExit() {
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
    Node::onExit();
}

bool WorkshopButton::onTouchBegan(engine::Touch* touch) {
    if (!contains(touch)) {
        return false;
    }
    // A press often takes the button's screen away; the dispatcher keeps the button until it returns.
    press();
    // Also true for a button that is off: it takes the touch without acting.
    return true;
}

engine::Cursor WorkshopButton::onHover(engine::Touch* pointer) {
    return on && contains(pointer) ? engine::Cursor::Hand : engine::Cursor::Arrow;
}
