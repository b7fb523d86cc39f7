/*
 * Turns SDL's controller events into key presses handed to the caller's callback. handle() finds
 * the pad an event belongs to by SDL's instance id; button presses go straight on, while axis()
 * first reduces stick and trigger positions to pressed or let go. The d-pad and the left stick
 * share one held direction for each pad, which direction() sets and tick() counts to give the
 * repeats.
 */
#include "sdl/GameControllers.h"

#include "engine/KeyPress.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace engine::sdl {

namespace {
// A stick or trigger counts as pressed beyond half way and as let go under a quarter, so a thumb
// resting near the edge does not chatter.
constexpr int kPressAt = 16384;
constexpr int kReleaseAt = 8192;

// The names of the d-pad's directions in KeyPress::padButtonNames.
constexpr int kLeft = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
constexpr int kRight = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
constexpr int kUp = SDL_CONTROLLER_BUTTON_DPAD_UP;
constexpr int kDown = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
// The first index after SDL's own buttons, where the names table goes on with the left trigger;
// the right trigger is this plus one.
constexpr int kLeftTrigger = SDL_CONTROLLER_BUTTON_MAX;

KeyPress padPress(int button) {
    KeyPress key;
    // The index is not checked here, so callers keep it in the table: handle() tests it against
    // SDL's maximum, axis() adds only 0 or 1 to kLeftTrigger, and tick() skips a negative held.
    key.name = KeyPress::padButtonNames[button];
    return key;
}

bool isDirection(int button) {
    return button == kLeft || button == kRight || button == kUp || button == kDown;
}

// -1, 0 or 1, from where the axis was and where it is now.
int stickDirection(int was, int value) {
    if (value <= -kPressAt) {
        return -1;
    }
    if (value >= kPressAt) {
        return 1;
    }
    // Between the two thresholds the earlier direction stays: with was at 1, a value of 10000
    // still gives 1 and 8000 gives 0, but with was at 0 the same 10000 gives 0.
    return std::abs(value) < kReleaseAt ? 0 : was;
}
}  // namespace

GameControllers::GameControllers(bool headless) {
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, headless ? "1" : "0");
    // Without the subsystem the game is played without a controller; nothing to tell anyone.
    available_ = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
}

GameControllers::~GameControllers() {
    for (Pad& pad : pads_) {
        SDL_GameControllerClose(pad.controller);
    }
    pads_.clear();
    // SDL counts the starts of a subsystem, so only a start that succeeded is matched by a quit,
    // after the controllers are closed.
    if (available_) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

GameControllers::Pad* GameControllers::find(int instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == instanceId; });
    // Points into the vector, so it holds only until the next open() or close().
    return it == pads_.end() ? nullptr : &*it;
}

void GameControllers::open(int deviceIndex) {
    // A device index can shift as controllers come and go, so a controller already open is
    // recognised by its instance id; a second report of it adds no second pad.
    if (!available_ || !SDL_IsGameController(deviceIndex) ||
        find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) {
        return;
    }
    SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
    if (controller == nullptr) {
        return;
    }
    const int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
    // Nothing is held at first: -1 and not 0, because 0 is a real button's number.
    pads_.push_back({controller, id, {0, 0}, {false, false}, -1, 0});
}

void GameControllers::close(int instanceId) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.id == instanceId; });
    if (it != pads_.end()) {
        SDL_GameControllerClose(it->controller);
        // The held direction goes with the pad, so unplugging a controller also ends its repeats.
        pads_.erase(it);
    }
}

void GameControllers::axis(Pad& pad, int axis, int value, const std::function<void(const KeyPress&)>& press) {
    if (axis == SDL_CONTROLLER_AXIS_LEFTX || axis == SDL_CONTROLLER_AXIS_LEFTY) {
        const int i = axis == SDL_CONTROLLER_AXIS_LEFTX ? 0 : 1;
        const int now = stickDirection(pad.stick[i], value);
        if (now != pad.stick[i]) {
            // SDL's y grows downwards, as the d-pad's Down does.
            auto button = [i](int d) { return i == 0 ? (d < 0 ? kLeft : kRight) : (d < 0 ? kUp : kDown); };
            // The old direction is let go first, which ends its repeats when the stick returns to
            // the middle. A flick from -1 straight to 1 lets go of Left and then presses Right.
            if (pad.stick[i] != 0) {
                direction(pad, button(pad.stick[i]), false);
            }
            pad.stick[i] = now;
            if (now != 0) {
                direction(pad, button(now), true);
                press(padPress(button(now)));
            }
        }
    } else if (axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
        const int i = axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT ? 0 : 1;
        // A pull starts at 16384 and lasts while the value is at least 8192: 17000 then 10000 is
        // still one pull, and 8000 ends it. Only the start sends a press, and direction() is not
        // called, so triggers do not repeat.
        const bool pulled = value >= kPressAt || (pad.trigger[i] && value >= kReleaseAt);
        if (pulled && !pad.trigger[i]) {
            press(padPress(kLeftTrigger + i));
        }
        pad.trigger[i] = pulled;
    }
}

// The latest direction down takes over and counts from zero. If Up is held and Right goes down,
// Right repeats, and letting go of Up then changes nothing because held is no longer Up.
void GameControllers::direction(Pad& pad, int button, bool down) {
    if (down) {
        pad.held = button;
        pad.heldFor = 0;
    } else if (pad.held == button) {
        pad.held = -1;
    }
}

void GameControllers::tick(const std::function<void(const KeyPress&)>& press) {
    for (Pad& pad : pads_) {
        if (pad.held < 0) {
            continue;
        }
        ++pad.heldFor;
        // With 24 and 6 the repeats fall on looks 24, 30, 36 and so on; the first press was
        // already sent when the direction went down.
        if (pad.heldFor >= kRepeatAfter && (pad.heldFor - kRepeatAfter) % kRepeatEvery == 0) {
            KeyPress key = padPress(pad.held);
            key.repeat = true;
            press(key);
        }
    }
}

bool GameControllers::handle(const SDL_Event& e, const std::function<void(const KeyPress&)>& press) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For this event SDL's which is a device index; in the other controller events handled
            // here it is an instance id.
            open(e.cdevice.which);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            close(e.cdevice.which);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (Pad* pad = find(e.cbutton.which);
                pad != nullptr && e.cbutton.button < SDL_CONTROLLER_BUTTON_MAX) {
                const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
                if (isDirection(e.cbutton.button)) {
                    direction(*pad, e.cbutton.button, down);
                }
                if (down) {
                    press(padPress(e.cbutton.button));
                }
            }
            return true;
        case SDL_CONTROLLERAXISMOTION:
            if (Pad* pad = find(e.caxis.which)) {
                axis(*pad, e.caxis.axis, e.caxis.value, press);
            }
            return true;
        case SDL_CONTROLLERDEVICEREMAPPED:
            return true;
        default:
            return false;
    }
}

}  // namespace engine::sdl
