/*
 * Shifts a node by a fixed offset: the start position is read when the action starts, and each
 * update sets start plus delta times t.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float duration, const Vec2& delta) {
    return autoreleased(new MoveBy(duration, delta));
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        target_->setPosition(start_ + delta_ * t);
    }
}

ActionInterval* MoveBy::reverse() const {
    return MoveBy::create(duration_, Vec2(-delta_.x, -delta_.y));
}

}  // namespace engine
