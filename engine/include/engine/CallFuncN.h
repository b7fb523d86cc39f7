#pragma once

#include "engine/Action.h"

#include <functional>

namespace engine {

// Calls a function with the node once, at the moment the action is reached.
class CallFuncN : public Action {
  public:
    static CallFuncN* create(std::function<void(Node*)> function);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void update(float t) override;
    bool isDone() const override { return done_; }

  private:
    explicit CallFuncN(std::function<void(Node*)> function) : function_(std::move(function)) {}

    std::function<void(Node*)> function_;
    bool done_ = false;
};

}  // namespace engine
