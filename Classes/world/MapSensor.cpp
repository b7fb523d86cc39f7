#include "world/MapSensor.h"

#include "base/Global.h"
#include "engine/Director.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "graphics/TextureManager.h"
#include "world/GuiAll.h"
#include "world/HintView.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/WorldListener.h"

#include <algorithm>
#include <cmath>

engine::RefPtr<MapSensor> MapSensor::_MapSensor;

MapSensor* MapSensor::getInstance() {
    if (_MapSensor == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _MapSensor = engine::autoreleased(new MapSensor());
    }
    return _MapSensor.get();
}

void MapSensor::destroyInstance() {
    _MapSensor.reset();
}

MapSensor::MapSensor() {
    // Kept while it comes and goes as a child.
    itemAdd = ItemAdd::create();
    hintView = HintView::create();
    addChild(hintView, -1);
    cursor = TextureManager::getInstance()->getSprite("CellCursor");
    if (cursor == nullptr) {
        // Without its picture the cursor still works: the preview alone shows where it is.
        cursor = engine::Node::create();
    }
    addChild(cursor, 1);
    resetCursor();
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The game area is centred in the window. The target sits 27.2 pixels above the fingertip in
    // every screen class, so the finger does not hide the cell it places on.
    touchOffset = engine::Vec2(-(win.width - static_cast<float>(Global::_widthGame)) / 2,
                               -(win.height - static_cast<float>(Global::_heightGame)) / 2 + kFingerLift);
}

MapSensor::~MapSensor() = default;

void MapSensor::setActiveItem(tagItemType tool) {
    itemAdd->setActiveItem(tool);
}

void MapSensor::initItemAdd() {
    itemAdd->initItem();
}

void MapSensor::showNextHint() {
    if (WorldListener::placing()) {
        hintView->showNext();
    }
}

float MapSensor::correctY(float x, float y) {
    // A point that is no point aims nowhere.
    if (std::isnan(x) || std::isnan(y)) {
        return y;
    }
    const int c = Map::cellOf(x, Map::CELL_W);
    // However far below the grid the finger is, the search starts just under it: every row below
    // the grid is closed, so the answer is the same and the loop stays short.
    int r = std::max(Map::cellOf(y, Map::CELL_H), -1);
    Map* map = Map::getInstance();
    while (r <= 9) {
        if (map->isDeleteItem(c, r) || !map->isCloseCell(c, r)) {
            return static_cast<float>(r * Map::CELL_H + Map::CELL_H / 2);
        }
        ++r;
    }
    return y;
}

engine::Vec2 MapSensor::touchPoint(engine::Touch* touch) {
    engine::Vec2 p = touch->getLocation();
    p += touchOffset;
    if (touch->isMouse()) {
        // A mouse pointer covers nothing: it aims at the cell under its tip, blocked or not, with
        // none of the allowances made for a finger.
        p.y -= kFingerLift;
        // Left of or below the map, truncation toward zero would still pick its first column or
        // row; the pointer there is on no cell.
        if (p.x < 0) {
            p.x = -static_cast<float>(Map::CELL_W);
        }
        if (p.y < 0) {
            p.y = -static_cast<float>(Map::CELL_H);
        }
        return p;
    }
    p.y = correctY(p.x, p.y);
    return p;
}

void MapSensor::onEnter() {
    // The dispatcher holds the sensor while it is registered.
    engine::Director::getInstance().getTouchDispatcher().addTargetedDelegate(this, 1, true);
    schedule(&MapSensor::followPhase);
    Sprite::onEnter();
}

void MapSensor::onExit() {
    hidePreview();
    unschedule(&MapSensor::followPhase);
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
    Sprite::onExit();
}

void MapSensor::showPreview(Preview owner, const engine::Vec2& at) {
    if (itemAdd->getParent() == nullptr) {
        addChild(itemAdd.get());
    }
    preview = owner;
    itemAdd->setPosition(at);
}

void MapSensor::hidePreview() {
    if (itemAdd->getParent() != nullptr) {
        removeChild(itemAdd.get(), true);
    }
    preview = Preview::None;
}

void MapSensor::placeAt(const engine::Vec2& p) {
    // Every placement takes a unit from its counter and every taking back gives one back, so the
    // counters tell whether the plan changed; a changed plan is the player's own, and the hint goes.
    GuiAll* gui = GuiAll::getInstance();
    const int before = gui->getNumGold() * 1000 + gui->getNumColumn();
    itemAdd->addItem(p);
    if (gui->getNumGold() * 1000 + gui->getNumColumn() != before) {
        hintView->hide();
    }
}

