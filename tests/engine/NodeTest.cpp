/*
 * Checks how nodes draw, run and place themselves. The order tests build a small tree of probes
 * that share one log, visit its root and compare the ids written there with the expected sequence.
 * The removal and scene tests look at what a node still runs after it, or a node above it, has
 * left the tree or changed state. The transform tests draw nothing and compare computed boxes and
 * points with values worked out by hand.
 */
#include "HeadlessEnvironment.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/MoveBy.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {
// Records the order in which nodes draw.
class Probe : public Node {
  public:
    // The creator's reference goes to the autorelease pool, so a test that still needs a probe
    // after taking it off the tree retains it first.
    static Probe* make(std::vector<int>* log, int id) {
        auto* p = new Probe(log, id);
        p->autorelease();
        return p;
    }
    // Writes the id instead of drawing, so a node that the visit skips leaves no entry at all.
    void draw(Renderer&, const AffineTransform&, int) override { log_->push_back(id_); }
    void tick(float) { ++ticks; }
    int ticks = 0;

  private:
    Probe(std::vector<int>* log, int id) : log_(log), id_(id) {}
    std::vector<int>* log_;
    int id_;
};
}  // namespace

TEST(Node, EqualZDrawsInInsertionOrderAndReorderMovesToTheEnd) {
    std::vector<int> log;
    Node* root = Node::create();
    Probe* a = Probe::make(&log, 1);
    Probe* b = Probe::make(&log, 2);
    Probe* c = Probe::make(&log, 3);
    Probe* back = Probe::make(&log, 4);
    root->addChild(a, 0);
    root->addChild(b, 0);
    root->addChild(c, 0);
    root->addChild(back, -1);
    Renderer& r = GLView::getInstance()->getRenderer();
    // Z decides first: 4 was added last but leads at z -1. The three at z 0 keep the order in
    // which they were added.
    root->visit(r, AffineTransform::identity(), 255);
    EXPECT_EQ(log, (std::vector<int>{4, 1, 2, 3}));

    log.clear();
    root->reorderChild(a, 0);  // same z, but reordering makes it the latest of its equals
    root->visit(r, AffineTransform::identity(), 255);
    EXPECT_EQ(log, (std::vector<int>{4, 2, 3, 1}));

    log.clear();
    // Id 3 moves below the -1 of id 4, while 2 and 1 stay as the earlier reorder left them, so 4,
    // 2, 3, 1 becomes 3, 4, 2, 1.
    root->reorderChild(c, -5);
    root->visit(r, AffineTransform::identity(), 255);
    EXPECT_EQ(log, (std::vector<int>{3, 4, 2, 1}));
}

TEST(Node, AChildThatCoversTheDrawingAreaHidesWhatItsParentDrawsBeforeIt) {
    struct Case {
        int coverZ;
        bool coverVisible;
        std::vector<int> drawn;
    };
    // Children 1 (z -2) and 2 (z 0) and, after them, 3 (z 1); the parent itself is 9, drawn between
    // its negative and other children; the cover is 5 with the given z.
    const Case cases[] = {
        {0, true, {5, 3}},         // covers 1, 9, 2
        {-1, true, {5, 9, 2, 3}},  // below the parent's own picture: hides only 1
        {2, true, {5}},            // over everything
        {0, false, {1, 9, 2, 3}},  // hidden, it hides nothing
    };
    for (const Case& c : cases) {
        std::vector<int> log;
        Probe* parent = Probe::make(&log, 9);
        parent->addChild(Probe::make(&log, 1), -2);
        parent->addChild(Probe::make(&log, 2), 0);
        parent->addChild(Probe::make(&log, 3), 1);
        Probe* cover = Probe::make(&log, 5);
        cover->setCoversDrawingArea(true);
        cover->setVisible(c.coverVisible);
        // Added last, the cover at z 0 comes after child 2: the full order would be 1, 9, 2, 5, 3,
        // and all before the 5 drops out. At z -1 it would be 1, 5, 9, 2, 3, which loses just the
        // 1.
        parent->addChild(cover, c.coverZ);
        parent->visit(GLView::getInstance()->getRenderer(), AffineTransform::identity(), 255);
        EXPECT_EQ(log, c.drawn) << "cover at z " << c.coverZ;
    }
}

