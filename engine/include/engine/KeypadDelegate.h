#pragma once

#include <string>

namespace engine {

struct KeyPress;

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    // The Back key (Escape on the desktop).
    virtual void keyBackClicked() {}
    // Any other key of a keyboard (desktop only).
    virtual void keyPressed(const KeyPress&) {}
    // Text typed on the keyboard, as UTF-8 (heard only by the text receiver, see KeypadDispatcher).
    virtual void textEntered(const std::string&) {}
};

}  // namespace engine
