#pragma once

#include "engine/DelegateList.h"

#include <functional>

namespace engine {

class KeypadDelegate;
struct KeyPress;

// Tells every registered delegate about the Back key and the keyboard, in the order they registered.
// A delegate that is a Ref is held while registered (see DelegateList).
class KeypadDispatcher {
  public:
    void addDelegate(KeypadDelegate* delegate);
    void removeDelegate(KeypadDelegate* delegate);
    void removeAllDelegates();
    void dispatchBack();
    // A key of the keyboard: the shortcut handler sees it first and may keep it; Escape is the Back
    // key; any other goes to the delegates' keyPressed.
    void dispatchKey(const KeyPress& key);
    // Keys that belong to the program rather than to a screen (quit, fullscreen). The handler
    // answers whether it took the key.
    void setShortcutHandler(std::function<bool(const KeyPress&)> handler) { shortcuts_ = std::move(handler); }
    std::size_t delegateCount() const { return delegates_.size(); }

  private:
    DelegateList<KeypadDelegate> delegates_;
    std::function<bool(const KeyPress&)> shortcuts_;
};

}  // namespace engine
