/*
 * Hands scroll events, as a step count and a location, to the registered delegates.
 */
#include "engine/ScrollDispatcher.h"

#include "engine/ScrollDelegate.h"

namespace engine {

void ScrollDispatcher::addDelegate(ScrollDelegate* delegate) {
    delegates_.add(delegate);
}

void ScrollDispatcher::removeDelegate(ScrollDelegate* delegate) {
    delegates_.remove(delegate);
}

void ScrollDispatcher::removeAllDelegates() {
    delegates_.clear();
}

// Delegates cannot consume the event; no result is taken from onScroll.
void ScrollDispatcher::dispatch(float steps, const Vec2& location) {
    delegates_.forEach([&](ScrollDelegate* d) { d->onScroll(steps, location); });
}

}  // namespace engine
