#pragma once

#include <cstddef>
#include <functional>
#include <vector>

union SDL_Event;
struct _SDL_GameController;

namespace engine {

struct KeyPress;

namespace sdl {

// The game controllers plugged in: each is opened when SDL reports it and closed when it goes, with
// nothing said to the player either way. Buttons going down become key presses named after the
// button; the left stick pushed past half way is the d-pad, and a trigger pulled past half way is a
// button. A direction held (d-pad or stick) repeats, as a key held does: counted in looks at the
// event queue, one a frame, so that a headless run repeats the same way every time.
class GameControllers {
  public:
    // `headless`: no window can have the keyboard's focus, which SDL otherwise waits for before it
    // reports a controller's buttons.
    explicit GameControllers(bool headless);
    ~GameControllers();
    GameControllers(const GameControllers&) = delete;
    GameControllers& operator=(const GameControllers&) = delete;

    // True when the event was about a controller; the presses it means go to `press`.
    bool handle(const SDL_Event& event, const std::function<void(const KeyPress&)>& press);
    // Once after each look at the event queue: the repeats of a direction held.
    void tick(const std::function<void(const KeyPress&)>& press);
    std::size_t count() const { return pads_.size(); }

    // Looks before a held direction repeats, and between repeats (at 60 a second: 0.4 s, 0.1 s).
    static constexpr int kRepeatAfter = 24;
    static constexpr int kRepeatEvery = 6;

  private:
    struct Pad {
        _SDL_GameController* controller;
        int id;  // SDL's instance id
        // Where the left stick points (-1, 0, 1 on each axis) and which triggers are pulled.
        int stick[2];
        bool trigger[2];
        // The direction held last (a d-pad button's number, -1 for none) and for how many looks.
        int held;
        int heldFor;
    };
    void open(int deviceIndex);
    void close(int instanceId);
    Pad* find(int instanceId);
    void axis(Pad& pad, int axis, int value, const std::function<void(const KeyPress&)>& press);
    // A direction went down (it is the one that repeats from now) or came up.
    static void direction(Pad& pad, int button, bool down);

    bool available_ = false;
    std::vector<Pad> pads_;
};

}  // namespace sdl
}  // namespace engine
