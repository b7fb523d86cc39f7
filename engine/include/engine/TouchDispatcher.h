#pragma once

#include "engine/Cursor.h"
#include "engine/Vec2.h"

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace engine {

class Ref;
class StandardTouchDelegate;
class TargetedTouchDelegate;
class Touch;

// Hands touches to targeted handlers first, by priority (lower first; among equal priorities the one
// registered last goes first), then the touches nobody swallowed to the multi-touch handlers.
// Handlers may register and unregister from inside a call-back: a removed handler gets nothing more,
// an added one takes part from the next event on. A delegate that is also a Ref is retained while it
// is registered and during each call to it, so a widget that leaves the scene inside its own
// call-back lives until that call returns.
class TouchDispatcher {
  public:
    TouchDispatcher();
    ~TouchDispatcher();

    void addTargetedDelegate(TargetedTouchDelegate* delegate, int priority, bool swallowsTouches);
    void addStandardDelegate(StandardTouchDelegate* delegate, int priority);
    // Typed, so that a class deriving from a node and a delegate is found by its delegate part.
    void removeDelegate(TargetedTouchDelegate* delegate) { removeKey(delegate); }
    void removeDelegate(StandardTouchDelegate* delegate) { removeKey(delegate); }
    void removeAllDelegates();
    std::size_t delegateCount() const;

    // Points are view points: design units, y down (see GLView::frameToView).
    enum class Phase { Began, Moved, Ended, Cancelled };
    struct Point {
        int id;
        Vec2 viewPoint;
        bool mouse = false;      // the mouse rather than a finger (see Touch::isMouse)
        bool secondary = false;  // the mouse's other button (see Touch::isSecondary)
    };
    // One event with one or more touches; touches with an id that is down are moved, ended or
    // cancelled; unknown ids are ignored for those phases.
    void dispatch(Phase phase, const std::vector<Point>& points);
    // Every touch that is down now, in the order they went down.
    std::vector<Touch*> activeTouches() const;

    // The mouse pointer over the window with no button down: every handler hears it (nobody claims
    // a hover), and the first shape other than the arrow, in the order touches are offered, wins.
    Cursor hover(Vec2 viewPoint);
    // The pointer stopped hovering (it left the window, or a button went down).
    void hoverEnded();

  private:
    struct Handler {
        const void* key;
        Ref* ref;  // the delegate itself when it is reference-counted, else null; one reference held
        TargetedTouchDelegate* targeted;
        StandardTouchDelegate* standard;
        int priority;
        bool swallows;
        bool removed;
        std::vector<int> claimed;
    };
    // Takes over the handler's reference.
    void addHandler(Handler handler);
    void removeKey(const void* delegate);
    void flushPending();
    // Every handler not removed, targeted ones first, in their order.
    void forEachHandler(const std::function<void(Handler&)>& call);

    std::vector<Handler> targeted_;
    std::vector<Handler> standard_;
    std::vector<Handler> pendingAdd_;
    int dispatching_ = 0;
    std::vector<std::unique_ptr<Touch>> touches_;
};

}  // namespace engine
