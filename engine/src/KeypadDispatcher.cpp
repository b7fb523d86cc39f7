#include "engine/KeypadDispatcher.h"

#include "engine/KeypadDelegate.h"

#include <algorithm>

namespace engine {

void KeypadDispatcher::addDelegate(KeypadDelegate* delegate) {
    for (const Entry& e : entries_) {
        if (e.delegate == delegate && !e.removed) {
            return;
        }
    }
    entries_.push_back({delegate, false});
}

void KeypadDispatcher::removeDelegate(KeypadDelegate* delegate) {
    for (Entry& e : entries_) {
        if (e.delegate == delegate) {
            e.removed = true;
        }
    }
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

void KeypadDispatcher::dispatchBack() {
    ++dispatching_;
    // Delegates that register during the dispatch hear the next Back key, not this one.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].removed) {
            entries_[i].delegate->keyBackClicked();
        }
    }
    --dispatching_;
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

std::size_t KeypadDispatcher::delegateCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace engine
