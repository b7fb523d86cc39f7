/*
 * Scales the target's opacity with progress t, truncating to an integer: t = 0.5 gives 127.5,
 * stored as 127.
 */
#include "engine/FadeIn.h"

#include "engine/FadeOut.h"
#include "engine/Node.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return autoreleased(new FadeIn(duration));
}

void FadeIn::update(float t) {
    if (target_) {
        target_->setOpacity(static_cast<int>(255.0f * t));
    }
}

ActionInterval* FadeIn::reverse() const {
    return FadeOut::create(duration_);
}

}  // namespace engine
