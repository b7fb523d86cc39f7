/*
 * Passes touches and hovers to registered delegates, targeted ones first and standard ones after,
 * in rising priority number. A targeted delegate claims single touches when they begin and alone
 * gets their later phases; standard delegates get the unclaimed touches as one batch. Call-backs
 * may add or remove delegates: while dispatching_ is above zero, removals merely mark a handler
 * and additions wait in pendingAdd_. flushPending applies both once the outermost dispatch has
 * ended.
 */
#include "engine/TouchDispatcher.h"

#include "engine/Ref.h"
#include "engine/StandardTouchDelegate.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {
// Gives null for a delegate that is not a Ref. Such a delegate is not kept alive here, so its
// owner must remove it before destroying it.
template <class Delegate>
Ref* retainedRef(Delegate* delegate) {
    Ref* ref = dynamic_cast<Ref*>(delegate);
    if (ref != nullptr) {
        ref->retain();
    }
    return ref;
}

// Holds a delegate for the length of one call to it.
class CallGuard {
  public:
    // A second retain on top of the registration's own, so the delegate lives through the call
    // even if it unregisters itself.
    explicit CallGuard(Ref* ref) : ref_(ref) {
        if (ref_ != nullptr) {
            ref_->retain();
        }
    }
    ~CallGuard() {
        if (ref_ != nullptr) {
            ref_->release();
        }
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;

  private:
    Ref* ref_;
};

void releaseAll(const std::vector<Ref*>& refs) {
    for (Ref* ref : refs) {
        ref->release();
    }
}
}  // namespace

TouchDispatcher::TouchDispatcher() = default;

TouchDispatcher::~TouchDispatcher() {
    removeAllDelegates();
}

void TouchDispatcher::addTargetedDelegate(TargetedTouchDelegate* delegate, int priority,
                                          bool swallowsTouches) {
    addHandler(
        Handler{delegate, retainedRef(delegate), delegate, nullptr, priority, swallowsTouches, false, {}});
}

void TouchDispatcher::addStandardDelegate(StandardTouchDelegate* delegate, int priority) {
    addHandler(Handler{delegate, retainedRef(delegate), nullptr, delegate, priority, false, false, {}});
}

// Takes over the retain held in handler.ref: it is either stored with the handler or given back if
// the delegate is already registered.
void TouchDispatcher::addHandler(Handler handler) {
    // Inserting now would shift the entries that the running loops reach by index.
    if (dispatching_ > 0) {
        pendingAdd_.push_back(std::move(handler));
        return;
    }
    auto& list = handler.targeted ? targeted_ : standard_;
    for (const Handler& h : list) {
        if (h.key == handler.key && !h.removed) {
            if (handler.ref != nullptr) {
                handler.ref->release();
            }
            return;
        }
    }
    // Before every handler of the same priority: the newest of equals sees touches first.
    auto pos = std::find_if(list.begin(), list.end(),
                            [&](const Handler& h) { return h.priority >= handler.priority; });
    // With priorities 0 and 5 present, a new 5 goes between them.
    list.insert(pos, std::move(handler));
}

// Drops the delegate's waiting additions and marks its live entries; flushPending erases those
// now, or later if a dispatch is running.
void TouchDispatcher::removeKey(const void* delegate) {
    std::vector<Ref*> dropped;
    std::erase_if(pendingAdd_, [&](const Handler& h) {
        if (h.key == delegate && h.ref != nullptr) {
            dropped.push_back(h.ref);
        }
        return h.key == delegate;
    });
    for (auto* list : {&targeted_, &standard_}) {
        for (Handler& h : *list) {
            if (h.key == delegate) {
                h.removed = true;
            }
        }
    }
    flushPending();
    // Released last, when this method no longer touches the lists, because a release may run a
    // destructor that calls back into the dispatcher.
    releaseAll(dropped);
}

void TouchDispatcher::removeAllDelegates() {
    std::vector<Ref*> dropped;
    for (const Handler& h : pendingAdd_) {
        if (h.ref != nullptr) {
            dropped.push_back(h.ref);
        }
    }
    pendingAdd_.clear();
    for (auto* list : {&targeted_, &standard_}) {
        for (Handler& h : *list) {
            h.removed = true;
        }
    }
    flushPending();
    releaseAll(dropped);
}

std::size_t TouchDispatcher::delegateCount() const {
    // Waiting additions count as registered, and entries marked as removed do not, so the figure
    // already reflects changes made during a dispatch.
    std::size_t n = pendingAdd_.size();
    for (const auto* list : {&targeted_, &standard_}) {
        n += static_cast<std::size_t>(
            std::count_if(list->begin(), list->end(), [](const Handler& h) { return !h.removed; }));
    }
    return n;
}

void TouchDispatcher::flushPending() {
    if (dispatching_ > 0) {
        return;
    }
    std::vector<Ref*> dropped;
    // Removals go before additions, so a delegate that was removed and added again within one
    // dispatch is registered anew.
    for (auto* list : {&targeted_, &standard_}) {
        std::erase_if(*list, [&](const Handler& h) {
            if (h.removed && h.ref != nullptr) {
                dropped.push_back(h.ref);
            }
            return h.removed;
        });
    }
    std::vector<Handler> pending;
    // Swapped out first, so that the loop does not walk pendingAdd_ itself.
    pending.swap(pendingAdd_);
    for (Handler& h : pending) {
        addHandler(std::move(h));
    }
    // Released once the lists are whole again: a release may destroy a node, and its destructor
    // may come back here.
    releaseAll(dropped);
}

std::vector<Touch*> TouchDispatcher::activeTouches() const {
    std::vector<Touch*> out;
    for (const auto& t : touches_) {
        out.push_back(t.get());
    }
    return out;
}

