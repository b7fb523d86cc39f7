/*
 * An interval action that adds no per-frame update of its own, only creation and reversal.
 */
#pragma once

#include "engine/ActionInterval.h"

namespace engine {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration);
    ActionInterval* reverse() const override;

  private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

}  // namespace engine
