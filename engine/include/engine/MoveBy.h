/*
 * Shifts a node by an offset over a duration, keeping the offset and a start point in protected
 * fields so that a derived move can share them.
 */
#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* reverse() const override;

  protected:
    MoveBy(float duration, const Vec2& delta) : ActionInterval(duration), delta_(delta) {}

    Vec2 delta_;
    Vec2 start_;
};

}  // namespace engine
