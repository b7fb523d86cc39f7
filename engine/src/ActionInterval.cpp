#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    elapsedPrecise_ = 0;
}

void ActionInterval::step(float dt) {
    // Accumulated in double so that N steps of 1/N s make exactly one second.
    elapsedPrecise_ += dt;
    elapsed_ = static_cast<float>(elapsedPrecise_);
    const double t = duration_ > 0 ? elapsedPrecise_ / duration_ : 1.0;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

bool ActionInterval::isDone() const {
    return elapsedPrecise_ >= duration_;
}

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

}  // namespace engine
