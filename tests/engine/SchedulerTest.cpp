/*
 * Checks in which frame scheduled methods fire, and what happens when a call changes the schedule
 * while a tick is under way. The tests step the director a number of frames and then read the log
 * of a ticker, whose entries hold both the frame and a digit for the method. Schedules that are
 * still standing are ended before the test releases its node.
 */
#include "HeadlessEnvironment.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;
using testsupport::stepFrames;

namespace {
class Ticker : public Node {
  public:
    // The pool takes the creator's reference and the retain adds one for the test, which must
    // release it at the end.
    static Ticker* make() {
        auto* t = new Ticker();
        t->autorelease();
        t->retain();
        return t;
    }
    // Ten times the frame plus the method's digit: this one in frame 12 logs 121.
    void every(float) { log.push_back(frame() * 10 + 1); }
    void second(float) { log.push_back(frame() * 10 + 2); }
    void once(float) {
        log.push_back(frame() * 10 + 3);
        unschedule(&Ticker::once);
    }
    void spawn(float) {
        log.push_back(frame() * 10 + 4);
        unschedule(&Ticker::spawn);
        schedule(&Ticker::every);
    }
    // The total does not yet include the frame under way, hence the 1. Between frames this gives
    // the number of the next one.
    static long frame() { return static_cast<long>(Director::getInstance().getTotalFrames()) + 1; }
    std::vector<long> log;
};
}  // namespace

TEST(Scheduler, IntervalFiresFirstAfterItsTimeThenEveryInterval) {
    Ticker* t = Ticker::make();
    t->schedule(&Ticker::second, 1.0f);
    // At 60 frames to the second, 59 fall just short of the interval and the next one reaches it.
    stepFrames(59);
    EXPECT_TRUE(t->log.empty());
    stepFrames(1);
    ASSERT_EQ(t->log.size(), 1u);
    stepFrames(60);
    EXPECT_EQ(t->log.size(), 2u);
    t->unscheduleAllSelectors();
    t->release();
}

TEST(Scheduler, SchedulingAgainOnlyChangesTheIntervalAndKeepsTheDueTime) {
    Ticker* t = Ticker::make();
    t->schedule(&Ticker::second, 1.0f);
    stepFrames(30);
    // Half a second in, a second request must not push the call back by another second.
    t->schedule(&Ticker::second, 1.0f);
    // 30 + 30 frames make up the first request's second. Had the second request restarted the
    // wait, the log would still be empty here.
    stepFrames(30);
    EXPECT_EQ(t->log.size(), 1u);
    t->unscheduleAllSelectors();
    t->release();
}

TEST(Scheduler, AScheduleAddedDuringATickStartsOnTheNextTick) {
    Ticker* t = Ticker::make();
    t->schedule(&Ticker::spawn);
    const long first = Ticker::frame();
    stepFrames(2);
    // If the first frame is 7, the log is 74, 81. Starting the new schedule within the same tick
    // would put a 71 between them.
    EXPECT_EQ(t->log, (std::vector<long>{first * 10 + 4, (first + 1) * 10 + 1}));
    t->unscheduleAllSelectors();
    t->release();
}

TEST(Scheduler, AMethodThatUnschedulesItselfRunsOnce) {
    Ticker* t = Ticker::make();
    t->schedule(&Ticker::once);
    stepFrames(5);
    EXPECT_EQ(t->log.size(), 1u);
    EXPECT_FALSE(t->isScheduled(&Ticker::once));
    t->release();
}

TEST(Scheduler, UnscheduledLaterInTheSameTickDoesNotRun) {
    struct Killer : public Node {
        Node* victim = nullptr;
        void kill(float) { victim->unscheduleAllSelectors(); }
    };
    auto* killer = new Killer();
    Ticker* victim = Ticker::make();
    killer->victim = victim;
    // Scheduled before the victim so that it runs first in the tick, while the victim's call is
    // still to come; the other way round the victim would log once.
    killer->schedule(&Killer::kill);
    victim->schedule(&Ticker::every);
    stepFrames(3);
    EXPECT_TRUE(victim->log.empty());
    killer->unscheduleAllSelectors();
    killer->release();
    victim->release();
}

namespace {
bool gLeaverGone = false;
bool gGoneDuringItsCall = false;
// Takes itself off the tree from its own schedule, as a layer that closes itself does.
class Leaver : public Node {
  public:
    static Leaver* create() { return autoreleased(new Leaver()); }
    void leave(float) {
        removeFromParentAndCleanup(true);
        // Nothing of the node is touched from here on; only whether it is gone already.
        gGoneDuringItsCall = gLeaverGone;
    }

  protected:
    ~Leaver() override { gLeaverGone = true; }
};
}  // namespace

TEST(Scheduler, ACallbackThatFreesItsOwnNodeRunsToItsEndBeforeTheNodeGoes) {
    gLeaverGone = false;
    gGoneDuringItsCall = false;
    RefPtr<Node> parent = Node::create();
    Leaver* leaver = Leaver::create();
    parent->addChild(leaver);
    leaver->schedule(&Leaver::leave);
    // The child list holds the one reference left.
    AutoreleasePool::getInstance().drain();
    ASSERT_EQ(leaver->getReferenceCount(), 1);
    // The node is gone after this frame, so from here the test reads the flags and not the
    // pointer.
    stepFrames(1);
    EXPECT_FALSE(gGoneDuringItsCall);
    EXPECT_TRUE(gLeaverGone);
}
