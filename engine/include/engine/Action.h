#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// An action changes a node over time. Interval actions advance by the frame time they are given:
// one of duration D is done after the steps whose times add up to D.
class Action : public Ref {
  public:
    virtual void startWithTarget(Node* target);
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // t runs from 0 to 1 over the action's life.
    virtual void update(float t);
    virtual void stop();
    Node* getTarget() const { return target_; }
    float getDuration() const { return duration_; }

  protected:
    Action() = default;
    explicit Action(float duration) : duration_(duration) {}

    Node* target_ = nullptr;
    float duration_ = 0;
};

}  // namespace engine
