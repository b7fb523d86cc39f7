/*
 * Runs actions on nodes, with each entry holding one reference to its action and one to its target
 * until the entry is dropped. Removal has two phases: the entry is marked and its action stopped,
 * then it leaves the list, which waits while a stepping pass is running. Stepping is split between
 * update(), for targets outside the held subtree, and advanceHeld(), for those inside it.
 */
#include "engine/ActionManager.h"

#include "engine/Action.h"
#include "engine/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

void ActionManager::addAction(Action* action, Node* target) {
    action->retain();
    target->retain();
    entries_.push_back({action, target, false});
    action->startWithTarget(target);
}

void ActionManager::removeAction(Action* action) {
    for (Entry& e : entries_) {
        if (!e.removed && e.action == action) {
            e.removed = true;
            e.action->stop();
        }
    }
    removeMarked();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    for (Entry& e : entries_) {
        if (!e.removed && e.target == target) {
            e.removed = true;
            e.action->stop();
        }
    }
    removeMarked();
}

std::size_t ActionManager::numberOfRunningActionsInTarget(const Node* target) const {
    return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(), [target](const Entry& e) {
        return !e.removed && e.target == target;
    }));
}

void ActionManager::removeAllActions() {
    for (Entry& e : entries_) {
        if (!e.removed) {
            e.removed = true;
            e.action->stop();
        }
    }
    removeMarked();
}

void ActionManager::removeMarked() {
    // Erasing now would shift the indexes stepActions() is walking; it calls this again after its
    // loop.
    if (updating_) {
        return;
    }
    // Releasing may destroy a node whose destructor removes more actions, so detach the dead entries
    // from the list before releasing any of them.
    std::vector<Entry> dead;
    // The stable partition keeps the surviving actions stepping in the order they were added.
    auto it =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry& e) { return !e.removed; });
    dead.assign(it, entries_.end());
    entries_.erase(it, entries_.end());
    for (Entry& e : dead) {
        e.action->release();
        e.target->release();
    }
}

void ActionManager::update(float dt) {
    stepActions(dt, false);
}

void ActionManager::advanceHeld(float dt) {
    if (held_ != nullptr) {
        stepActions(dt, true);
    }
}

bool ActionManager::isHeld(const Node* target) const {
    if (held_ == nullptr) {
        return false;
    }
    // The walk starts at the target itself, so the held node counts as held along with its
    // descendants.
    for (const Node* n = target; n != nullptr; n = n->getParent()) {
        if (n == held_) {
            return true;
        }
    }
    return false;
}

void ActionManager::stepActions(float dt, bool held) {
    updating_ = true;
    // Fixed before the loop, so an action added during a step waits for a later pass: with 3
    // entries at the start, only indexes 0 to 2 run.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (entries_[i].removed || isHeld(entries_[i].target) != held) {
            continue;
        }
        Action* action = entries_[i].action;
        action->step(dt);
        // entries_ may have grown (and moved) during the step; look the entry up again by index.
        Entry& e = entries_[i];
        // An action removed during its own step was already stopped there; the entry's reference
        // keeps it alive until removeMarked().
        if (!e.removed && action->isDone()) {
            e.removed = true;
            action->stop();
        }
    }
    updating_ = false;
    removeMarked();
}

}  // namespace engine
