/*
 * Feeds hand-made Began, Moved and Ended events straight into a touch dispatcher, without a window
 * or input device. The delegates append a line to a shared log for each callback, so comparing the
 * log checks who was called and in what order. A targeted delegate sees one touch at a time and
 * answers whether it claims it, while the standard delegate receives the unclaimed touches as a
 * group.
 */
#include "engine/StandardTouchDelegate.h"
#include "engine/TargetedTouchDelegate.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;
using Phase = TouchDispatcher::Phase;

namespace {
struct Log {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
};

class Button : public TargetedTouchDelegate {
  public:
    Button(Log& log, std::string name, float minX, float maxX)
        : log_(log), name_(std::move(name)), minX_(minX), maxX_(maxX) {}
    bool onTouchBegan(Touch* t) override {
        // Both bounds are exclusive and y plays no part: a button from 400 to 480 claims 450 but
        // passes on 400 and 480.
        const bool inside = t->getLocationInView().x > minX_ && t->getLocationInView().x < maxX_;
        log_.add(name_ + (inside ? " began claimed" : " began passed"));
        // The hook runs inside dispatch, after the line is logged, which lets a test change the
        // delegate list in the middle of an event.
        if (inside && onClaim) {
            onClaim();
        }
        return inside;
    }
    void onTouchMoved(Touch*) override { log_.add(name_ + " moved"); }
    void onTouchEnded(Touch*) override { log_.add(name_ + " ended"); }
    std::function<void()> onClaim;

  private:
    // Held by reference, so the log has to outlive the button; the tests declare it first.
    Log& log_;
    std::string name_;
    float minX_, maxX_;
};

class MultiLayer : public StandardTouchDelegate {
  public:
    explicit MultiLayer(Log& log) : log_(log) {}
    void onTouchesBegan(const std::vector<Touch*>& t) override {
        // Only the size of the group is logged, which is enough to tell whether a claimed touch
        // leaked into it.
        log_.add("layer began " + std::to_string(t.size()));
    }
    void onTouchesMoved(const std::vector<Touch*>& t) override {
        log_.add("layer moved " + std::to_string(t.size()));
    }
    void onTouchesEnded(const std::vector<Touch*>& t) override {
        log_.add("layer ended " + std::to_string(t.size()));
    }

  private:
    Log& log_;
};
}  // namespace

TEST(TouchDispatcher, LowerPriorityFirstAndASwallowedTouchGoesNoFurther) {
    Log log;
    TouchDispatcher d;
    Button sensor(log, "sensor", 0, 1000);
    Button hud(log, "hud", 400, 480);
    MultiLayer layer(log);
    // The sensor is registered first and also covers x = 450, so only the hud's lower priority
    // number and its swallowing keep the sensor out of the first log.
    d.addTargetedDelegate(&sensor, 1, true);
    d.addTargetedDelegate(&hud, 0, true);
    d.addStandardDelegate(&layer, 0);

    d.dispatch(Phase::Began, {{0, {450, 10}}});
    d.dispatch(Phase::Moved, {{0, {455, 10}}});
    d.dispatch(Phase::Ended, {{0, {455, 10}}});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"hud began claimed", "hud moved", "hud ended"}));

    log.lines.clear();
    // At x = 100 the hud passes and therefore hears nothing of the end; the sensor claims and
    // swallows, so the layer stays silent too.
    d.dispatch(Phase::Began, {{0, {100, 10}}});
    d.dispatch(Phase::Ended, {{0, {100, 10}}});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"hud began passed", "sensor began claimed", "sensor ended"}));
}

TEST(TouchDispatcher, MultiTouchLayerGetsOnlyWhatNobodyClaimed) {
    Log log;
    TouchDispatcher d;
    Button hud(log, "hud", 400, 480);
    MultiLayer layer(log);
    d.addTargetedDelegate(&hud, 0, true);
    d.addStandardDelegate(&layer, 0);

    d.dispatch(Phase::Began, {{1, {450, 10}}});
    d.dispatch(Phase::Began, {{2, {100, 10}}});
    // One event carries both touches and has to be split: touch 1 goes to the hud that claimed it,
    // and the layer is told of one touch, not two.
    d.dispatch(Phase::Moved, {{1, {451, 10}}, {2, {101, 10}}});
    d.dispatch(Phase::Ended, {{1, {451, 10}}, {2, {101, 10}}});
    EXPECT_EQ(log.lines,
              (std::vector<std::string>{"hud began claimed", "hud began passed", "layer began 1", "hud moved",
                                        "layer moved 1", "hud ended", "layer ended 1"}));
    EXPECT_TRUE(d.activeTouches().empty());
}

TEST(TouchDispatcher, AClaimingHandlerThatUnregistersAnotherMidDispatchIsSafe) {
    Log log;
    TouchDispatcher d;
    Button first(log, "first", 0, 1000);
    Button second(log, "second", 0, 1000);
    // The first button does not swallow, so the second would be asked next; its removal is the
    // only thing that keeps it out of the log.
    d.addTargetedDelegate(&first, 0, false);
    d.addTargetedDelegate(&second, 5, true);
    first.onClaim = [&] { d.removeDelegate(&second); };
    d.dispatch(Phase::Began, {{0, {10, 10}}});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first began claimed"}));
    EXPECT_EQ(d.delegateCount(), 1u);
}

TEST(TouchDispatcher, AmongEqualPrioritiesTheNewestGoesFirst) {
    Log log;
    TouchDispatcher d;
    Button older(log, "older", 0, 1000);
    Button newer(log, "newer", 0, 1000);
    // Both cover the same range and swallow, so whichever is asked first is the only one in the
    // log.
    d.addTargetedDelegate(&older, 0, true);
    d.addTargetedDelegate(&newer, 0, true);
    d.dispatch(Phase::Began, {{0, {10, 10}}});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"newer began claimed"}));
}

TEST(TouchDispatcher, AHandlerAddedDuringDispatchWaitsForTheNextEvent) {
    Log log;
    TouchDispatcher d;
    Button first(log, "first", 0, 1000);
    Button late(log, "late", 0, 1000);
    d.addTargetedDelegate(&first, 0, false);
    // The late button's priority puts it after the running one, so an addition that took effect at
    // once would show up in this same event.
    first.onClaim = [&] { d.addTargetedDelegate(&late, 1, true); };
    d.dispatch(Phase::Began, {{0, {10, 10}}});
    EXPECT_EQ(log.lines, (std::vector<std::string>{"first began claimed"}));
    // Without clearing the hook, the second touch would register the late button again.
    first.onClaim = nullptr;
    d.dispatch(Phase::Began, {{1, {10, 10}}});
    EXPECT_EQ(log.lines.back(), "late began claimed");
}
