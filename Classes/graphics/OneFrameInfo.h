#pragma once

#include "engine/Rect.h"
#include "engine/Vec2.h"

// One picture of a flip-book: where it lies in the main atlas and where the sprite stands while it
// shows.
class OneFrameInfo {
  public:
    OneFrameInfo() = default;
    OneFrameInfo(engine::Vec2 frameOffset, engine::Rect frameRect, bool frameRotated)
        : offset(frameOffset), rect(frameRect), rotated(frameRotated) {}

    engine::Vec2 offset;
    engine::Rect rect;
    bool rotated = false;
};
