#pragma once

struct SDL_Window;

namespace engine::sdl {

// Questions about the window system that SDL does not answer.
class WindowManagerProbe {
  public:
    // Whether a request for desktop fullscreen will be carried out. On X11 that is the window
    // manager's work; with none running, SDL believes the window grew to the screen while it stays
    // as it was, so the caller must cover the screen itself.
    static bool carriesOutFullscreen(SDL_Window* window);
};

}  // namespace engine::sdl
