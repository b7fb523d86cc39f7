/*
 * Takes the button's place, colour, caption and response from the level map's progress. refresh()
 * works the state out into two flags; touch and hover then go by the enabled flag, and the map
 * itself picks what a press starts.
 */
#include "menus/ButtonNextLevel.h"

#include "base/Global.h"
#include "engine/Label.h"
#include "menus/LevelSelectLayer.h"

ButtonNextLevel::ButtonNextLevel(LevelSelectLayer* owner, engine::Node* menu)
    : ButtonMenuBase(0, "Next"), map(owner), menuButton(menu) {
    // The size of the "Menu" button, so that the two read as a pair.
    setScale(0.6f, 0.8f);
    // The map creates this button before it lists its previews, so this first pass finds nothing
    // to do and greys it; onEnter() corrects that.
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
    // nextUnsolved() gives 0 both when all is won and when the rest is out of reach;
    // everythingDone() tells the two apart.
    finished = map != nullptr && map->nextUnsolved() == 0 && map->everythingDone();
    enabled = finished || (map != nullptr && map->nextUnsolved() > 0);
    // Finished: the wood gilded, the word changed; idle: greyed.
    const engine::Color3B tint = finished  ? engine::Color3B{255, 208, 96}
                                 : enabled ? engine::Color3B{255, 255, 255}
                                           : engine::Color3B{120, 120, 120};
    setColor(tint);
    setOpacity(enabled ? 255 : 170);
    if (caption != nullptr) {
        caption->setString(finished ? "All done" : "Next");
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
