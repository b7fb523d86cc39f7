/*
 * Does nothing for the given duration, so its reverse is simply another delay of equal length.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    auto* action = new DelayTime(duration);
    action->autorelease();
    return action;
}

ActionInterval* DelayTime::reverse() const {
    return DelayTime::create(duration_);
}

}  // namespace engine
