/*
 * Passes key presses to the registered delegates, once a shortcut handler, if one is set, has
 * declined them.
 */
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
    // Asked first, so a shortcut that returns true can take even Escape before it becomes a back
    // click.
    if (shortcuts_ && shortcuts_(key)) {
        return;
    }
    // For these two names delegates get keyBackClicked instead of keyPressed.
    if (key.is("Escape") || key.is("AC Back")) {
        dispatchBack();
        return;
    }
    delegates_.forEach([&](KeypadDelegate* d) { d->keyPressed(key); });
}

}  // namespace engine
