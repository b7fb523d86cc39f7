/*
 * Calls registered functions once per tick or at intervals, with per-tick updates running before
 * timers. Entries are identified by target and key and hold the target as a plain pointer,
 * retained only around a call, so a target must unschedule itself before it dies. Removal only
 * marks an entry; removeMarked erases it at once when idle, or when the running tick ends.
 */
#include "engine/Scheduler.h"

#include "engine/Ref.h"

#include <algorithm>
#include <memory>

namespace engine {

namespace {
const ScheduleKey kUpdateKey = "\x01update";
}

Scheduler::Entry* Scheduler::find(const Ref* target, const ScheduleKey& key, bool isUpdate) {
    auto& list = isUpdate ? updates_ : timers_;
    for (Entry& e : list) {
        // Marked entries do not count, so a call-back may unschedule a key and schedule it again
        // within one tick.
        if (!e.removed && e.target == target && e.key == key) {
            return &e;
        }
    }
    return nullptr;
}

const Scheduler::Entry* Scheduler::find(const Ref* target, const ScheduleKey& key, bool isUpdate) const {
    // The cast only lets the two overloads share one search; nothing is modified.
    return const_cast<Scheduler*>(this)->find(target, key, isUpdate);
}

void Scheduler::scheduleUpdate(Ref* target, std::function<void(float)> callback) {
    // A second request is ignored and the first call-back stays.
    if (find(target, kUpdateKey, true)) {
        return;
    }
    updates_.push_back(Entry{target, kUpdateKey,
                             std::make_shared<std::function<void(float)>>(std::move(callback)), 0, 0, false,
                             true});
}

void Scheduler::unscheduleUpdate(Ref* target) {
    if (Entry* e = find(target, kUpdateKey, true)) {
        e->removed = true;
    }
    removeMarked();
}

void Scheduler::schedule(Ref* target, const ScheduleKey& key, std::function<void(float)> callback,
                         float interval) {
    // For a known key only the interval changes: the old call-back and the time already counted
    // are kept.
    if (Entry* e = find(target, key, false)) {
        e->interval = interval;
        return;
    }
    timers_.push_back(Entry{target, key, std::make_shared<std::function<void(float)>>(std::move(callback)),
                            interval, 0, false, false});
}

void Scheduler::unschedule(Ref* target, const ScheduleKey& key) {
    if (Entry* e = find(target, key, false)) {
        e->removed = true;
    }
    removeMarked();
}

bool Scheduler::isScheduled(const Ref* target, const ScheduleKey& key) const {
    // The reserved key selects the update list; other keys are looked up among the timers.
    return find(target, key, key == kUpdateKey) != nullptr;
}

void Scheduler::unscheduleAllForTarget(Ref* target) {
    for (auto* list : {&updates_, &timers_}) {
        for (Entry& e : *list) {
            if (e.target == target) {
                e.removed = true;
            }
        }
    }
    removeMarked();
}

void Scheduler::unscheduleAll() {
    for (auto* list : {&updates_, &timers_}) {
        for (Entry& e : *list) {
            e.removed = true;
        }
    }
    removeMarked();
}

// Erasing during a tick would shift later entries under the index loop in update, which would then
// skip some.
void Scheduler::removeMarked() {
    if (updating_) {
        return;  // compacted when the tick ends; indices stay valid meanwhile
    }
    for (auto* list : {&updates_, &timers_}) {
        std::erase_if(*list, [](const Entry& e) { return e.removed; });
    }
}

void Scheduler::update(double dt) {
    updating_ = true;
    const float fdt = static_cast<float>(dt);
    // Entries may be appended while we call out, so walk by index over the entries that existed when
    // the tick began, and keep the target and the call-back alive across each call.
    for (auto* list : {&updates_, &timers_}) {
        // Taken when each list's turn comes, so a timer scheduled by an update call-back already
        // takes part in this tick, while additions to the list being walked wait for the next.
        const std::size_t count = list->size();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& e = (*list)[i];
            if (e.removed) {
                continue;
            }
            float arg = fdt;
            // An interval of zero or less means a call on each tick with the tick's own time.
            if (e.interval > 0) {
                e.elapsed += dt;
                // The tolerance makes N frames of 1/N s count as one second despite rounding.
                if (e.elapsed + 1e-9 < e.interval) {
                    continue;
                }
                arg = static_cast<float>(e.elapsed);
                // The excess is dropped, not carried over, and there is at most one call per tick.
                // With interval 0.5 and ticks of 0.3, the second tick calls with 0.6 and counting
                // restarts at zero.
                e.elapsed = 0;
            }
            // From here on e must not be used: the call may append entries and move the list's
            // storage.
            std::shared_ptr<std::function<void(float)>> callback = e.callback;
            Ref* target = e.target;
            target->retain();
            (*callback)(arg);
            target->release();
        }
    }
    updating_ = false;
    removeMarked();
}

}  // namespace engine
