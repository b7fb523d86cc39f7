/*
 * Runs an interval action over and over by restarting it whenever it reports that it is done.
 */
#include "engine/RepeatForever.h"

#include "engine/ActionInterval.h"

namespace engine {

RepeatForever* RepeatForever::create(ActionInterval* inner) {
    return autoreleased(new RepeatForever(inner));
}

// The inner action must not be null, since it is retained straight away.
RepeatForever::RepeatForever(ActionInterval* inner) : inner_(inner) {
    inner_->retain();
}

RepeatForever::~RepeatForever() {
    inner_->release();
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    // The step may have stopped this action, leaving no target to restart on.
    if (target_ != nullptr && inner_->isDone()) {
        // Carry the overshoot into the next round so the rhythm does not drift.
        const float overshoot = inner_->getElapsed() - inner_->getDuration();
        // Restart first, then spend the excess: a one-second action that reached 1.05 begins again
        // and steps 0.05.
        inner_->startWithTarget(target_);
        if (overshoot > 0) {
            inner_->step(overshoot);
        }
    }
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
