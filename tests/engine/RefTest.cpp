/*
 * Counts destructor runs to show when reference-counted objects die: at a pool drain, at the last
 * release, or one drain later when autoreleased during a drain. The counter is shared, so each
 * test resets it first.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
int gDestroyed = 0;
class Counted : public Node {
  public:
    static Counted* make() {
        auto* c = new Counted();
        c->autorelease();
        return c;
    }
    ~Counted() override { ++gDestroyed; }
};
}  // namespace

TEST(Ref, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    gDestroyed = 0;
    Counted* kept = Counted::make();
    Counted* dropped = Counted::make();
    kept->retain();
    // The pool gives back one reference each: kept goes from 2 to 1, dropped from 1 to 0.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->release();
    EXPECT_EQ(gDestroyed, 2);
    (void)dropped;
}

TEST(Ref, ChildListHoldsAReference) {
    gDestroyed = 0;
    Node* parent = Node::create();
    parent->retain();
    Counted* child = Counted::make();
    parent->addChild(child);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 0);
    EXPECT_EQ(child->getReferenceCount(), 1);
    // The pool's reference went with the drain, so the child list held the last one and removal
    // destroys the child.
    parent->removeChild(child);
    EXPECT_EQ(gDestroyed, 1);
    parent->release();
}

TEST(Ref, ObjectAutoreleasedWhileDrainingWaitsForTheNextDrain) {
    gDestroyed = 0;
    // Its destructor runs inside the drain and puts a new object in the pool at that moment.
    struct Chain : public Ref {
        ~Chain() override {
            auto* next = Counted::make();
            (void)next;
        }
    };
    auto* chain = new Chain();
    chain->autorelease();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 0);
    EXPECT_EQ(AutoreleasePool::getInstance().size(), 1u);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 1);
}