TEST(Node, RemovalWithCleanupStopsActionsAndSchedulesOfTheWholeSubtree) {
    std::vector<int> log;
    Node* parent = Node::create();
    parent->retain();
    Node* holder = Node::create();
    Probe* inner = Probe::make(&log, 1);
    holder->addChild(inner);
    parent->addChild(holder);
    inner->runAction(MoveBy::create(1.0f, Vec2(10, 0)));
    inner->schedule(&Probe::tick);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 1u);
    EXPECT_TRUE(inner->isScheduled(&Probe::tick));

    // Keeps the probe valid for the checks after the removal, whatever the tree lets go of.
    inner->retain();
    // The holder is the node removed, but the checks are on its child, so the cleanup has to reach
    // down the subtree.
    parent->removeChild(holder, true);
    EXPECT_EQ(inner->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(inner->isScheduled(&Probe::tick));
    inner->release();

    // Without cleanup the node keeps what it runs.
    Probe* kept = Probe::make(&log, 2);
    parent->addChild(kept);
    kept->schedule(&Probe::tick);
    kept->retain();
    parent->removeChild(kept, false);
    EXPECT_TRUE(kept->isScheduled(&Probe::tick));
    // The schedule outlived the removal, so it is ended by hand before the test gives up its
    // reference.
    kept->cleanup();
    kept->release();
    parent->release();
}

TEST(Node, EnterAndExitFollowTheRunningScene) {
    Scene* scene = Scene::create();
    scene->retain();
    Node* child = Node::create();
    scene->addChild(child);
    EXPECT_FALSE(child->isRunning());
    // Adding to a scene that is not running starts nothing; entering the scene passes the state
    // down to the children it already has.
    scene->onEnter();
    EXPECT_TRUE(child->isRunning());
    Node* late = Node::create();
    // The parent is already running, so the newcomer enters as it is added, with no second onEnter
    // on the scene.
    child->addChild(late);
    EXPECT_TRUE(late->isRunning());
    scene->onExit();
    EXPECT_FALSE(late->isRunning());
    scene->release();
}

// One placement of a 40 x 20 sprite at (100, 50). The rotation is in degrees, clockwise when
// positive; the expected box is its lower-left corner, then width and height.
struct BoxCase {
    Vec2 anchor;
    float scaleX, scaleY, rotation;
    Rect expected;
};

class BoundingBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoundingBox, FollowsAnchorScaleAndRotation) {
    const BoxCase& c = GetParam();
    Sprite* s = Sprite::create();
    s->setContentSize(Size(40, 20));
    s->setAnchorPoint(c.anchor);
    s->setScale(c.scaleX, c.scaleY);
    s->setRotation(c.rotation);
    s->setPosition(100, 50);
    const Rect box = s->boundingBox();
    EXPECT_NEAR(box.origin.x, c.expected.origin.x, 1e-3);
    EXPECT_NEAR(box.origin.y, c.expected.origin.y, 1e-3);
    EXPECT_NEAR(box.size.width, c.expected.size.width, 1e-3);
    EXPECT_NEAR(box.size.height, c.expected.size.height, 1e-3);
}

// Scaling by 1.2 about the centre gives 48 x 24, with its corner at 100 - 24 and 50 - 12, so (76,
// 38). A quarter turn about the centre gives 20 x 40 with its corner at (90, 30).
INSTANTIATE_TEST_SUITE_P(Node, BoundingBox,
                         ::testing::Values(BoxCase{{0.5f, 0.5f}, 1, 1, 0, {80, 40, 40, 20}},
                                           BoxCase{{0, 0}, 1, 1, 0, {100, 50, 40, 20}},
                                           BoxCase{{0, 0}, 2, 0.5f, 0, {100, 50, 80, 10}},
                                           BoxCase{{0.5f, 0.5f}, 1.2f, 1.2f, 0, {76, 38, 48, 24}},
                                           // A quarter turn clockwise about the centre swaps the sides.
                                           BoxCase{{0.5f, 0.5f}, 1, 1, 90, {90, 30, 20, 40}},
                                           // About the lower-left corner, clockwise goes downwards.
                                           BoxCase{{0, 0}, 1, 1, 90, {100, 10, 20, 40}}));

TEST(Node, WorldTransformComposesParents) {
    Node* root = Node::create();
    Node* mid = Node::create();
    Node* leaf = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    mid->setPosition(10, 20);
    mid->setScale(2);
    leaf->setPosition(3, 4);
    // From the leaf outwards: (1, 1) plus the leaf's position is (4, 5), doubled by the middle
    // node it is (8, 10), and moved by (10, 20) it ends at (18, 30). The scale acts on the leaf's
    // position too, but not on the middle node's own.
    const Vec2 p = leaf->convertToWorldSpace(Vec2(1, 1));
    EXPECT_FLOAT_EQ(p.x, 10 + 2 * (3 + 1));
    EXPECT_FLOAT_EQ(p.y, 20 + 2 * (4 + 1));
    const Vec2 back = leaf->convertToNodeSpace(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 1, 1e-4);
}
