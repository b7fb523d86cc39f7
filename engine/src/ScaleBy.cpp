/*
 * Multiplies a node's scale by a factor per axis, moving evenly from the scale found at start.
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float duration, float sx, float sy) {
    return autoreleased(new ScaleBy(duration, sx, sy));
}

void ScaleBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleBy::update(float t) {
    if (target_) {
        // With start 2 and factor 3 the goal is 6, so t = 0.5 gives 2 + (6 - 2) * 0.5 = 4.
        target_->setScale(startX_ + (startX_ * byX_ - startX_) * t, startY_ + (startY_ * byY_ - startY_) * t);
    }
}

ActionInterval* ScaleBy::reverse() const {
    return ScaleBy::create(duration_, 1.0f / byX_, 1.0f / byY_);
}

}  // namespace engine
