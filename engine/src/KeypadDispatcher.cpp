/*
 * Routes key presses, back presses and typed text to keypad delegates. A key is offered to the
 * shortcut hook first, then tested for being a back key, and only then passed on as an ordinary
 * key. While a text receiver is set, it alone gets keys, back presses and text; without one, keys
 * and back presses go to the registered delegates and text is dropped.
 */
#include "engine/KeypadDispatcher.h"

#include "engine/KeyPress.h"
#include "engine/KeypadDelegate.h"
#include "engine/Ref.h"

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    delegates_.add(delegate);
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    delegates_.remove(delegate);
}

void KeypadDispatcher::removeAllDelegates() {
    delegates_.clear();
}

namespace {
// Holds the receiver for the length of a call, as the delegate list holds its delegates.
template <class Call>
void callHeld(KeypadDelegate* receiver, Call call) {
    // A receiver that is not a Ref gives null here and is called without being held.
    Ref* ref = dynamic_cast<Ref*>(receiver);
    if (ref != nullptr) {
        ref->retain();
    }
    call(receiver);
    if (ref != nullptr) {
        ref->release();
    }
}
}  // namespace

void KeypadDispatcher::dispatchBack() {
    if (receiver_ != nullptr) {
        callHeld(receiver_, [](KeypadDelegate* d) { d->keyBackClicked(); });
        return;
    }
    delegates_.forEach([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchKey(const KeyPress& key) {
    if (shortcuts_ && shortcuts_(key)) {
        return;
    }
    // The test sees the key with repeat cleared, so a held back key still counts as back and is
    // swallowed below instead of reaching keyPressed.
    KeyPress once = key;
    once.repeat = false;
    const bool back = backKeys_ ? backKeys_(once) : once.is("Escape") || once.is("AC Back");
    if (back) {
        // Holding Escape would otherwise leave one screen after another.
        if (!key.repeat) {
            dispatchBack();
        }
        return;
    }
    if (receiver_ != nullptr) {
        callHeld(receiver_, [&](KeypadDelegate* d) { d->keyPressed(key); });
        return;
    }
    delegates_.forEach([&](KeypadDelegate* d) { d->keyPressed(key); });
}

void KeypadDispatcher::dispatchText(const std::string& text) {
    if (receiver_ != nullptr) {
        callHeld(receiver_, [&](KeypadDelegate* d) { d->textEntered(text); });
    }
}

void KeypadDispatcher::setTextReceiver(KeypadDelegate* receiver) {
    if (receiver == receiver_) {
        return;
    }
    if (Ref* ref = dynamic_cast<Ref*>(receiver)) {
        ref->retain();
    }
    // The old receiver is released last, once receiver_ points to the new one, so a destructor run
    // by that release cannot find itself still installed.
    KeypadDelegate* old = receiver_;
    receiver_ = receiver;
    if (Ref* ref = dynamic_cast<Ref*>(old)) {
        ref->release();
    }
}

}  // namespace engine
