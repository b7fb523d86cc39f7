#include "menus/MenuFocus.h"

#include "base/Global.h"
#include "base/Settings.h"
#include "engine/KeyPress.h"
#include "engine/Sprite.h"
#include "graphics/TextureManager.h"
#include "menus/ButtonMenuBase.h"
#include "world/ButtonGuiBase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// The corner pictures are 16 design units square, the corner of their L 2.5 units in from two
// sides; the L stands this far outside the box it frames.
constexpr float kPicture = 16;
constexpr float kInset = 2.5f;
constexpr float kMargin = 2;
// tan 60 degrees: how far aside a control may lie for each step ahead and still be that way.
constexpr float kCone = 1.732f;
}  // namespace

MenuFocus::MenuFocus() {
    setKeypadEnabled(true);
    const char* const names[4] = {"FocusCorner_tl", "FocusCorner_tr", "FocusCorner_bl", "FocusCorner_br"};
    for (int i = 0; i < 4; ++i) {
        corners[i] = TextureManager::getInstance()->getSprite(names[i]);
        if (corners[i] == nullptr) {
            corners[i] = engine::Sprite::create();
        }
        corners[i]->setVisible(false);
        addChild(corners[i]);
    }
}

void MenuFocus::onEnter() {
    // A control may move (the level map pans under its levels): the corners follow it each frame.
    scheduleUpdate();
    Layer::onEnter();
}

void MenuFocus::add(ButtonMenuBase* button) {
    add(button, [button] { button->actionGo(); });
}

void MenuFocus::add(ButtonGuiBase* button) {
    add(button, [button] { button->actionGo(); });
}

void MenuFocus::add(engine::Node* node, std::function<void()> press, std::function<bool(int)> adjust,
                    std::function<bool()> available) {
    if (node != nullptr) {
        controls.push_back({node, std::move(press), std::move(adjust), std::move(available)});
    }
}

bool MenuFocus::canFocus(std::size_t index) const {
    const Control& c = controls[index];
    return c.node->isVisible() && (!c.available || c.available());
}

void MenuFocus::select(const engine::Node* node) {
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].node == node) {
            current = static_cast<int>(i);
            shown = false;
            placeCorners();
            return;
        }
    }
}

engine::Node* MenuFocus::focusedNode() const {
    return current >= 0 && current < static_cast<int>(controls.size()) ? controls[current].node : nullptr;
}

void MenuFocus::focus(int index) {
    if (index < 0 || index >= static_cast<int>(controls.size())) {
        return;
    }
    current = index;
    shown = true;
    placeCorners();
    if (onFocus) {
        onFocus(controls[static_cast<std::size_t>(index)].node);
    }
}

engine::Rect MenuFocus::boxOf(const engine::Node* node) const {
    const engine::Rect box = node->boundingBox();
    const engine::Node* parent = node->getParent();
    if (parent == nullptr) {
        return box;
    }
    const engine::Vec2 a = convertToNodeSpace(parent->convertToWorldSpace({box.getMinX(), box.getMinY()}));
    const engine::Vec2 b = convertToNodeSpace(parent->convertToWorldSpace({box.getMaxX(), box.getMaxY()}));
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

int MenuFocus::nearest(int dx, int dy) const {
    const engine::Node* from = focusedNode();
    if (from == nullptr) {
        return -1;
    }
    const engine::Rect a = boxOf(from);
    const float ax = a.getMidX(), ay = a.getMidY();
    // Controls in line with the focus (their boxes overlap it across the way it moves) come first,
    // then those within 60 degrees of the way, then anything ahead at all, so that every control
    // can be reached; among each kind, the nearest ahead, distance aside counting double. Nothing
    // ahead: the focus stays.
    int best = -1;
    int bestTier = 3;
    float bestScore = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (static_cast<int>(i) == current || !canFocus(i)) {
            continue;
        }
        const engine::Rect b = boxOf(controls[i].node);
        const float along =
            (b.getMidX() - ax) * static_cast<float>(dx) + (b.getMidY() - ay) * static_cast<float>(dy);
        if (along <= 0) {
            continue;
        }
        const float across = std::fabs((b.getMidX() - ax) * static_cast<float>(dy) -
                                       (b.getMidY() - ay) * static_cast<float>(dx));
        const bool inLine = dx != 0 ? b.getMinY() < a.getMaxY() && a.getMinY() < b.getMaxY()
                                    : b.getMinX() < a.getMaxX() && a.getMinX() < b.getMaxX();
        const int tier = inLine ? 0 : across <= along * kCone ? 1 : 2;
        const float score = along + across * 2;
        if (tier < bestTier || (tier == bestTier && score < bestScore)) {
            best = static_cast<int>(i);
            bestTier = tier;
            bestScore = score;
        }
    }
    return best;
}

void MenuFocus::keyPressed(const engine::KeyPress& key) {
    if (controls.empty()) {
        return;
    }
    const KeyBindings& keys = Settings::current().keys;
    if (keys.matches(ACTION_PRESS, key)) {
        if (!canFocus(static_cast<std::size_t>(current))) {
            return;
        }
        const std::function<void()> press = controls[static_cast<std::size_t>(current)].press;
        // Pressing often takes the menu away, this focus with it: nothing of it is touched after.
        if (press) {
            press();
        }
        return;
    }
    const int count = static_cast<int>(controls.size());
    if (keys.matches(ACTION_FOCUS_NEXT, key) || keys.matches(ACTION_FOCUS_PREVIOUS, key)) {
        const int step = keys.matches(ACTION_FOCUS_NEXT, key) ? 1 : count - 1;
        int next = current;
        // The next control that can have the focus; round to where it was if none can.
        for (int i = 0; shown && i < count; ++i) {
            next = (next + step) % count;
            if (canFocus(static_cast<std::size_t>(next))) {
                break;
            }
        }
        focus(next);
        return;
    }
    const struct {
        tagInputAction action;
        int dx, dy;
    } moves[] = {{ACTION_LEFT, -1, 0}, {ACTION_RIGHT, 1, 0}, {ACTION_UP, 0, 1}, {ACTION_DOWN, 0, -1}};
    for (const auto& m : moves) {
        if (!keys.matches(m.action, key)) {
            continue;
        }
        if (!shown) {
            focus(current);
            return;
        }
        const Control& c = controls[static_cast<std::size_t>(current)];
        if (m.dy == 0 && c.adjust && c.adjust(m.dx)) {
            return;
        }
        const int next = nearest(m.dx, m.dy);
        focus(next >= 0 ? next : current);
        return;
    }
}

void MenuFocus::placeCorners() {
    const engine::Node* node = focusedNode();
    const bool visible = shown && node != nullptr && node->isVisible() && node->getParent() != nullptr;
    for (engine::Sprite* corner : corners) {
        corner->setVisible(visible);
    }
    if (!visible) {
        return;
    }
    const engine::Rect box = boxOf(node);
    const float k = Global::correctH(1);
    const float out = (kMargin + kInset) * k;
    const float far = (kPicture - kInset) * k;
    corners[0]->setPosition(box.getMinX() - out, box.getMaxY() + kMargin * k - far);
    corners[1]->setPosition(box.getMaxX() + kMargin * k - far, box.getMaxY() + kMargin * k - far);
    corners[2]->setPosition(box.getMinX() - out, box.getMinY() - out);
    corners[3]->setPosition(box.getMaxX() + kMargin * k - far, box.getMinY() - out);
}

void MenuFocus::update(float) {
    if (shown) {
        placeCorners();
    }
}
