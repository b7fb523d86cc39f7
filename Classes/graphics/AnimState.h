#pragma once

// A range of an animation's frames with its speed and mode. Callers count frames from 1; the state
// keeps them from 0. A last frame below the first plays backwards.
class AnimState {
  public:
    AnimState() = default;
    AnimState(int framesPerSecond, int first, int last, int id, bool playOnce);
    void set(int framesPerSecond, int first, int last, int id, bool playOnce);

    int fps = 24;
    int firstFrame = 0;
    int lastFrame = 0;
    int stateId = -999;
    bool once = false;
};
