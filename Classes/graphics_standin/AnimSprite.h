/*
 * Declares a sprite that flips through frames, each with an atlas rectangle and a position.
 * Playback is driven from outside: a state is set first, and repeated update calls then advance
 * it.
 */
#pragma once

#include "AnimState.h"
#include "engine/Sprite.h"
#include "tagAnimType.h"

#include <string>
#include <vector>

class OneFrameInfo {
  public:
    engine::Vec2 offset;
    engine::Rect rect;
    bool rotated = false;
};

// A flip-book sprite.
class AnimSprite : public engine::Sprite {
  public:
    AnimSprite(const std::string& animName, tagAnimType animType);

    AnimSprite* clone();
    void setInfo(std::vector<OneFrameInfo> info) { frames = std::move(info); }
    void update(float dt) override;
    void play() { playing = true; }
    void stop() { playing = false; }
    void goToAndPlay(int frame);
    void goToAndStop(int frame);
    int getFrameNow() const { return frameNow; }
    void setAnimation(AnimState s, int startFrame);
    void setAnimationIgnoreErrror(AnimState s, int startFrame);
    bool isPlaying() const { return playing; }
    const AnimState& getState() const { return state; }

    int spriteId;
    std::string name;
    tagAnimType type;
    bool playing = false;
    std::vector<OneFrameInfo> frames;
    float elapsed = 0;
    // Stays 0 until a state is started, so after a bare play any positive step changes the frame.
    float frameTime = 0;
    // The constructor takes 1 off both numbers, so this is the range 0 to 0.
    AnimState state{24, 1, 1, -999, false};
    int frameNow = 0;
    bool reverse = false;

  private:
    void showFrame(int i);
};
