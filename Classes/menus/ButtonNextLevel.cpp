/*
 * Starts the next unfinished level of the map. Its place, tint and enabled flag are all worked out
 * in refresh, and presses and hovering go by that stored flag until the next refresh.
 */
#include "menus/ButtonNextLevel.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "menus/LevelSelectLayer.h"

ButtonNextLevel::ButtonNextLevel(LevelSelectLayer* owner, engine::Node* menu)
    : ButtonMenuBase(0, "Next"), map(owner), menuButton(menu) {
    // The size of the "Menu" button, so that the two read as a pair.
    setScale(0.6f, 0.8f);
    // The map creates this button before listing its levels, so this run finds nothing to start;
    // the refresh in onEnter sets the real state.
    refresh();
}

void ButtonNextLevel::onEnter() {
    refresh();
    ButtonMenuBase::onEnter();
}

void ButtonNextLevel::refresh() {
    if (menuButton != nullptr) {
        const engine::Rect beside = menuButton->boundingBox();
        setPosition(beside.getMaxX() + Global::correctW(kGap), beside.getMinY());
    }
    // Levels count from 1; 0 means none is left.
    enabled = map != nullptr && map->nextUnsolved() > 0;
    const engine::Color3B tint = enabled ? engine::Color3B{255, 255, 255} : engine::Color3B{120, 120, 120};
    setColor(tint);
    setOpacity(enabled ? 255 : 170);
    if (caption != nullptr) {
        caption->setTextColor(enabled ? Global::_menuColor : engine::Color3B{200, 200, 200});
        caption->setOpacity(enabled ? 255 : 170);
    }
}

void ButtonNextLevel::actionGo() {
    if (enabled && map != nullptr) {
        map->startNextUnsolved();
    }
}

engine::Cursor ButtonNextLevel::onHover(engine::Touch* pointer) {
    return enabled ? ButtonMenuBase::onHover(pointer) : engine::Cursor::Arrow;
}
