/*
 * Creates waits of a given duration, whose reverse is an equal wait.
 */
#include "engine/DelayTime.h"

namespace engine {

DelayTime* DelayTime::create(float duration) {
    return autoreleased(new DelayTime(duration));
}

ActionInterval* DelayTime::reverse() const {
    return DelayTime::create(duration_);
}

}  // namespace engine
