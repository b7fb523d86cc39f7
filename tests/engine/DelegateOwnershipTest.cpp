/*
 * Checks who keeps a delegate alive while the touch, keypad and scroll dispatchers can call it.
 * One reference-counted widget implements all the delegate interfaces, and a table of routes pairs
 * a way to register it with a way to remove it and an event that reaches it, so the same ownership
 * test runs over each path. Reference counts and a destruction counter outside the widget show
 * when references are taken and given back. The last test covers a delegate that has no reference
 * count.
 */
#include "engine/KeyPress.h"
#include "engine/KeypadDelegate.h"
#include "engine/KeypadDispatcher.h"
#include "engine/Ref.h"
#include "engine/ScrollDelegate.h"
#include "engine/ScrollDispatcher.h"
#include "engine/StandardTouchDelegate.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace engine;
using Phase = TouchDispatcher::Phase;

namespace {
// A reference-counted widget that hears every kind of event; `onEvent` runs inside each call-back.
class Widget : public Ref,
               public TargetedTouchDelegate,
               public StandardTouchDelegate,
               public KeypadDelegate,
               public ScrollDelegate {
  public:
    // The counter belongs to the test and is held by reference, so it can still be read after the
    // widget is gone.
    explicit Widget(int& destroyed) : destroyed_(destroyed) {}
    ~Widget() override { ++destroyed_; }

    bool onTouchBegan(Touch*) override { return hear(); }
    void onTouchEnded(Touch*) override { hear(); }
    void onTouchesBegan(const std::vector<Touch*>&) override { hear(); }
    Cursor onHover(Touch*) override {
        hear();
        return Cursor::Arrow;
    }
    void keyBackClicked() override { hear(); }
    void keyPressed(const KeyPress&) override { hear(); }
    void onScroll(float, const Vec2&) override { hear(); }

    std::function<void(Widget*)> onEvent;
    // Counted after onEvent: a widget destroyed inside its own call-back shows up under the
    // sanitizer here.
    int calls = 0;

  private:
    // All call-backs end up here. The member access after onEvent is deliberate: it needs the
    // widget to be alive even when onEvent has just released it. The result true claims the touch
    // when the call came from onTouchBegan.
    bool hear() {
        if (onEvent) {
            onEvent(this);
        }
        ++calls;
        return true;
    }
    int& destroyed_;
};

struct Dispatchers {
    TouchDispatcher touch;
    KeypadDispatcher keypad;
    ScrollDispatcher scroll;
};

// One way of registering a widget with one dispatcher and one event that reaches it.
struct Route {
    // Used with SCOPED_TRACE, so a failure inside the loop says which route it belongs to.
    std::string name;
    std::function<void(Dispatchers&, Widget*)> add;
    std::function<void(Dispatchers&, Widget*)> remove;
    std::function<void(Dispatchers&)> fire;
};

std::vector<Route> routes() {
    const auto touchOff = [](Dispatchers& d, Widget* w) {
        // Widget is both kinds of touch delegate, so the cast says which of the two registrations
        // is to go.
        d.touch.removeDelegate(static_cast<TargetedTouchDelegate*>(w));
    };
    const auto multiOff = [](Dispatchers& d, Widget* w) {
        d.touch.removeDelegate(static_cast<StandardTouchDelegate*>(w));
    };
    return {
        {"targeted began", [](Dispatchers& d, Widget* w) { d.touch.addTargetedDelegate(w, 0, true); },
         touchOff,
         [](Dispatchers& d) {
             d.touch.dispatch(Phase::Began, {{0, {10, 10}}});
         }},
        {"targeted hover", [](Dispatchers& d, Widget* w) { d.touch.addTargetedDelegate(w, 0, true); },
         touchOff,
         [](Dispatchers& d) {
             d.touch.hover({10, 10});
         }},
        {"multi-touch began", [](Dispatchers& d, Widget* w) { d.touch.addStandardDelegate(w, 0); }, multiOff,
         [](Dispatchers& d) {
             d.touch.dispatch(Phase::Began, {{0, {10, 10}}});
         }},
        {"back key", [](Dispatchers& d, Widget* w) { d.keypad.addDelegate(w); },
         [](Dispatchers& d, Widget* w) { d.keypad.removeDelegate(w); },
         [](Dispatchers& d) { d.keypad.dispatchBack(); }},
        {"other key", [](Dispatchers& d, Widget* w) { d.keypad.addDelegate(w); },
         [](Dispatchers& d, Widget* w) { d.keypad.removeDelegate(w); },
         [](Dispatchers& d) { d.keypad.dispatchKey(KeyPress{"Space"}); }},
        {"wheel", [](Dispatchers& d, Widget* w) { d.scroll.addDelegate(w); },
         [](Dispatchers& d, Widget* w) { d.scroll.removeDelegate(w); },
         [](Dispatchers& d) { d.scroll.dispatch(1, {}); }},
    };
}
}  // namespace

