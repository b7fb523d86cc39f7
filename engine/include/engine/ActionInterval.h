#pragma once

#include "engine/Action.h"

namespace engine {

class ActionInterval : public Action {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }
    // A new action that undoes this one when run after it.
    virtual ActionInterval* reverse() const;

  protected:
    explicit ActionInterval(float duration) : Action(duration) {}

    float elapsed_ = 0;
    double elapsedPrecise_ = 0;
};

}  // namespace engine
