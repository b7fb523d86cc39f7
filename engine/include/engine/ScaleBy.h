#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Multiplies the node's scale by (sx, sy) over the duration, from the scale it has when it starts.
class ScaleBy : public ActionInterval {
  public:
    static ScaleBy* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ActionInterval* reverse() const override;

  private:
    ScaleBy(float duration, float sx, float sy) : ActionInterval(duration), byX_(sx), byY_(sy) {}

    float byX_, byY_;
    float startX_ = 1, startY_ = 1;
};

}  // namespace engine
