/*
 * Steps engine actions frame by frame without a real clock and checks where they leave a node. A
 * test starts an action with runAction, lets stepFrames advance the shared Director, then reads
 * position, scale, opacity or the number of actions still running. Sixty frames make one second,
 * so a duration turns directly into a frame count. The nodes are in no running scene, and the
 * tests hold references of their own that they must release at the end.
 */
#include "HeadlessEnvironment.h"
#include "engine/ActionManager.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseElasticInOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

using namespace engine;
using testsupport::stepFrames;

namespace {
// The extra reference keeps the node alive across frames although no parent holds it. Each caller
// owes one release().
Node* kept() {
    Node* n = Node::create();
    n->retain();
    return n;
}
}  // namespace

TEST(Action, MoveByOfOneSecondTakesSixtyFramesAtTheFixedClock) {
    Node* n = kept();
    n->runAction(MoveBy::create(1.0f, Vec2(60, -30)));
    stepFrames(30);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_NEAR(n->getPositionY(), -15, 1e-3);
    stepFrames(29);
    // After 59 of 60 frames the action must still be counted; the next frame both reaches the end
    // point and drops the action.
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    stepFrames(1);
    EXPECT_FLOAT_EQ(n->getPositionX(), 60);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
    n->release();
}

TEST(Action, MoveToReachesItsPointFromWhereverItStarts) {
    Node* n = kept();
    n->setPosition(-100, 40);
    n->runAction(MoveTo::create(1.5f, Vec2(0, 0)));
    // 1.5 seconds at 60 frames a second is 90 frames.
    stepFrames(90);
    EXPECT_FLOAT_EQ(n->getPositionX(), 0);
    EXPECT_FLOAT_EQ(n->getPositionY(), 0);
    n->release();
}

TEST(Action, SequenceRunsItsPartsInOrderAndCallsBackWithTheNode) {
    Sprite* s = Sprite::create();
    s->retain();
    s->setOpacity(0);
    Node* calledWith = nullptr;
    s->runAction(
        Sequence::create({FadeIn::create(1.0f), MoveBy::create(1.0f, Vec2(0, 0)), FadeOut::create(1.0f),
                          CallFuncN::create([&](Node* n) { calledWith = n; })}));
    // Thirty of the sixty fade-in frames give half of 255, which is 127.5, so the check allows 1
    // either way for rounding.
    stepFrames(30);
    EXPECT_NEAR(s->getOpacity(), 127, 1);
    stepFrames(60);
    EXPECT_EQ(s->getOpacity(), 255);
    // The three parts last 180 frames. This stops at 30 + 60 + 89 = 179, one short, to show that
    // the call-back does not come early and then shares the last frame of the fade-out.
    stepFrames(89);
    EXPECT_EQ(calledWith, nullptr);
    stepFrames(1);
    EXPECT_EQ(s->getOpacity(), 0);
    EXPECT_EQ(calledWith, s);
    s->release();
}

TEST(Action, ACallBackMayRemoveItsOwnNodeFromTheTree) {
    Node* root = kept();
    Node* holder = Node::create();
    Sprite* star = Sprite::create();
    holder->addChild(star);
    root->addChild(holder);
    bool called = false;
    star->runAction(Sequence::create({DelayTime::create(0.1f), CallFuncN::create([&](Node* n) {
                                          called = true;
                                          // The star's parent is the holder, which nothing but the
                                          // root keeps, so this drops the holder and the star
                                          // while the star's own sequence is still running with a
                                          // MoveBy to come.
                                          n->getParent()->removeFromParentAndCleanup(true);
                                      }),
                                      MoveBy::create(1.0f, Vec2(5, 5))}));
    // The delay of 0.1 seconds is 6 frames, so ten frames go well past the call-back.
    stepFrames(10);
    EXPECT_TRUE(called);
    EXPECT_EQ(root->getChildrenCount(), 0u);
    stepFrames(5);  // nothing left to step, nothing touched after it was freed
    root->release();
}

TEST(Action, ScaleByAndItsReverseForeverReturnToTheStartEachRound) {
    Node* n = kept();
    auto* pulse = ScaleBy::create(0.7f, 0.8f, 0.9f);
    n->runAction(RepeatForever::create(Sequence::create({pulse, pulse->reverse()})));
    // 0.7 seconds is 42 frames, so one round of shrinking and growing back takes 84.
    stepFrames(42);
    EXPECT_NEAR(n->getScaleX(), 0.8f, 1e-4);
    EXPECT_NEAR(n->getScaleY(), 0.9f, 1e-4);
    stepFrames(42);
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-4);
    // Five more full rounds. The tolerance is ten times wider here because small rounding errors
    // may add up from round to round.
    stepFrames(42 * 10);
    EXPECT_NEAR(n->getScaleX(), 1.0f, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 1u);
    n->stopAllActions();
    n->release();
}

TEST(Action, ElasticEaseStartsAndEndsOnItsPointsAndOvershootsBetween) {
    EXPECT_FLOAT_EQ(EaseElasticInOut::ease(0, 0.45f), 0);
    EXPECT_FLOAT_EQ(EaseElasticInOut::ease(1, 0.45f), 1);
    // Starting from the end values 0 and 1 means that only a real overshoot can move either bound
    // past them.
    float lowest = 0, highest = 1;
    for (int i = 1; i < 100; ++i) {
        const float v = EaseElasticInOut::ease(i / 100.0f, 0.45f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_LT(lowest, 0);
    EXPECT_GT(highest, 1);

    Node* n = kept();
    n->runAction(EaseElasticInOut::create(MoveBy::create(2.5f, Vec2(0, -100)), 0.45f));
    stepFrames(150);
    EXPECT_NEAR(n->getPositionY(), -100, 1e-3);
    n->release();
}

TEST(Action, AHeldSubtreeStandsStillUntilAdvancedByHandOrLetGo) {
    // A parent held with its child below it; a node outside goes on as ever.
    Node* held = kept();
    Node* child = Node::create();
    held->addChild(child);
    Node* outside = kept();
    for (Node* n : {held, child, outside}) {
        n->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    }
    ActionManager& actions = Director::getInstance().getActionManager();
    actions.hold(held);
    stepFrames(30);
    EXPECT_FLOAT_EQ(held->getPositionX(), 0);
    EXPECT_FLOAT_EQ(child->getPositionX(), 0);
    EXPECT_NEAR(outside->getPositionX(), 30, 1e-3);
    // By hand, only the held ones move.
    for (int i = 0; i < 15; ++i) {
        actions.advanceHeld(1.0f / 60);
    }
    EXPECT_NEAR(held->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(child->getPositionX(), 15, 1e-3);
    EXPECT_NEAR(outside->getPositionX(), 30, 1e-3);
    actions.hold(nullptr);
    actions.advanceHeld(1.0f / 60);  // nothing is held: nothing moves
    EXPECT_NEAR(held->getPositionX(), 15, 1e-3);
    // Fifteen steps were made by hand, so 45 frames complete the 60. The 30 frames spent on hold
    // must not count towards the duration.
    stepFrames(45);
    EXPECT_FLOAT_EQ(held->getPositionX(), 60);
    EXPECT_FLOAT_EQ(child->getPositionX(), 60);
    EXPECT_EQ(held->getNumberOfRunningActions(), 0u);
    held->release();
    outside->release();
}
