/*
 * Raises a node's opacity over a duration; it adds no fields, so no starting opacity is stored
 * here.
 */
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Opacity from 0 to 255.
class FadeIn : public ActionInterval {
  public:
    static FadeIn* create(float duration);
    void update(float t) override;
    ActionInterval* reverse() const override;

  private:
    explicit FadeIn(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
