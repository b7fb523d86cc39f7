#pragma once

namespace engine {

struct KeyPress;

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    // The Back key (Escape on the desktop).
    virtual void keyBackClicked() {}
    // Any other key of a keyboard (desktop only).
    virtual void keyPressed(const KeyPress&) {}
};

}  // namespace engine
