#include "world/MapSensor.h"

#include "base/Global.h"
#include "engine/Director.h"
#include "engine/ReleaseInstance.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "world/GuiAll.h"
#include "world/HintView.h"
#include "world/ItemAdd.h"
#include "world/Map.h"
#include "world/WorldListener.h"

#include <algorithm>
#include <cmath>

MapSensor* MapSensor::_MapSensor = nullptr;

MapSensor* MapSensor::getInstance() {
    if (_MapSensor == nullptr) {
        // The instance keeps one reference of its own, given back by destroyInstance().
        _MapSensor = engine::autoreleased(new MapSensor());
        _MapSensor->retain();
    }
    return _MapSensor;
}

void MapSensor::destroyInstance() {
    engine::releaseInstance(_MapSensor);
}

MapSensor::MapSensor() {
    // Kept while it comes and goes as a child; given back by the destructor.
    itemAdd = ItemAdd::create();
    itemAdd->retain();
    hintView = HintView::create();
    addChild(hintView, -1);
    const engine::Size win = engine::Director::getInstance().getWinSize();
    // The game area is centred in the window. The target sits 27.2 pixels above the fingertip in
    // every screen class, so the finger does not hide the cell it places on.
    touchOffset = engine::Vec2(-(win.width - static_cast<float>(Global::_widthGame)) / 2,
                               -(win.height - static_cast<float>(Global::_heightGame)) / 2 + kFingerLift);
}

MapSensor::~MapSensor() {
    itemAdd->release();
}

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
    Sprite::onEnter();
}

void MapSensor::onExit() {
    hideHoverPreview();
    engine::Director::getInstance().getTouchDispatcher().removeDelegate(
        static_cast<engine::TargetedTouchDelegate*>(this));
    Sprite::onExit();
}

bool MapSensor::onTouchBegan(engine::Touch* touch) {
    if (!WorldListener::placing()) {
        return false;
    }
    if (itemAdd->getParent() == nullptr) {
        addChild(itemAdd);
    }
    hoverPreview = false;
    itemAdd->setPosition(touchPoint(touch));
    return true;
}

void MapSensor::onTouchMoved(engine::Touch* touch) {
    itemAdd->setPosition(touchPoint(touch));
}

void MapSensor::onTouchEnded(engine::Touch* touch) {
    if (itemAdd->getParent() == nullptr) {
        return;
    }
    removeChild(itemAdd, true);
    // Every placement takes a unit from its counter and every taking back gives one back, so the
    // counters tell whether the plan changed; a changed plan is the player's own, and the hint goes.
    GuiAll* gui = GuiAll::getInstance();
    const int before = gui->getNumGold() * 1000 + gui->getNumColumn();
    itemAdd->addItem(touchPoint(touch));
    if (gui->getNumGold() * 1000 + gui->getNumColumn() != before) {
        hintView->hide();
    }
}

void MapSensor::onTouchCancelled(engine::Touch*) {
    // The system took the finger away (a call, a gesture): the preview goes, nothing is placed.
    if (itemAdd->getParent() != nullptr) {
        removeChild(itemAdd, true);
    }
}

engine::Cursor MapSensor::onHover(engine::Touch* pointer) {
    if (itemAdd->getParent() != nullptr && !hoverPreview) {
        // A finger is placing: its preview stays where it is.
        return engine::Cursor::Arrow;
    }
    const engine::Vec2 p = touchPoint(pointer);
    const int c = static_cast<int>(p.x / static_cast<float>(Map::CELL_W));
    const int r = static_cast<int>(p.y / static_cast<float>(Map::CELL_H));
    if (!WorldListener::placing() || !Map::isInGrid(c, r)) {
        hideHoverPreview();
        return engine::Cursor::Arrow;
    }
    if (itemAdd->getParent() == nullptr) {
        addChild(itemAdd);
    }
    hoverPreview = true;
    itemAdd->setPosition(p);
    return engine::Cursor::Arrow;
}

void MapSensor::onHoverEnded() {
    hideHoverPreview();
}

void MapSensor::hideHoverPreview() {
    if (hoverPreview && itemAdd->getParent() != nullptr) {
        removeChild(itemAdd, true);
    }
    hoverPreview = false;
}
