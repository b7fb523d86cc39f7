#include "engine/NotificationCenter.h"

#include <algorithm>

namespace engine {

NotificationCenter& NotificationCenter::getInstance() {
    static NotificationCenter center;
    return center;
}

void NotificationCenter::addObserver(const void* target, const std::string& name,
                                     std::function<void()> callback) {
    const bool known = std::any_of(observers_.begin(), observers_.end(),
                                   [&](const Observer& o) { return o.target == target && o.name == name; });
    if (known || !callback) {
        return;
    }
    observers_.push_back(Observer{nextId_++, target, name, std::move(callback)});
}

void NotificationCenter::removeObserver(const void* target, const std::string& name) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeObserver(const void* target) {
    std::erase_if(observers_, [&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name) {
    // A call-back may add or remove observers (itself included), so the list is never walked while a
    // call-back runs: the ids are taken first, and each is looked up again just before its call.
    std::vector<unsigned long> ids;
    for (const Observer& o : observers_) {
        if (o.name == name) {
            ids.push_back(o.id);
        }
    }
    for (unsigned long id : ids) {
        auto it = std::find_if(observers_.begin(), observers_.end(),
                               [id](const Observer& o) { return o.id == id; });
        if (it == observers_.end()) {
            continue;
        }
        // A copy, so the call-back stays alive even if it removes its own registration.
        const std::function<void()> callback = it->callback;
        callback();
    }
}

}  // namespace engine
