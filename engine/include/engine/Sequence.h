#pragma once

#include "engine/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after the other. Instant actions (call-backs) run when the time reaches them.
class Sequence : public ActionInterval {
  public:
    static Sequence* create(std::initializer_list<Action*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    ActionInterval* reverse() const override;

  private:
    explicit Sequence(std::vector<Action*> actions);
    ~Sequence() override;

    std::vector<Action*> actions_;
    std::vector<float> startTimes_;
    std::size_t next_ = 0;  // first action not yet finished
    bool started_ = false;  // actions_[next_] has been started
};

}  // namespace engine
