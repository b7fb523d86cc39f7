/*
 * Puts an OpenGL fence behind every eighth frame and, once more than two are queued, waits for the
 * oldest, so the program cannot run far ahead of the driver. The constructor looks up the fence
 * functions; if one is missing, gl_ stays null and the other methods do nothing.
 */
#include "sdl/FrameLimiter.h"

#include <SDL.h>
#include <SDL_opengl.h>

namespace engine::sdl {

struct FrameLimiter::Gl {
    PFNGLFENCESYNCPROC fenceSync;
    PFNGLCLIENTWAITSYNCPROC clientWaitSync;
    PFNGLDELETESYNCPROC deleteSync;
};

FrameLimiter::FrameLimiter() {
    const Gl functions{reinterpret_cast<PFNGLFENCESYNCPROC>(SDL_GL_GetProcAddress("glFenceSync")),
                       reinterpret_cast<PFNGLCLIENTWAITSYNCPROC>(SDL_GL_GetProcAddress("glClientWaitSync")),
                       reinterpret_cast<PFNGLDELETESYNCPROC>(SDL_GL_GetProcAddress("glDeleteSync"))};
    if (functions.fenceSync != nullptr && functions.clientWaitSync != nullptr &&
        functions.deleteSync != nullptr) {
        gl_ = new Gl(functions);
    }
}

FrameLimiter::~FrameLimiter() {
    if (gl_ != nullptr) {
        // These are OpenGL calls, so the context must still be current when the limiter goes.
        for (void* fence : fences_) {
            gl_->deleteSync(static_cast<GLsync>(fence));
        }
    }
    delete gl_;
}

void FrameLimiter::frameSubmitted() {
    if (gl_ == nullptr || ++framesSinceFence_ < kFramesPerFence) {
        return;
    }
    framesSinceFence_ = 0;
    if (GLsync fence = gl_->fenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0)) {
        fences_.push_back(fence);
    }
    // The third fence goes in after frame 24; the loop then waits for the one from frame 8,
    // leaving those of 16 and 24 queued.
    while (static_cast<int>(fences_.size()) > kFencesInFlight) {
        auto* oldest = static_cast<GLsync>(fences_.front());
        fences_.pop_front();
        // A second at a time and ten at most, so that a driver that never signals cannot hang the
        // program; the flush bit makes sure the fence itself reaches the driver.
        constexpr GLuint64 kSecond = 1000000000;
        GLenum state = GL_TIMEOUT_EXPIRED;
        for (int tries = 0; state == GL_TIMEOUT_EXPIRED && tries < 10; ++tries) {
            state = gl_->clientWaitSync(oldest, GL_SYNC_FLUSH_COMMANDS_BIT, kSecond);
        }
        gl_->deleteSync(oldest);
    }
}

}  // namespace engine::sdl
