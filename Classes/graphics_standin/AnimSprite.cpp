/*
 * Plays ranges of frames on a sprite. setAnimation filters out repeated requests and passes the
 * rest to setAnimationIgnoreErrror, which sets up the run; update then counts time and moves
 * frameNow, and showFrame applies the result.
 */
#include "AnimSprite.h"

#include "AminManager.h"

AnimSprite::AnimSprite(const std::string& animName, tagAnimType animType)
    : spriteId(AminManager::getInstance()->getIdNew()), name(animName), type(animType) {
    setAnchorPoint(engine::Vec2(0, 0));
}

AnimSprite* AnimSprite::clone() {
    auto* c = new AnimSprite(name, type);
    // Only the frames are carried over; the copy has a new id and begins stopped, in the default
    // state.
    c->setInfo(frames);
    return c;
}

void AnimSprite::showFrame(int i) {
    if (i < 0 || static_cast<std::size_t>(i) >= frames.size()) {
        // An index outside the list leaves the previous picture and position as they were.
        return;
    }
    const OneFrameInfo& f = frames[static_cast<std::size_t>(i)];
    setTextureRect(f.rect, f.rotated, f.rect.size);
    setPosition(f.offset);
}

void AnimSprite::goToAndPlay(int frame) {
    frameNow = frame;
    playing = true;
    showFrame(frame);
}

void AnimSprite::goToAndStop(int frame) {
    frameNow = frame;
    playing = false;
    showFrame(frame);
}

void AnimSprite::setAnimation(AnimState s, int startFrame) {
    if (playing && state.stateId == s.stateId) {
        return;
    }
    setAnimationIgnoreErrror(s, startFrame);
}

void AnimSprite::setAnimationIgnoreErrror(AnimState s, int startFrame) {
    elapsed = 0;
    state = s;
    reverse = state.lastFrame < state.firstFrame;
    if (startFrame == 0) {
        startFrame = state.firstFrame;
    }
    frameNow = startFrame;
    playing = true;
    frameTime = 1.0f / static_cast<float>(state.fps);
    showFrame(frameNow);
}

void AnimSprite::update(float dt) {
    if (!playing) {
        return;
    }
    elapsed += dt;
    if (!(elapsed > frameTime)) {
        return;
    }
    // The remainder is dropped, so a long step still moves by one frame only.
    elapsed = 0;
    bool ended;
    if (!reverse) {
        frameNow += 1;
        ended = frameNow > state.lastFrame;
    } else {
        frameNow -= 1;
        // Frames 8 to 5 are held as 7 to 4: stepping from 4 to 3 ends the pass, and a loop resumes
        // at 7.
        ended = frameNow < state.lastFrame;
    }
    if (ended) {
        if (state.once) {
            frameNow = state.lastFrame;
            playing = false;
            return;
        }
        frameNow = state.firstFrame;
    }
    showFrame(frameNow);
}
