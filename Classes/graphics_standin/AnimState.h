#pragma once

// A frame range with speed and mode; callers give frame numbers counted from 1.
class AnimState {
  public:
    AnimState() = default;
    AnimState(int f, int first, int last, int id, bool playOnce) { set(f, first, last, id, playOnce); }
    void set(int f, int first, int last, int id, bool playOnce) {
        fps = f;
        firstFrame = first - 1;
        lastFrame = last - 1;
        stateId = id;
        once = playOnce;
    }

    int fps = 24;
    int firstFrame = 0;
    int lastFrame = 0;
    int stateId = -999;
    bool once = false;
};
