// The game's logic runs one fixed step per 1/60 s of wall time whatever the display does: the
// director is driven here by a fake clock, with the frame times of fast displays, of slow frames and
// of a stall, and the steps it runs are counted through a scheduled call, as the game's phases count.
#include "HeadlessEnvironment.h"
#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/FramePacer.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace engine;

namespace {

constexpr double kStep = 1.0 / 60;

// The director on the wall clock, with a clock the test moves; the fixed clock comes back after.
class PacedDirector : public ::testing::Test {
  protected:
    void SetUp() override {
        auto& d = Director::getInstance();
        d.setFixedClock(false);
        d.setTimeSource([this] { return now; });
        scene = Scene::create();
        scene->retain();
        d.runWithScene(scene);
        d.getScheduler().scheduleUpdate(scene, [this](float dt) {
            ++steps;
            largestDt = std::max(largestDt, static_cast<double>(dt));
        });
    }
    void TearDown() override {
        auto& d = Director::getInstance();
        d.getScheduler().unscheduleUpdate(scene);
        d.setTimeSource(nullptr);
        d.setFixedClock(true);
        scene->release();
    }

    // One displayed frame at `t` seconds; how many steps it ran.
    int frameAt(double t) {
        now = t;
        const long before = steps;
        Director::getInstance().mainLoop();
        return static_cast<int>(steps - before);
    }

    double now = 100;
    long steps = 0;
    double largestDt = 0;
    Scene* scene = nullptr;
};

}  // namespace

TEST(FramePacer, StepsFollowTheWallClockAtAnyFrameRate) {
    struct Case {
        double hz;
        int mostPerFrame;
        double stepsIn10s;
    };
    // Displays faster than the game, frames slower than a step (40 and 25 frames a second), and
    // frames so slow (12 a second) that the game itself slows down rather than jump 5 steps a frame.
    for (const Case c : {Case{75, 1, 601}, Case{120, 1, 601}, Case{144, 1, 601}, Case{40, 2, 601},
                         Case{25, 3, 601}, Case{12, 4, 481}}) {
        FramePacer pacer(kStep, 4);
        const double start = 7.25;
        long total = 0;
        int most = 0;
        for (int frame = 0; frame <= static_cast<int>(10 * c.hz); ++frame) {
            const double t = start + frame / c.hz;
            const int due = pacer.stepsDue(t);
            total += due;
            most = std::max(most, due);
            // Never ahead of the clock: a step only once its 1/60 s has begun.
            ASSERT_LE(total, static_cast<long>(std::floor((t - start) / kStep + 1e-9)) + 1) << c.hz;
        }
        EXPECT_NEAR(static_cast<double>(total), c.stepsIn10s, 1) << c.hz << " Hz";
        EXPECT_EQ(most, c.mostPerFrame) << c.hz << " Hz";
    }
}

TEST(FramePacer, AStallIsCaughtUpOnlyAFewStepsAtATime) {
    FramePacer pacer(kStep, 4);
    EXPECT_EQ(pacer.stepsDue(0), 1) << "the first frame starts the clock";
    EXPECT_EQ(pacer.stepsDue(0.01), 0);
    EXPECT_NEAR(pacer.secondsUntilNextStep(0.01), kStep - 0.01, 1e-12);
    EXPECT_EQ(pacer.stepsDue(2.0), 4) << "two seconds owed, four steps run";
    // The rest of the stall is forgotten: the next step comes a step later, not at once.
    EXPECT_EQ(pacer.stepsDue(2.0 + kStep / 2), 0);
    EXPECT_EQ(pacer.stepsDue(2.0 + kStep), 1);
    pacer.restart();
    EXPECT_EQ(pacer.stepsDue(50), 1) << "after a pause nothing is owed";
    EXPECT_EQ(pacer.stepsDue(50 + kStep * 0.9), 0);
}

TEST_F(PacedDirector, SixtyStepsASecondOnFastDisplaysEachOfOneInterval) {
    for (const double hz : {75.0, 120.0, 144.0}) {
        // Each display as if the game had just come back from a pause: nothing owed.
        Director::getInstance().startAnimation();
        steps = 0;
        const unsigned long drawnBefore = Director::getInstance().getTotalFrames();
        const double start = now + 1;
        int most = 0;
        for (int frame = 0; frame < static_cast<int>(10 * hz); ++frame) {
            most = std::max(most, frameAt(start + frame / hz));
        }
        EXPECT_NEAR(static_cast<double>(steps), 600, 1) << hz << " Hz";
        EXPECT_EQ(most, 1) << hz << " Hz";
        // Frames with no step due draw nothing new.
        EXPECT_EQ(Director::getInstance().getTotalFrames() - drawnBefore, static_cast<unsigned long>(steps))
            << hz << " Hz";
    }
    EXPECT_NEAR(largestDt, kStep, 1e-6) << "every step is one interval of game time";
}

TEST_F(PacedDirector, SlowFramesCatchUpWithoutEverRunningAhead) {
    const double start = now + 1;
    std::vector<int> perFrame;
    double t = start;
    // Frames of 1/40 s, then one stall of half a second, then 1/40 s again.
    for (int i = 0; i < 200; ++i) {
        t += i == 100 ? 0.5 : 1.0 / 40;
        perFrame.push_back(frameAt(t));
        ASSERT_LE(steps, static_cast<long>(std::floor((t - start) / kStep + 1e-9)) + 1);
    }
    EXPECT_EQ(*std::max_element(perFrame.begin(), perFrame.end()), 4) << "the stall runs at most 4";
    EXPECT_EQ(perFrame[100], 4);
    // 199 frames of 1/40 s are 298.5 steps; the stall adds 4 of its 30.
    EXPECT_NEAR(static_cast<double>(steps), 298.5 + 4, 2);
    EXPECT_NEAR(largestDt, kStep, 1e-6);
}

TEST_F(PacedDirector, RealTimeActionsMoveAtTheirOwnSpeedWhateverTheFrameRate) {
    // An action of one second ends after one second of wall time, at 144 Hz as at 30 Hz.
    for (const double hz : {144.0, 30.0}) {
        Director::getInstance().startAnimation();
        Node* node = Node::create();
        scene->addChild(node);
        node->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
        const double start = now + 1;
        double last = start;
        for (int frame = 0; frame * 1.0 / hz < 0.5; ++frame) {
            last = start + frame / hz;
            frameAt(last);
        }
        // One unit per 1/60 s, the first step run at once.
        const double due = 60 * (last - start);
        EXPECT_GE(node->getPositionX(), due - 0.01) << hz << " Hz, half way";
        EXPECT_LE(node->getPositionX(), due + 1.01) << hz << " Hz, half way";
        for (int frame = static_cast<int>(0.5 * hz); frame * 1.0 / hz < 1.1; ++frame) {
            frameAt(start + frame / hz);
        }
        EXPECT_FLOAT_EQ(node->getPositionX(), 60) << hz << " Hz";
        scene->removeChild(node, true);
    }
}

TEST_F(PacedDirector, TheFixedClockRunsExactlyOneStepPerFrameWhateverTheTime) {
    Director::getInstance().setFixedClock(true);
    // The wall clock standing still, then leaping: headless runs take no notice of either.
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(frameAt(now), 1);
    }
    EXPECT_EQ(frameAt(now + 5), 1);
    EXPECT_DOUBLE_EQ(Director::getInstance().secondsUntilNextStep(), 0);
    EXPECT_NEAR(largestDt, kStep, 1e-6);
}
