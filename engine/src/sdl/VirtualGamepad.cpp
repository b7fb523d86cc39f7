/*
 * Plugs a virtual game controller into SDL, so presses and stick moves made by the program arrive
 * like those of a real device. plugIn takes a hold on the joystick subsystem, then attaches and
 * opens the device; the destructor closes it, detaches it and lets the subsystem go. What the
 * setters write shows up at SDL's next joystick update, for example while events are pumped.
 */
#include "engine/VirtualGamepad.h"

#include "engine/KeyPress.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
SDL_Joystick* asJoystick(void* j) {
    return static_cast<SDL_Joystick*>(j);
}

Sint16 axisValue(float v) {
    // std::clamp lets NaN through and lround gives no usable result for it, so it counts as
    // centred. Otherwise 0.5 gives 16383.5, rounded to 16384, and -1 gives -32767.
    if (std::isnan(v)) {
        return 0;
    }
    return static_cast<Sint16>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}
}  // namespace

std::unique_ptr<VirtualGamepad> VirtualGamepad::plugIn(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        error = std::string("no joysticks: ") + SDL_GetError();
        return nullptr;
    }
    // Typed as a game controller, SDL gives it the standard layout: buttons in the order of
    // SDL_GameControllerButton, axes in the order of SDL_GameControllerAxis.
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                SDL_CONTROLLER_BUTTON_MAX, 0);
    SDL_Joystick* joystick = index < 0 ? nullptr : SDL_JoystickOpen(index);
    if (joystick == nullptr) {
        // The message is copied before the clean-up, whose own SDL calls could replace it.
        error = std::string("cannot plug in a virtual game controller: ") + SDL_GetError();
        if (index >= 0) {
            SDL_JoystickDetachVirtual(index);
        }
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        return nullptr;
    }
    std::unique_ptr<VirtualGamepad> pad(new VirtualGamepad());
    pad->joystick_ = joystick;
    pad->instanceId_ = SDL_JoystickInstanceID(joystick);
    return pad;
}

VirtualGamepad::~VirtualGamepad() {
    SDL_JoystickClose(asJoystick(joystick_));
    // Device numbers move as devices come and go; find ours by its instance.
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == instanceId_) {
            SDL_JoystickDetachVirtual(i);
            break;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool VirtualGamepad::setButton(const std::string& name, bool down) {
    KeyPress key;
    if (!KeyPress::parse(name, key) || !key.isPadButton()) {
        return false;
    }
    const auto* first = KeyPress::padButtonNames;
    const int button = static_cast<int>(std::find(first, first + KeyPress::padButtonCount, key.name) - first);
    // Names past SDL's buttons are the triggers, which SDL treats as axes: with 21 buttons, index
    // 21 is the left trigger and a later one the right.
    if (button >= SDL_CONTROLLER_BUTTON_MAX) {
        const int axis = button == SDL_CONTROLLER_BUTTON_MAX ? SDL_CONTROLLER_AXIS_TRIGGERLEFT
                                                             : SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
        SDL_JoystickSetVirtualAxis(asJoystick(joystick_), axis, down ? 32767 : 0);
    } else {
        SDL_JoystickSetVirtualButton(asJoystick(joystick_), button, down ? 1 : 0);
    }
    return true;
}

void VirtualGamepad::setStick(float x, float y) {
    // y is passed on unflipped, so a positive value pushes the stick down, as SDL counts it.
    SDL_JoystickSetVirtualAxis(asJoystick(joystick_), SDL_CONTROLLER_AXIS_LEFTX, axisValue(x));
    SDL_JoystickSetVirtualAxis(asJoystick(joystick_), SDL_CONTROLLER_AXIS_LEFTY, axisValue(y));
}

}  // namespace engine
