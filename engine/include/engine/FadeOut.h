/*
 * Lowers a node's opacity over a duration, the counterpart of FadeIn, and likewise stores no
 * starting opacity of its own.
 */
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Opacity from 255 to 0.
class FadeOut : public ActionInterval {
  public:
    static FadeOut* create(float duration);
    void update(float t) override;
    ActionInterval* reverse() const override;

  private:
    explicit FadeOut(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
