/*
 * A node that can receive touch, keypad and scroll input while it is running. Each kind has a flag
 * recording whether it is wanted. Entering registers the layer with the Director's dispatchers for
 * the flags that are set, and exiting removes it again. Changing a flag on a running layer updates
 * the dispatcher at once; otherwise the change waits for onEnter.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/KeypadDispatcher.h"
#include "engine/ScrollDispatcher.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Layer* Layer::create() {
    return autoreleased(new Layer());
}

Layer::Layer() {
    ignoreAnchorPointForPosition_ = true;
    anchorPoint_ = Vec2(0.5f, 0.5f);
    // The window size is read once, at construction; nothing here follows a later change.
    setContentSize(Director::getInstance().getWinSize());
}

void Layer::setTouchEnabled(bool enabled) {
    // An unchanged flag returns early, so enabling twice on a running layer does not register it
    // twice.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (running_) {
        auto& dispatcher = Director::getInstance().getTouchDispatcher();
        if (enabled) {
            dispatcher.addStandardDelegate(this, touchPriority_);
        } else {
            dispatcher.removeDelegate(static_cast<StandardTouchDelegate*>(this));
        }
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) {
        return;
    }
    keypadEnabled_ = enabled;
    if (running_) {
        auto& dispatcher = Director::getInstance().getKeypadDispatcher();
        if (enabled) {
            dispatcher.addDelegate(this);
        } else {
            dispatcher.removeDelegate(this);
        }
    }
}

void Layer::setScrollEnabled(bool enabled) {
    if (enabled == scrollEnabled_) {
        return;
    }
    scrollEnabled_ = enabled;
    if (running_) {
        auto& dispatcher = Director::getInstance().getScrollDispatcher();
        if (enabled) {
            dispatcher.addDelegate(this);
        } else {
            dispatcher.removeDelegate(this);
        }
    }
}

void Layer::onScroll(float, const Vec2&) {}

void Layer::onEnter() {
    if (touchEnabled_) {
        Director::getInstance().getTouchDispatcher().addStandardDelegate(this, touchPriority_);
    }
    if (keypadEnabled_) {
        Director::getInstance().getKeypadDispatcher().addDelegate(this);
    }
    if (scrollEnabled_) {
        Director::getInstance().getScrollDispatcher().addDelegate(this);
    }
    Node::onEnter();
}

void Layer::onExit() {
    // The flags choose what to remove, so they must match what is registered; the setters ensure
    // this by updating flag and dispatcher together while running.
    if (touchEnabled_) {
        Director::getInstance().getTouchDispatcher().removeDelegate(
            static_cast<StandardTouchDelegate*>(this));
    }
    if (keypadEnabled_) {
        Director::getInstance().getKeypadDispatcher().removeDelegate(this);
    }
    if (scrollEnabled_) {
        Director::getInstance().getScrollDispatcher().removeDelegate(this);
    }
    Node::onExit();
}

}  // namespace engine
