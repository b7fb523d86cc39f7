#include "engine/KeypadDispatcher.h"

#include "engine/KeyPress.h"
#include "engine/KeypadDelegate.h"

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

void KeypadDispatcher::dispatchBack() {
    delegates_.forEach([](KeypadDelegate* d) { d->keyBackClicked(); });
}

void KeypadDispatcher::dispatchKey(const KeyPress& key) {
    if (shortcuts_ && shortcuts_(key)) {
        return;
    }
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
    delegates_.forEach([&](KeypadDelegate* d) { d->keyPressed(key); });
}

}  // namespace engine
