#pragma once

#include <deque>

namespace engine::sdl {

// Keeps the OpenGL driver a bounded number of frames behind the program. With no display to wait for
// (SDL's offscreen driver), presenting a frame neither flushes nor waits, so Mesa's llvmpipe went on
// binning frame after frame of geometry into its scenes before drawing any of them: a headless level
// run grew to about a gigabyte that way. A fence after every few frames hands them to the driver's
// threads, and waiting for the fence before the last one bounds the queue. Fencing every single frame
// would bound it as tightly but draw more slowly: each flush costs llvmpipe a pass over every tile of
// the window, which a batch of frames shares.
class FrameLimiter {
  public:
    // Needs the renderer's OpenGL context; without fences in the driver it does nothing.
    FrameLimiter();
    ~FrameLimiter();
    FrameLimiter(const FrameLimiter&) = delete;
    FrameLimiter& operator=(const FrameLimiter&) = delete;

    // After a frame was presented.
    void frameSubmitted();

    static constexpr int kFramesPerFence = 8;
    static constexpr int kFencesInFlight = 2;

  private:
    struct Gl;
    Gl* gl_ = nullptr;
    int framesSinceFence_ = 0;
    std::deque<void*> fences_;
};

}  // namespace engine::sdl
