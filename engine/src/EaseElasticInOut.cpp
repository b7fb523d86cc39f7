/*
 * Plays another interval action along an elastic curve by passing eased time to its update(). The
 * inner action is started and stopped along with this one and is retained for this one's whole
 * life.
 */
#include "engine/EaseElasticInOut.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseElasticInOut* EaseElasticInOut::create(ActionInterval* inner, float period) {
    return autoreleased(new EaseElasticInOut(inner, period));
}

EaseElasticInOut::EaseElasticInOut(ActionInterval* inner, float period)
    : ActionInterval(inner->getDuration()), inner_(inner), period_(period) {
    inner_->retain();
}

EaseElasticInOut::~EaseElasticInOut() {
    inner_->release();
}

void EaseElasticInOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

// The eased time swings below 0 and above 1 near the middle, so the inner action must cope with
// values outside that range.
void EaseElasticInOut::update(float t) {
    inner_->update(ease(t, period_));
}

void EaseElasticInOut::stop() {
    inner_->stop();
    ActionInterval::stop();
}

ActionInterval* EaseElasticInOut::reverse() const {
    ActionInterval* innerReverse = inner_->reverse();
    return innerReverse ? EaseElasticInOut::create(innerReverse, period_) : nullptr;
}

float EaseElasticInOut::ease(float t, float period) {
    // The curve only comes close to 0 and 1 at its ends, so they are returned exactly.
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0.0f : 1.0f;
    }
    if (period <= 0) {
        period = 0.3f * 1.5f;
    }
    const float s = period / 4;
    // At t = 0.5, u is 0 and wave is sin(-pi/2) = -1, which gives 0.5, where the two halves meet.
    const float u = t * 2 - 1;
    const float wave = std::sin((u - s) * 2 * std::numbers::pi_v<float> / period);
    if (u < 0) {
        return -0.5f * std::pow(2.0f, 10 * u) * wave;
    }
    return std::pow(2.0f, -10 * u) * wave * 0.5f + 1;
}

}  // namespace engine
