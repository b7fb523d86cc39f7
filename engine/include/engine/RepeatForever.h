/*
 * Wraps an interval action and never reports itself done, so it ends only when something outside
 * stops or removes it.
 */
#pragma once

#include "engine/Action.h"

namespace engine {

class ActionInterval;

class RepeatForever : public Action {
  public:
    static RepeatForever* create(ActionInterval* inner);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;

  private:
    explicit RepeatForever(ActionInterval* inner);
    ~RepeatForever() override;

    ActionInterval* inner_;
};

}  // namespace engine