void TouchDispatcher::forEachHandler(const std::function<void(Handler&)>& call) {
    // A count rather than a flag, because a call-back may start another dispatch; the lists stay
    // fixed until the outermost one ends.
    ++dispatching_;
    for (auto* list : {&targeted_, &standard_}) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if (!(*list)[i].removed) {
                const CallGuard guard((*list)[i].ref);
                call((*list)[i]);
            }
        }
    }
    --dispatching_;
    flushPending();
}

Cursor TouchDispatcher::hover(Vec2 viewPoint) {
    // This touch lives on the stack and is not in touches_, so a delegate must not keep the
    // pointer after its call.
    Touch pointer(0, viewPoint, true);
    Cursor shape = Cursor::Arrow;
    // Every live handler is called, even once a shape is found, so that each one learns where the
    // pointer is. The first answer other than Arrow wins.
    forEachHandler([&](Handler& h) {
        const Cursor wanted = h.targeted ? h.targeted->onHover(&pointer) : h.standard->onHover(&pointer);
        if (shape == Cursor::Arrow) {
            shape = wanted;
        }
    });
    return shape;
}

void TouchDispatcher::hoverEnded() {
    forEachHandler([](Handler& h) {
        if (h.targeted) {
            h.targeted->onHoverEnded();
        } else {
            h.standard->onHoverEnded();
        }
    });
}

// Works in three stages: match points to known touches, offer each touch to the targeted
// delegates, then hand the rest to the standard ones. Points of a later phase whose id never began
// are ignored.
void TouchDispatcher::dispatch(Phase phase, const std::vector<Point>& points) {
    std::vector<Touch*> set;
    for (const Point& p : points) {
        auto it =
            std::find_if(touches_.begin(), touches_.end(), [&](const auto& t) { return t->getID() == p.id; });
        if (phase == Phase::Began) {
            if (it != touches_.end()) {
                continue;  // already down: a repeated press is not a new touch
            }
            // Touches are held by unique_ptr, so the raw pointers in set stay valid when the
            // vector grows.
            touches_.push_back(std::make_unique<Touch>(p.id, p.viewPoint, p.mouse, p.secondary));
            set.push_back(touches_.back().get());
        } else if (it != touches_.end()) {
            (*it)->moveTo(p.viewPoint);
            set.push_back(it->get());
        }
    }
    if (set.empty()) {
        return;
    }

    ++dispatching_;
    std::vector<Touch*> unclaimed = set;
    for (Touch* touch : set) {
        const int id = touch->getID();
        for (std::size_t i = 0; i < targeted_.size(); ++i) {
            if (targeted_[i].removed) {
                continue;
            }
            bool claimed = false;
            TargetedTouchDelegate* delegate = targeted_[i].targeted;
            // Delegates that do not take the secondary button are passed over before any call, so
            // they can neither claim nor swallow such a touch.
            if (touch->isSecondary() && !delegate->takesSecondaryButton()) {
                continue;
            }
            const CallGuard guard(targeted_[i].ref);
            if (phase == Phase::Began) {
                claimed = delegate->onTouchBegan(touch);
                // The handler may have unregistered itself while handling the touch.
                if (claimed && !targeted_[i].removed) {
                    // The claimed ids decide who gets the moved, ended and cancelled calls for
                    // this touch.
                    targeted_[i].claimed.push_back(id);
                }
            } else {
                auto& ids = targeted_[i].claimed;
                auto c = std::find(ids.begin(), ids.end(), id);
                if (c != ids.end()) {
                    claimed = true;
                    // An ended or cancelled touch is struck off before its call-back, so a
                    // dispatch started from there no longer finds it claimed.
                    if (phase != Phase::Moved) {
                        ids.erase(c);
                    }
                    if (phase == Phase::Moved) {
                        delegate->onTouchMoved(touch);
                    } else if (phase == Phase::Ended) {
                        delegate->onTouchEnded(touch);
                    } else {
                        delegate->onTouchCancelled(touch);
                    }
                }
            }
            // Swallowing hides the touch from later targeted delegates and from the standard ones.
            // If touches 1 and 2 begin and a swallowing delegate claims 1, the standard delegates
            // see just 2. A claim without swallowing lets the touch travel on.
            if (claimed && i < targeted_.size() && targeted_[i].swallows) {
                std::erase(unclaimed, touch);
                break;
            }
        }
    }
    // The other mouse button is no finger of a gesture.
    std::erase_if(unclaimed, [](const Touch* t) { return t->isSecondary(); });
    if (!unclaimed.empty()) {
        for (std::size_t i = 0; i < standard_.size(); ++i) {
            if (standard_[i].removed) {
                continue;
            }
            StandardTouchDelegate* delegate = standard_[i].standard;
            const CallGuard guard(standard_[i].ref);
            switch (phase) {
                case Phase::Began:
                    delegate->onTouchesBegan(unclaimed);
                    break;
                case Phase::Moved:
                    delegate->onTouchesMoved(unclaimed);
                    break;
                case Phase::Ended:
                    delegate->onTouchesEnded(unclaimed);
                    break;
                case Phase::Cancelled:
                    delegate->onTouchesCancelled(unclaimed);
                    break;
            }
        }
    }
    // Must come before flushPending, which does nothing while the count is above zero.
    --dispatching_;

    // Finished touches are freed only after the call-backs above have run, so a delegate may use
    // the pointer until its ended or cancelled call returns, but not later. Other touches stay for
    // the next phase.
    if (phase == Phase::Ended || phase == Phase::Cancelled) {
        std::erase_if(touches_,
                      [&](const auto& t) { return std::find(set.begin(), set.end(), t.get()) != set.end(); });
    }
    flushPending();
}

}  // namespace engine
