#pragma once

namespace engine {

class KeypadDelegate {
  public:
    virtual ~KeypadDelegate() = default;
    // The Back key (Escape on the desktop).
    virtual void keyBackClicked() {}
};

}  // namespace engine
