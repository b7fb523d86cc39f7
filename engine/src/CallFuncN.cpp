/*
 * Calls a function with the action's target at most once per start, however often it is stepped.
 */
#include "engine/CallFuncN.h"

namespace engine {

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return autoreleased(new CallFuncN(std::move(function)));
}

void CallFuncN::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void CallFuncN::step(float) {
    update(1);
}

void CallFuncN::update(float) {
    if (done_) {
        return;
    }
    // Set before the call, so a function that steps this action again is not re-entered.
    done_ = true;
    if (function_ && target_) {
        function_(target_);
    }
}

}  // namespace engine
