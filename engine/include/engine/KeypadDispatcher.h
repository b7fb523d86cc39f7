#pragma once

#include "engine/DelegateList.h"

#include <functional>
#include <string>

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
    // A key of the keyboard or a controller's button: the shortcut handler sees it first and may keep
    // it; a Back key (Escape unless told otherwise) is the Back key; any other goes to the delegates'
    // keyPressed. A repeat is never the Back key.
    void dispatchKey(const KeyPress& key);
    // Typed text; it goes to the text receiver only, and without one nowhere.
    void dispatchText(const std::string& text);
    // While a field takes typing, it alone hears the keys, the Back key and the text (the program's
    // own keys still come first), so that a letter typed into it presses no button of the screen.
    // Null gives the keys back to everyone. A receiver that is a Ref is held while it is one.
    void setTextReceiver(KeypadDelegate* receiver);
    KeypadDelegate* textReceiver() const { return receiver_; }
    // Keys that belong to the program rather than to a screen (quit, fullscreen). The handler
    // answers whether it took the key.
    void setShortcutHandler(std::function<bool(const KeyPress&)> handler) { shortcuts_ = std::move(handler); }
    // Which keys are the Back key; nullptr restores Escape (and a keyboard's own Back key).
    void setBackKeyTest(std::function<bool(const KeyPress&)> test) { backKeys_ = std::move(test); }
    std::size_t delegateCount() const { return delegates_.size(); }

    KeypadDispatcher() = default;
    KeypadDispatcher(const KeypadDispatcher&) = delete;
    KeypadDispatcher& operator=(const KeypadDispatcher&) = delete;
    ~KeypadDispatcher() { setTextReceiver(nullptr); }

  private:
    DelegateList<KeypadDelegate> delegates_;
    KeypadDelegate* receiver_ = nullptr;
    std::function<bool(const KeyPress&)> shortcuts_;
    std::function<bool(const KeyPress&)> backKeys_;
};

}  // namespace engine
