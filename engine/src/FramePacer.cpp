#include "engine/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace engine {

FramePacer::FramePacer(double step, int maxStepsPerFrame)
    : step_(step > 0 ? step : 1.0 / 60), maxSteps_(std::max(1, maxStepsPerFrame)) {}

void FramePacer::setStep(double seconds) {
    if (seconds > 0) {
        step_ = seconds;
    }
}

int FramePacer::stepsDue(double now) {
    if (!started_) {
        started_ = true;
        next_ = now + step_;
        return 1;
    }
    if (now < next_) {
        return 0;
    }
    const double owed = std::floor((now - next_) / step_) + 1;
    if (owed > maxSteps_) {
        // Too far behind (a stall, a slow machine): run what a frame may and start afresh from now.
        next_ = now + step_;
        return maxSteps_;
    }
    const int steps = static_cast<int>(owed);
    next_ += steps * step_;
    return steps;
}

double FramePacer::secondsUntilNextStep(double now) const {
    return started_ ? std::max(0.0, next_ - now) : 0.0;
}

}  // namespace engine
