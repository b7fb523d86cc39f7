/*
 * Checks when a RefPtr takes a reference, passes it on and gives it up, seen through reference
 * counts and a tally of destroyed pieces. A new piece also carries the autorelease pool's
 * reference, so letting go of the last handle destroys it only once the pool has been drained.
 */
#include "engine/AutoreleasePool.h"
#include "engine/Node.h"
#include "engine/RefPtr.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace engine;

namespace {
int gDestroyed = 0;

class Piece : public Node {
  public:
    static Piece* create() { return autoreleased(new Piece()); }
    // Runs in the destructor, where a handle that held the piece must no longer point at it.
    std::function<void()> onDestroy;
    // Lets one piece own another, so that destroying the outer one releases the inner.
    RefPtr<Piece> kept;

  protected:
    ~Piece() override {
        ++gDestroyed;
        if (onDestroy) {
            onDestroy();
        }
    }
};

class RefPtrTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Drained before the tally is zeroed, or pieces left over from an earlier test would count
        // as destroyed in this one.
        AutoreleasePool::getInstance().drain();
        gDestroyed = 0;
    }
};
}  // namespace

TEST_F(RefPtrTest, WhatCreateReturnsIsTheHandlesAloneOnceThePoolDrains) {
    RefPtr<Piece> piece = Piece::create();
    EXPECT_EQ(piece->getReferenceCount(), 2);
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 0);
    EXPECT_EQ(piece->getReferenceCount(), 1);
    // A child list and the handle share it; the handle's end leaves it to the list.
    RefPtr<Node> parent = Node::create();
    parent->addChild(piece.get());
    EXPECT_EQ(piece->getReferenceCount(), 2);
    piece.reset();
    EXPECT_FALSE(piece);
    EXPECT_EQ(gDestroyed, 0);
    parent.reset();
    // The parent still has the pool's reference from its own create; this drain ends it, and its
    // child list then lets go of the piece.
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 1);
}

TEST_F(RefPtrTest, CopiesTakeAReferenceAndMovesPassTheirsOn) {
    RefPtr<Piece> a = Piece::create();
    AutoreleasePool::getInstance().drain();
    {
        RefPtr<Piece> copy = a;
        RefPtr<Node> asNode = a;
        // One each for a, copy and asNode. The two moves below leave the count at 3, because each
        // emptied handle hands its reference on.
        EXPECT_EQ(a->getReferenceCount(), 3);
        EXPECT_TRUE(asNode == a.get());
        RefPtr<Piece> moved = std::move(copy);
        RefPtr<Node> movedUp = std::move(moved);
        EXPECT_EQ(a->getReferenceCount(), 3);
        EXPECT_FALSE(copy);
        EXPECT_FALSE(moved);
        EXPECT_TRUE(movedUp == a.get());
    }
    EXPECT_EQ(a->getReferenceCount(), 1);
    // Comparing with a plain pointer makes no handle of it.
    EXPECT_TRUE(a == a.get());
    EXPECT_FALSE(a == nullptr);
    EXPECT_EQ(a->getReferenceCount(), 1);
    a = nullptr;
    EXPECT_EQ(gDestroyed, 1);
}

TEST_F(RefPtrTest, AssigningKeepsTheNewObjectBeforeGivingUpTheOld) {
    RefPtr<Piece> p = Piece::create();
    p->kept = Piece::create();
    AutoreleasePool::getInstance().drain();
    RefPtr<Piece>& same = p;
    // Releasing first would drop the only reference and destroy the piece before it could be taken
    // again.
    p = same;
    EXPECT_EQ(p->getReferenceCount(), 1);
    EXPECT_EQ(gDestroyed, 0);
    // The inner piece lives only through the outer one, which the assignment gives up.
    p = p->kept;
    // Just the outer piece went: the handle had its own reference to the inner one before the
    // outer's was dropped.
    EXPECT_EQ(gDestroyed, 1);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->getReferenceCount(), 1);
}

TEST_F(RefPtrTest, WhatTheReleaseDestroysFindsTheHandleLetGo) {
    RefPtr<Piece> handle = Piece::create();
    AutoreleasePool::getInstance().drain();
    // Starts at the piece, so a null afterwards shows both that the hook ran and that the handle
    // was already empty.
    const Piece* seen = handle.get();
    handle->onDestroy = [&] { seen = handle.get(); };
    handle.reset();
    EXPECT_EQ(seen, nullptr);

    handle = Piece::create();
    AutoreleasePool::getInstance().drain();
    const Piece* old = handle.get();
    handle->onDestroy = [&] { seen = handle.get(); };
    // The old piece dies inside this assignment, and its hook must find the handle already
    // pointing at the new one.
    handle = Piece::create();
    EXPECT_EQ(gDestroyed, 2);
    EXPECT_NE(seen, old);
    EXPECT_TRUE(handle == seen);
    handle.reset();
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(gDestroyed, 3);
}