TEST(DelegateOwnership, ADispatcherHoldsAWidgetExactlyWhileItIsRegistered) {
    for (const Route& route : routes()) {
        SCOPED_TRACE(route.name);
        // Fresh dispatchers for each route, so no registration carries over from the one before.
        Dispatchers d;
        int destroyed = 0;
        auto* widget = new Widget(destroyed);
        route.add(d, widget);
        route.add(d, widget);  // a second registration is no second reference
        // One reference comes from new and one from the dispatcher. A second one taken by the
        // repeated add would make this 3 and leave the widget alive after the single remove and
        // release below.
        EXPECT_EQ(widget->getReferenceCount(), 2);
        route.fire(d);
        // Registered twice, yet heard once per event.
        EXPECT_EQ(widget->calls, 1);
        EXPECT_EQ(widget->getReferenceCount(), 2);
        route.remove(d, widget);
        EXPECT_EQ(widget->getReferenceCount(), 1);
        widget->release();
        EXPECT_EQ(destroyed, 1);
    }
}

TEST(DelegateOwnership, AWidgetThatLeavesAndIsReleasedInsideItsCallLivesUntilTheCallReturns) {
    for (const Route& route : routes()) {
        SCOPED_TRACE(route.name);
        Dispatchers d;
        int destroyed = 0;
        auto* widget = new Widget(destroyed);
        route.add(d, widget);
        // The widget gives up the last reference it knows of, as a button does that removes the
        // layer holding it; the widget then still counts the call on itself.
        int seenDestroyed = -1;
        widget->onEvent = [&](Widget* self) {
            route.remove(d, self);
            // Removal has taken back the dispatcher's registration and this gives up the reference
            // from new, so only a reference held for the length of the call can keep the widget
            // alive until hear() has finished.
            self->release();
            seenDestroyed = destroyed;
        };
        route.fire(d);
        // The -1 set at the start would remain if the call-back had never run, so 0 shows both
        // that it ran and that the widget was still alive then.
        EXPECT_EQ(seenDestroyed, 0);
        EXPECT_EQ(destroyed, 1);
        // With the widget destroyed, a pointer left in the dispatcher would be followed here.
        route.fire(d);  // nothing left to call
        EXPECT_EQ(destroyed, 1);
    }
}

TEST(DelegateOwnership, ClearingADispatcherGivesBackEveryReference) {
    Dispatchers d;
    int destroyed = 0;
    auto* early = new Widget(destroyed);
    auto* late = new Widget(destroyed);
    d.touch.addTargetedDelegate(early, 0, true);
    d.keypad.addDelegate(early);
    d.scroll.addDelegate(early);
    // Registered from inside a dispatch: waiting for the next event, but held all the same.
    early->onEvent = [&](Widget*) { d.touch.addStandardDelegate(late, 0); };
    // The early widget's touch call-back registers the late one, whose count goes from 1 to 2
    // before it has heard any event.
    d.touch.dispatch(Phase::Began, {{0, {10, 10}}});
    EXPECT_EQ(late->getReferenceCount(), 2);
    // Early falls from four references to the three held by the dispatchers, and late from two to
    // one, so neither is destroyed yet.
    early->release();
    late->release();
    EXPECT_EQ(destroyed, 0);
    // Early is registered with all three dispatchers, so it goes only after the last of them is
    // cleared; late depends on the touch dispatcher alone.
    d.touch.removeAllDelegates();
    d.keypad.removeAllDelegates();
    d.scroll.removeAllDelegates();
    EXPECT_EQ(destroyed, 2);
}

TEST(DelegateOwnership, APlainDelegateIsNotCounted) {
    // Delegates that are not reference-counted (the launcher's recorders) are only pointed at.
    struct Plain : public TargetedTouchDelegate {
        // The count is at least 1 after the increment, so each touch is claimed.
        bool onTouchBegan(Touch*) override { return ++calls > 0; }
        int calls = 0;
    } plain;
    TouchDispatcher d;
    d.addTargetedDelegate(&plain, 0, true);
    d.dispatch(Phase::Began, {{0, {10, 10}}});
    d.removeDelegate(&plain);
    // A new touch id makes this a separate touch. The count would reach 2 if the removed delegate
    // were still listed.
    d.dispatch(Phase::Began, {{1, {10, 10}}});
    EXPECT_EQ(plain.calls, 1);
}
