#pragma once

#include "engine/Node.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Ref;

// Calls targets' methods every frame or at intervals. Per-frame updates (scheduleUpdate) run first,
// in the order they were scheduled, then the interval schedules in the order they were scheduled.
// A schedule added during a tick first runs on the next tick; one removed during a tick does not run
// again, not even later in the same tick.
class Scheduler {
  public:
    void scheduleUpdate(Ref* target, std::function<void(float)> callback);
    void unscheduleUpdate(Ref* target);
    // An interval of 0 means every frame. Scheduling an existing (target, key) only changes the
    // interval and keeps the time already elapsed, so its next call stays where it was due.
    void schedule(Ref* target, const ScheduleKey& key, std::function<void(float)> callback, float interval);
    void unschedule(Ref* target, const ScheduleKey& key);
    bool isScheduled(const Ref* target, const ScheduleKey& key) const;
    void unscheduleAllForTarget(Ref* target);
    void unscheduleAll();

    void update(double dt);

  private:
    struct Entry {
        Ref* target = nullptr;
        ScheduleKey key;
        std::shared_ptr<std::function<void(float)>> callback;
        double interval = 0;
        double elapsed = 0;
        bool removed = false;
        bool isUpdate = false;
    };
    Entry* find(const Ref* target, const ScheduleKey& key, bool isUpdate);
    const Entry* find(const Ref* target, const ScheduleKey& key, bool isUpdate) const;
    void removeMarked();

    std::vector<Entry> updates_;
    std::vector<Entry> timers_;
    bool updating_ = false;
};

}  // namespace engine
