/*
 * Lowers the target's opacity as progress t rises, truncating to an integer: t = 0.25 gives
 * 191.25, stored as 191.
 */
#include "engine/FadeOut.h"

#include "engine/FadeIn.h"
#include "engine/Node.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return autoreleased(new FadeOut(duration));
}

void FadeOut::update(float t) {
    if (target_) {
        target_->setOpacity(static_cast<int>(255.0f * (1.0f - t)));
    }
}

ActionInterval* FadeOut::reverse() const {
    return FadeIn::create(duration_);
}

}  // namespace engine
