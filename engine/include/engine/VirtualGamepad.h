#pragma once

#include <memory>
#include <string>

namespace engine {

// A game controller made of software (SDL's virtual joystick, laid out as a standard controller), for
// tests and scripted runs: plugged in when made, pulled out when destroyed. The game hears it as any
// other controller, through the window system's events: a change made now is heard at the next look
// at the event queue (GLView::pollEvents).
class VirtualGamepad {
  public:
    // nullptr and the reason in `error` when SDL's joysticks cannot be had.
    static std::unique_ptr<VirtualGamepad> plugIn(std::string& error);
    ~VirtualGamepad();
    VirtualGamepad(const VirtualGamepad&) = delete;
    VirtualGamepad& operator=(const VirtualGamepad&) = delete;

    // A button by its key name ("Pad A", "Pad Left Shoulder", "Pad Left Trigger"; see KeyPress), held
    // down or let go. False for a name that is no button.
    bool setButton(const std::string& name, bool down);
    // The left stick, each axis from -1 to 1 (x to the right, y downwards, as SDL has them).
    void setStick(float x, float y);

  private:
    VirtualGamepad() = default;
    void* joystick_ = nullptr;
    int instanceId_ = -1;
};

}  // namespace engine
