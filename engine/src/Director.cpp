/*
 * Drives the game: mainLoop() asks the pacer how many fixed steps are due, runs them, draws one
 * picture and drains the autorelease pool. replaceScene() and finishTransition() only record a
 * scene in nextScene_; step() makes the change through setNextScene(), after the actions and
 * scheduled callbacks have run. nextScene_ and runningScene_ each own a reference. During a
 * cross-fade, setNextScene() also works out which of the scenes involved must leave.
 */
#include "engine/Director.h"

#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/GLView.h"
#include "engine/HttpClient.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Label.h"
#include "engine/Renderer.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/ScrollDispatcher.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionCrossFade.h"

#include <algorithm>
#include <chrono>

namespace engine {

Director& Director::getInstance() {
    // Never destroyed: nodes may still reach the director while static objects are torn down.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      touchDispatcher_(std::make_unique<TouchDispatcher>()),
      keypadDispatcher_(std::make_unique<KeypadDispatcher>()),
      scrollDispatcher_(std::make_unique<ScrollDispatcher>()) {}

Director::~Director() = default;

void Director::setOpenGLView(GLView* view) {
    view_ = view;
}

void Director::runWithScene(Scene* scene) {
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (scene == nullptr) {
        return;
    }
    // Retained before the earlier request is released, so asking twice for the same scene cannot
    // destroy it in between.
    scene->retain();
    if (nextScene_ != nullptr) {
        nextScene_->release();
    }
    nextScene_ = scene;
    if (auto* transition = dynamic_cast<TransitionCrossFade*>(scene)) {
        Scene* outgoing = runningScene_;
        // A fade that starts during another takes that one's incoming scene as its outgoing one,
        // so transitions do not nest.
        if (auto* runningTransition = dynamic_cast<TransitionCrossFade*>(runningScene_)) {
            outgoing = runningTransition->getInScene();
        }
        transition->setOutScene(outgoing);
    }
}

void Director::finishTransition(Scene* incoming) {
    // A scene requested in the meantime takes precedence over the end of the fade.
    if (nextScene_ == nullptr) {
        incoming->retain();
        nextScene_ = incoming;
    }
}

void Director::setNextScene() {
    Scene* incoming = nextScene_;
    // Cleared before any scene is told, so onExit() and onEnter() can request another scene. The
    // reference moves on to runningScene_ without a new retain.
    nextScene_ = nullptr;
    if (incoming == nullptr) {
        return;
    }
    Scene* old = runningScene_;
    auto* oldTransition = dynamic_cast<TransitionCrossFade*>(old);
    const bool incomingIsTransition = dynamic_cast<TransitionCrossFade*>(incoming) != nullptr;
    if (old != nullptr && old != incoming) {
        if (oldTransition != nullptr) {
            // Leaving a transition: its outgoing scene leaves with it; its incoming one only if it is
            // not what comes next (either directly or as the new transition's outgoing scene).
            Scene* keep =
                incomingIsTransition ? static_cast<TransitionCrossFade*>(incoming)->getOutScene() : incoming;
            Scene* inner = oldTransition->getInScene();
            oldTransition->onExit();
            // When a fade from A to B hands over to B, keep is B and it goes on running; when a
            // plain scene C comes instead, keep is C and B exits too.
            if (inner != keep && inner->isRunning()) {
                inner->onExit();
            }
        } else if (!incomingIsTransition) {
            // Not done before a transition, which still shows the old scene while it fades.
            old->onExit();
        }
    }
    runningScene_ = incoming;
    // A scene that was already running inside a fade is not entered twice.
    if (!incoming->isRunning()) {
        incoming->onEnter();
    }
    if (old != nullptr) {
        old->release();
    }
}

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        animationInterval_ = seconds;
        // The pacer must count in the same interval that mainLoop() passes to step(), or game time
        // would drift from real time.
        pacer_.setStep(seconds);
    }
}

void Director::stopAnimation() {
    animating_ = false;
}

void Director::startAnimation() {
    animating_ = true;
    // The time spent stopped is not caught up.
    pacer_.restart();
}

void Director::end() {
    endRequested_ = true;
}

Size Director::getWinSize() const {
    return view_ ? view_->getDesignResolutionSize() : Size();
}

// Turns y from downwards to upwards: with a design height of 320, a view y of 20 becomes 300.
Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    return {viewPoint.x, getWinSize().height - viewPoint.y};
}

void Director::setTimeSource(std::function<double()> now) {
    timeSource_ = std::move(now);
    pacer_.restart();
}

double Director::now() const {
    if (timeSource_) {
        return timeSource_();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Zero means no waiting: with a fixed clock every mainLoop() call makes one step, and a stopped
// director has none to wait for.
double Director::secondsUntilNextStep() const {
    return fixedClock_ || !animating_ ? 0.0 : pacer_.secondsUntilNextStep(now());
}

void Director::step(double dt) {
    // The first scene enters before the updates, so it takes part in the very first step.
    if (nextScene_ != nullptr && runningScene_ == nullptr) {
        setNextScene();
    }
    actionManager_->update(static_cast<float>(dt));
    scheduler_->update(dt);
    HttpClient::dispatchIfCreated();
    // Requests made by this step's actions, callbacks or HTTP answers take effect before the next
    // picture.
    if (nextScene_ != nullptr) {
        setNextScene();
    }
    ++totalSteps_;
}

void Director::mainLoop() {
    if (!animating_) {
        // Drained even while stopped, or autoreleased objects would pile up.
        AutoreleasePool::getInstance().drain();
        return;
    }
    // Every step is one interval of game time, so the real-time actions and the logic that counts
    // steps agree, and a slow frame cannot make an animation jump.
    const int steps = fixedClock_ ? 1 : pacer_.stepsDue(now());
    if (steps == 0) {
        // Nothing has changed since the last picture.
        return;
    }
    // The flag is checked again because a step may call stopAnimation(), which cancels the steps
    // still due.
    for (int i = 0; i < steps && animating_; ++i) {
        step(animationInterval_);
    }
    drawScene();
    AutoreleasePool::getInstance().drain();
}

void Director::drawScene() {
    if (view_ == nullptr) {
        return;
    }
    ++totalFrames_;
    view_->beginFrame();
    if (runningScene_ != nullptr) {
        runningScene_->visit(view_->getRenderer(), AffineTransform::identity(), 255);
    }
    view_->finishFrame();
    if (afterDraw_) {
        afterDraw_();
    }
    view_->endFrame();
}

void Director::setAfterDrawCallback(std::function<void()> callback) {
    afterDraw_ = std::move(callback);
}

// The order matters: scenes leave while the managers and dispatchers can still serve their
// onExit() and cleanup(), and the pool is drained before the caches are emptied, so objects
// waiting in it are released before the textures are removed.
void Director::purge() {
    if (nextScene_ != nullptr) {
        nextScene_->release();
        nextScene_ = nullptr;
    }
    if (runningScene_ != nullptr) {
        if (runningScene_->isRunning()) {
            runningScene_->onExit();
        }
        runningScene_->cleanup();
        runningScene_->release();
        runningScene_ = nullptr;
    }
    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    touchDispatcher_->removeAllDelegates();
    keypadDispatcher_->removeAllDelegates();
    scrollDispatcher_->removeAllDelegates();
    HttpClient::destroyInstance();
    afterDraw_ = nullptr;
    AutoreleasePool::getInstance().drain();
    Label::clearCache();
    TextureCache::getInstance().removeAllTextures();
    endRequested_ = false;
    totalFrames_ = 0;
    totalSteps_ = 0;
    pacer_.restart();
}

}  // namespace engine
