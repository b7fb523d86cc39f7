#include "engine/ScrollDispatcher.h"

#include "engine/ScrollDelegate.h"

#include <algorithm>

namespace engine {

void ScrollDispatcher::addDelegate(ScrollDelegate* delegate) {
    for (const Entry& e : entries_) {
        if (e.delegate == delegate && !e.removed) {
            return;
        }
    }
    entries_.push_back({delegate, false});
}

void ScrollDispatcher::removeDelegate(ScrollDelegate* delegate) {
    for (Entry& e : entries_) {
        if (e.delegate == delegate) {
            e.removed = true;
        }
    }
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

void ScrollDispatcher::dispatch(float steps, const Vec2& location) {
    ++dispatching_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries_[i].removed) {
            entries_[i].delegate->onScroll(steps, location);
        }
    }
    --dispatching_;
    if (dispatching_ == 0) {
        std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    }
}

std::size_t ScrollDispatcher::delegateCount() const {
    return static_cast<std::size_t>(
        std::count_if(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; }));
}

}  // namespace engine
