/*
 * Places an arrow beside the cell that shoots it, sets its velocity from the direction, and leaves
 * each tick to a single behaviour object. That object is UpdateObjectGo in flight and is replaced
 * by UpdateObjectFade when setDelete(false) stops the arrow.
 */
#include "world/ArrowActiveObject.h"

#include "base/Global.h"
#include "world/Map.h"
#include "world/UpdateObjectFade.h"
#include "world/UpdateObjectGo.h"

ArrowActiveObject::ArrowActiveObject(int x, int y, int dirIndex) : ActiveObjectBase(ACTIVE_OBJECT_ARROW) {
    setSprTexture(Global::Format("Arrow_%d", dirIndex));
    const float v = static_cast<float>(Global::getSpeedArrow());
    const float W = static_cast<float>(Map::CELL_W);
    const float H = static_cast<float>(Map::CELL_H);
    const float fx = static_cast<float>(x);
    const float fy = static_cast<float>(y);
    // The arrow starts 1/16 of a cell past the border of the neighbouring cell.
    switch (Global::editorIndexToEntityGoType(dirIndex)) {
        case GO_UP:
            speed = engine::Vec2(0, v);
            // For example, with H = 40 and y = 3 the border is at 140 and the arrow starts at 4 *
            // 40 - 17.5 = 142.5.
            setPosition(fx * W, (fy + 1) * H - 0.4375f * H);
            break;
        case GO_DOWN:
            speed = engine::Vec2(0, -v);
            setPosition(fx * W, (fy - 1) * H + 0.4375f * H);
            break;
        case GO_LEFT:
            speed = engine::Vec2(-v, 0);
            setPosition((fx - 1) * W + 0.4375f * W, fy * H);
            break;
        case GO_RIGHT:
            speed = engine::Vec2(v, 0);
            setPosition((fx + 1) * W - 0.4375f * W, fy * H);
            break;
    }
    behaviour = std::make_unique<UpdateObjectGo>(this, speed);
}

// Defined here because the header only forward-declares UpdateObjectBase, and unique_ptr needs the
// complete type to destroy it.
ArrowActiveObject::~ArrowActiveObject() = default;

void ArrowActiveObject::update(float dt) {
    if (behaviour) {
        behaviour->update(dt);
    }
}

void ArrowActiveObject::setDelete(bool now) {
    // Cleared on both paths, so a fading arrow no longer passes interEntityBase and cannot hit
    // anything.
    active = false;
    if (now) {
        toDelete = true;
        behaviour.reset();
        return;
    }
    // toDelete stays false here, so the arrow is not yet marked for removal when its fade starts.
    behaviour = std::make_unique<UpdateObjectFade>(this);
}
