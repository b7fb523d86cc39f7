#pragma once

namespace engine {

// Keeps game time in step with the wall clock: it says how many fixed steps a displayed frame must
// run so that there is one step per interval of real time, whatever the display's refresh rate and
// whether presenting waits for it. A step is never run before its time; a frame that comes late runs
// the steps it owes, up to a few, and the rest of a long stall is forgotten so the game slows down
// instead of racing to catch up.
class FramePacer {
  public:
    explicit FramePacer(double step = 1.0 / 60, int maxStepsPerFrame = 4);

    void setStep(double seconds);
    double getStep() const { return step_; }
    int getMaxStepsPerFrame() const { return maxSteps_; }

    // The steps due at `now` (seconds on any clock that never goes back). The first call after
    // construction or restart() starts the clock and runs one step.
    int stepsDue(double now);
    // Seconds from `now` until the next step falls due; 0 when one is due already.
    double secondsUntilNextStep(double now) const;
    // Forgets the time that passed (after a pause), so that it is not caught up.
    void restart() { started_ = false; }

  private:
    double step_;
    int maxSteps_;
    bool started_ = false;
    double next_ = 0;  // when the next step falls due
};

}  // namespace engine
