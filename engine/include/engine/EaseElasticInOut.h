#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an inner action on an elastic time curve that overshoots at both ends; the period sets how
// fast it oscillates.
class EaseElasticInOut : public ActionInterval {
  public:
    static EaseElasticInOut* create(ActionInterval* inner, float period);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* reverse() const override;
    static float ease(float t, float period);

  private:
    EaseElasticInOut(ActionInterval* inner, float period);
    ~EaseElasticInOut() override;

    ActionInterval* inner_;
    float period_;
};

}  // namespace engine
