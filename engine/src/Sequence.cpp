/*
 * Runs actions one after another as a single interval whose length is the sum of theirs. Each
 * update turns overall progress into time and finishes or advances actions from next_ onward.
 */
#include "engine/Sequence.h"

#include "engine/ActionInterval.h"

namespace engine {

Sequence* Sequence::create(std::initializer_list<Action*> actions) {
    return autoreleased(new Sequence(std::vector<Action*>(actions)));
}

static float totalDuration(const std::vector<Action*>& actions) {
    float total = 0;
    for (const Action* a : actions) {
        total += a->getDuration();
    }
    return total;
}

// The base class is initialised before actions_, so the durations are summed before the vector is
// moved away.
Sequence::Sequence(std::vector<Action*> actions)
    : ActionInterval(totalDuration(actions)), actions_(std::move(actions)) {
    float start = 0;
    for (Action* a : actions_) {
        a->retain();
        startTimes_.push_back(start);
        start += a->getDuration();
    }
}

Sequence::~Sequence() {
    for (Action* a : actions_) {
        a->release();
    }
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    next_ = 0;
    started_ = false;
}

void Sequence::update(float t) {
    const float now = t * duration_;
    Node* const target = target_;
    // The target is tested again on each round because an action's call-back can stop this
    // sequence.
    while (next_ < actions_.size() && target_ == target && target_ != nullptr) {
        Action* current = actions_[next_];
        const float start = startTimes_[next_];
        const float end = start + current->getDuration();
        if (!started_) {
            current->startWithTarget(target_);
            started_ = true;
        }
        // Durations 1, 0 and 2 start at 0, 1 and 1. At t = 0.5, now is 1.5: the first two finish
        // in this call and the third gets (1.5 - 1) / 2 = 0.25. A zero-length action always ends
        // here, so the division below never sees zero. Testing t as well makes the last action
        // finish despite rounding.
        if (t >= 1 || now >= end) {
            current->update(1);
            // The call-back may have stopped this sequence (for example by removing its node).
            if (target_ == nullptr) {
                return;
            }
            current->stop();
            ++next_;
            started_ = false;
            continue;
        }
        current->update((now - start) / current->getDuration());
        break;
    }
}

void Sequence::stop() {
    // Just the action in progress needs stopping; finished ones were stopped in update.
    if (started_ && next_ < actions_.size()) {
        actions_[next_]->stop();
    }
    started_ = false;
    ActionInterval::stop();
}

ActionInterval* Sequence::reverse() const {
    return nullptr;
}

}  // namespace engine
