#pragma once

#include "engine/FramePacer.h"
#include "engine/Size.h"
#include "engine/Vec2.h"

#include <functional>
#include <memory>

namespace engine {

class ActionManager;
class GLView;
class KeypadDispatcher;
class Renderer;
class Scene;
class Scheduler;
class ScrollDispatcher;
class TouchDispatcher;

// Runs one scene at a time and drives every frame: actions and schedules, then drawing, then the
// autorelease pool. The platform calls mainLoop() once per frame. Time advances in fixed steps of the
// frame interval: one per frame on the fixed clock, otherwise as many as the wall clock owes.
class Director {
  public:
    static Director& getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }

    void runWithScene(Scene* scene);
    // The replacement takes effect at the start of the next frame's drawing. A transition scene
    // (for example a cross-fade) shows both scenes until it hands over to its incoming scene.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return runningScene_; }

    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // While stopped, mainLoop() neither updates nor draws.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return animating_; }
    // Ends the application after the current frame.
    void end();
    bool isEndRequested() const { return endRequested_; }

    // The size of the drawing area in design units (the window size until a design size is set).
    Size getWinSize() const;
    // Window points (y down) to drawing coordinates (y up), through the design resolution.
    Vec2 convertToGL(const Vec2& viewPoint) const;

    // With a fixed clock every frame advances time by exactly the animation interval, whatever the
    // wall clock says; headless runs and tests use it so that each run is reproducible frame by frame.
    // Without it a frame runs the steps that the wall clock owes (see FramePacer): none when the last
    // one was less than an interval ago (nothing is drawn then), a few after a slow frame.
    void setFixedClock(bool fixed) { fixedClock_ = fixed; }
    bool isFixedClock() const { return fixedClock_; }
    // The wall clock in seconds; a steady clock unless a test gives its own. An empty function
    // restores the steady clock.
    void setTimeSource(std::function<double()> now);
    // How long the platform may wait before the next frame has anything to do.
    double secondsUntilNextStep() const;

    void mainLoop();
    // Frames drawn so far (the first drawn frame is 1).
    unsigned long getTotalFrames() const { return totalFrames_; }
    // Steps of the frame interval run so far.
    unsigned long getTotalSteps() const { return totalSteps_; }

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actionManager_; }
    TouchDispatcher& getTouchDispatcher() { return *touchDispatcher_; }
    KeypadDispatcher& getKeypadDispatcher() { return *keypadDispatcher_; }
    ScrollDispatcher& getScrollDispatcher() { return *scrollDispatcher_; }

    // Releases the scenes, the schedules and the actions; called once when the application ends.
    void purge();

    // Called after each frame is drawn and before it is shown (screenshots are taken here).
    void setAfterDrawCallback(std::function<void()> callback);

    // Used by the transition scenes.
    void finishTransition(Scene* incoming);

  private:
    Director();
    ~Director();
    void setNextScene();
    void drawScene();
    void step(double dt);
    double now() const;

    GLView* view_ = nullptr;
    Scene* runningScene_ = nullptr;
    Scene* nextScene_ = nullptr;
    double animationInterval_ = 1.0 / 60;
    bool animating_ = true;
    bool endRequested_ = false;
    bool fixedClock_ = false;
    unsigned long totalFrames_ = 0;
    unsigned long totalSteps_ = 0;
    FramePacer pacer_;
    std::function<double()> timeSource_;
    std::function<void()> afterDraw_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<KeypadDispatcher> keypadDispatcher_;
    std::unique_ptr<ScrollDispatcher> scrollDispatcher_;
};

}  // namespace engine
