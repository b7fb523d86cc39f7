/*
 * Fills a playback state from frame numbers, so that frames 5 to 8 are held as indices 4 to 7.
 */
#include "graphics/AnimState.h"

AnimState::AnimState(int framesPerSecond, int first, int last, int id, bool playOnce) {
    set(framesPerSecond, first, last, id, playOnce);
}

void AnimState::set(int framesPerSecond, int first, int last, int id, bool playOnce) {
    fps = framesPerSecond;
    firstFrame = first - 1;
    lastFrame = last - 1;
    stateId = id;
    once = playOnce;
}