bool MapSensor::onTouchBegan(engine::Touch* touch) {
    if (!WorldListener::placing()) {
        return false;
    }
    // A finger or a click takes over from the cursor.
    cursorActive = false;
    cursor->setVisible(false);
    showPreview(Preview::Finger, touchPoint(touch));
    return true;
}

void MapSensor::onTouchMoved(engine::Touch* touch) {
    if (preview == Preview::Finger) {
        itemAdd->setPosition(touchPoint(touch));
    }
}

void MapSensor::onTouchEnded(engine::Touch* touch) {
    if (preview != Preview::Finger) {
        return;
    }
    hidePreview();
    placeAt(touchPoint(touch));
}

void MapSensor::onTouchCancelled(engine::Touch*) {
    // The system took the finger away (a call, a gesture): the preview goes, nothing is placed.
    if (preview == Preview::Finger) {
        hidePreview();
    }
}

engine::Cursor MapSensor::onHover(engine::Touch* pointer) {
    if (preview == Preview::Finger) {
        // A finger is placing: its preview stays where it is.
        return engine::Cursor::Arrow;
    }
    const engine::Vec2 at = pointer->getLocation();
    const bool moved = at != lastPointer;
    lastPointer = at;
    if (cursorActive && !moved) {
        return engine::Cursor::Arrow;
    }
    const engine::Vec2 p = touchPoint(pointer);
    const int c = static_cast<int>(p.x / static_cast<float>(Map::CELL_W));
    const int r = static_cast<int>(p.y / static_cast<float>(Map::CELL_H));
    if (!WorldListener::placing() || !Map::isInGrid(c, r)) {
        hideHoverPreview();
        return engine::Cursor::Arrow;
    }
    // The mouse moved over the map: it takes over from the cursor.
    cursorActive = false;
    cursor->setVisible(false);
    showPreview(Preview::Pointer, p);
    return engine::Cursor::Arrow;
}

void MapSensor::onHoverEnded() {
    hideHoverPreview();
    lastPointer = engine::Vec2(-1e9f, -1e9f);
}

void MapSensor::hideHoverPreview() {
    if (preview == Preview::Pointer) {
        hidePreview();
    }
}

engine::Vec2 MapSensor::cursorPoint() const {
    return {static_cast<float>(cursorCell[0] * Map::CELL_W + Map::CELL_W / 2),
            static_cast<float>(cursorCell[1] * Map::CELL_H + Map::CELL_H / 2)};
}

bool MapSensor::isCursorShown() const {
    return cursorActive && cursor->isVisible();
}

void MapSensor::showCursor() {
    cursorActive = true;
    cursor->setPosition(static_cast<float>(cursorCell[0] * Map::CELL_W),
                        static_cast<float>(cursorCell[1] * Map::CELL_H));
    cursor->setVisible(true);
    showPreview(Preview::Cursor, cursorPoint());
}

void MapSensor::resetCursor() {
    cursorCell[0] = Map::kColumns / 2;
    cursorCell[1] = Map::kRows / 2;
    cursorActive = false;
    cursor->setVisible(false);
    if (preview == Preview::Cursor) {
        hidePreview();
    }
}

void MapSensor::moveCursor(int dx, int dy) {
    if (!WorldListener::placing() || preview == Preview::Finger) {
        return;
    }
    if (isCursorShown()) {
        cursorCell[0] = std::clamp(cursorCell[0] + dx, 0, Map::kColumns - 1);
        cursorCell[1] = std::clamp(cursorCell[1] + dy, 0, Map::kRows - 1);
    }
    showCursor();
}

void MapSensor::placeAtCursor() {
    if (!WorldListener::placing() || preview == Preview::Finger) {
        return;
    }
    if (!isCursorShown()) {
        showCursor();
        return;
    }
    placeAt(cursorPoint());
    showCursor();
}

void MapSensor::followPhase(float) {
    if (!cursorActive) {
        return;
    }
    if (!WorldListener::placing()) {
        cursor->setVisible(false);
        if (preview == Preview::Cursor) {
            hidePreview();
        }
        return;
    }
    // Back to planning (the run was stopped or the pirate died), or the plan changed under the
    // cursor: the cursor and its preview are where they were, showing what a press would do now.
    showCursor();
}
