/*
 * Fades from one scene to another by drawing the incoming scene in full and laying a fading
 * picture of the outgoing one on top. Both scenes are retained members, not children, so their
 * enter, exit and visit calls are made by hand. update counts the time and hands the incoming
 * scene to the Director when the fade is over.
 */
#include "engine/TransitionCrossFade.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"

#include <algorithm>

namespace engine {

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* incoming) {
    if (incoming == nullptr) {
        return nullptr;
    }
    return autoreleased(new TransitionCrossFade(duration, incoming));
}

// A negative duration becomes zero, which visit treats as nothing to fade and the first
// non-negative update as finished.
TransitionCrossFade::TransitionCrossFade(float duration, Scene* incoming)
    : duration_(std::max(0.0f, duration)), inScene_(incoming) {
    inScene_->retain();
}

TransitionCrossFade::~TransitionCrossFade() {
    if (snapshot_ != nullptr) {
        snapshot_->release();
    }
    if (outScene_ != nullptr) {
        outScene_->release();
    }
    inScene_->release();
}

void TransitionCrossFade::setOutScene(Scene* outgoing) {
    if (outgoing != nullptr) {
        // Retaining before releasing keeps the scene alive when the same one is set again.
        outgoing->retain();
    }
    if (outScene_ != nullptr) {
        outScene_->release();
    }
    outScene_ = outgoing;
}

void TransitionCrossFade::onEnter() {
    Scene::onEnter();
    if (!inScene_->isRunning()) {
        inScene_->onEnter();
    }
    scheduleUpdate();
}

void TransitionCrossFade::onExit() {
    unscheduleUpdate();
    Scene::onExit();
    // The outgoing scene is exited here; the incoming one is left running because it carries on
    // after the transition.
    if (outScene_ != nullptr && outScene_->isRunning()) {
        outScene_->onExit();
    }
}

void TransitionCrossFade::update(float dt) {
    if (finished_) {
        return;
    }
    elapsed_ += dt;
    // The small margin ends the fade when the summed steps land a hair short of the duration.
    if (elapsed_ + 1e-9 >= duration_) {
        // Set before the call, so an update that comes in during the hand-over does not finish a
        // second time.
        finished_ = true;
        Director::getInstance().finishTransition(inScene_);
    }
}

void TransitionCrossFade::visit(Renderer& renderer, const AffineTransform& parentTransform,
                                int parentOpacity) {
    inScene_->visit(renderer, parentTransform, parentOpacity);
    if (outScene_ == nullptr || finished_ || duration_ <= 0) {
        return;
    }
    GLView* view = GLView::getInstance();
    if (view == nullptr) {
        return;
    }
    // The outgoing scene is drawn whole into a snapshot and laid over with falling opacity, so its
    // overlapping pieces fade as one picture.
    const Size frame = view->getFrameSize();
    const int w = static_cast<int>(frame.width), h = static_cast<int>(frame.height);
    // The snapshot is reused from frame to frame and rebuilt when the window size changes.
    if (snapshot_ == nullptr || snapshot_->getPixelsWide() != w || snapshot_->getPixelsHigh() != h) {
        if (snapshot_ != nullptr) {
            snapshot_->release();
        }
        snapshot_ = RenderTexture::create(w, h);
        if (snapshot_ == nullptr) {
            return;
        }
        snapshot_->retain();
    }
    const AffineTransform windowProjection = renderer.getProjection();
    snapshot_->beginWithProjection(windowProjection);
    // Cleared to transparent, so the incoming scene shows wherever the outgoing one draws nothing.
    renderer.clear(Color4F{0, 0, 0, 0});
    outScene_->visit(renderer, parentTransform, parentOpacity);
    snapshot_->end();

    // Half a second into a two-second fade, t is 0.25 and the opacity is 255 * 0.75, cut to 191.
    const float t = std::clamp(static_cast<float>(elapsed_ / duration_), 0.0f, 1.0f);
    Sprite* picture = snapshot_->getSprite();
    picture->setOpacity(static_cast<int>(255 * (1 - t)));
    // The snapshot holds window pixels; draw it back through the inverse of the window projection.
    const AffineTransform toDrawing =
        windowProjection.inverse().concat(AffineTransform{1, 0, 0, -1, 0, frame.height});
    // The matrix above flips y, so in a window 600 high row 0 maps to 600. A sprite is anchored at
    // its middle by default, hence the shift by half the frame.
    const AffineTransform centred =
        toDrawing.concat(AffineTransform{1, 0, 0, 1, frame.width / 2, frame.height / 2});
    picture->visit(renderer, centred, parentOpacity);
}

}  // namespace engine
