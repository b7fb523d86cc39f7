/*
 * Moves a node to a fixed point by overriding only the start of MoveBy and inheriting its
 * update().
 */
#pragma once

#include "engine/MoveBy.h"

namespace engine {

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;

  private:
    // The base gets a placeholder offset because the distance depends on the target, which is
    // unknown at construction.
    MoveTo(float duration, const Vec2& position) : MoveBy(duration, Vec2()), end_(position) {}
    Vec2 end_;
};

}  // namespace engine
