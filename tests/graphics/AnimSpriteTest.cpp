/*
 * Checks how animations are built from an atlas and an offsets file, and how they play.
 * AminManager turns the two files into one prototype per type, and getAnim() hands out clones that
 * start stopped. A test gives a clone an AnimState, whose frame range counts from 1, then calls
 * update() with a time step and reads the frame shown, which counts from 0. The last tests let the
 * manager drive clones through its active list, which drops finished ones and keeps running ones
 * alive.
 */
#include "GraphicsFixture.h"

#include "base/LogicStep.h"
#include "game/GameManager.h"
#include "graphics/AminManager.h"
#include "graphics/AnimSprite.h"
#include "graphics/AnimState.h"

#include "engine/AutoreleasePool.h"

#include <string>
#include <vector>

using graphicstest::GraphicsTest;

namespace {

// Player_3_mc: six frames, frame 1 stored turned, frame 2 trimmed. column_9: two offsets but only
// frame 0 in the atlas. Door_5: pictures but no "Parametr". Star_1: a decoy entry whose name only
// starts like a frame name.
const char* kAtlas = R"(<TextureAtlas>
  <sprite n="Player_3_mc/Player_3_mc_graph_0" x="0" y="0" w="10" h="12"/>
  <sprite n="Player_3_mc/Player_3_mc_graph_1" x="10" y="0" w="10" h="12" r="1"/>
  <sprite n="Player_3_mc/Player_3_mc_graph_2" x="20" y="0" w="10" h="12" oX="1" oY="2" oW="11" oH="14"/>
  <sprite n="Player_3_mc/Player_3_mc_graph_3" x="30" y="0" w="10" h="12"/>
  <sprite n="Player_3_mc/Player_3_mc_graph_4" x="40" y="0" w="10" h="12"/>
  <sprite n="Player_3_mc/Player_3_mc_graph_5" x="50" y="0" w="10" h="12"/>
  <sprite n="column_9/column_9_graph_0" x="0" y="20" w="8" h="8"/>
  <sprite n="Door_5/Door_5_graph_0" x="0" y="30" w="8" h="8"/>
  <sprite n="Star_1/Star_1_graph_00" x="0" y="40" w="8" h="8"/>
</TextureAtlas>)";

// The number of info elements decides how many frames an animation has; the atlas only supplies
// their pictures. The player's offsets are (i, -i), so a mixed-up frame shows at once in its
// offset.
const char* kOffsets = R"(<Parametrs>
  <Parametr n="Player_3_mc">
    <info x="0" y="0"/><info x="1" y="-1"/><info x="2" y="-2"/><info x="3" y="-3"/><info x="4" y="-4"/><info x="5" y="-5"/>
  </Parametr>
  <Parametr n="Player_3_mc"><info x="99" y="99"/></Parametr>
  <Parametr n="column_9"><info x="7" y="8"/><info x="9" y="10"/></Parametr>
  <Parametr n="Star_1"><info x="0" y="0"/></Parametr>
</Parametrs>)";

// Gives each test the two files above and the manager that reads them.
class AnimTest : public GraphicsTest {
  protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        useScreenClass(320, 32, true);
        // Both files are in place before the manager is fetched, because its prototypes are made
        // from them. The 320 in the offsets file's name goes with the screen class chosen above.
        write("GrAll/GrAll.xml", kAtlas);
        write("GrAll/parameths_320.xml", kOffsets);
        manager = AminManager::getInstance();
    }
    // Makes a new clone at each call. It uses EXPECT_NE because a fatal gtest assertion cannot
    // stand in a function that returns a value, so null can still reach the caller.
    AnimSprite* player() {
        AnimSprite* a = manager->getAnim(ANIM_PLAYER);
        EXPECT_NE(a, nullptr);
        return a;
    }
    // The frame shown after each of n updates of dt.
    static std::vector<int> run(AnimSprite* a, int n, float dt) {
        std::vector<int> shown;
        for (int i = 0; i < n; ++i) {
            a->update(dt);
            shown.push_back(a->getFrameNow());
        }
        return shown;
    }
    AminManager* manager = nullptr;
};

}  // namespace

TEST_F(AnimTest, PrototypesAreBuiltInOrderWithFramesFromBothFiles) {
    const auto& protos = manager->getPrototypes();
    ASSERT_EQ(protos.size(), 19u);
    const tagAnimType order[] = {ANIM_PLAYER,     ANIM_ENEMY_PIRATE, ANIM_COLUMN,       ANIM_GATE_BUTTON,
                                 ANIM_GATE,       ANIM_TREA_CUP,     ANIM_TREA_DIAMOND, ANIM_TREA_EGG,
                                 ANIM_TREA_HARP,  ANIM_TREA_LAMP,    ANIM_TREA_CHEST,   ANIM_TREA_STAFF,
                                 ANIM_TREA_CROWN, ANIM_STAR,         ANIM_HOLE,         ANIM_DOOR,
                                 ANIM_SKELETON,   ANIM_TOTEM,        ANIM_TOTEM_BUTTON};
    for (std::size_t i = 0; i < protos.size(); ++i) {
        EXPECT_EQ(protos[i]->getType(), order[i]);
        // Prototypes take the sprite ids 0 to 18 in building order; clones carry on from 19.
        EXPECT_EQ(protos[i]->getSpriteId(), static_cast<int>(i));
    }
    EXPECT_EQ(protos[10]->getName(), "Treasure_Shest_1");

    const auto& frames = protos[0]->getFrames();
    ASSERT_EQ(frames.size(), 6u);  // the first "Parametr" of the name
    EXPECT_EQ(frames[0].rect, engine::Rect(0, 0, 10, 12));
    // The atlas gives w 10 and h 12 for this turned frame, and the rect has them swapped to 12 by
    // 10.
    EXPECT_EQ(frames[1].rect, engine::Rect(10, 0, 12, 10));
    EXPECT_TRUE(frames[1].rotated);
    // A trimmed frame gets its full size back: x is 20 - 1 = 19, y is 0 - 2 = -2, and the size is
    // oW by oH, 11 by 14. The rect may therefore reach outside the atlas.
    EXPECT_EQ(frames[2].rect, engine::Rect(19, -2, 11, 14));
    EXPECT_EQ(frames[5].offset, engine::Vec2(5, -5));

    const auto& column = protos[2]->getFrames();
    // Two offsets make two frames although the atlas has one picture; the second frame stays with
    // an empty rect.
    ASSERT_EQ(column.size(), 2u);
    EXPECT_EQ(column[0].offset, engine::Vec2(7, 8));
    EXPECT_EQ(column[1].rect, engine::Rect(0, 0, 0, 0));     // no "sprite" for frame 1
    EXPECT_TRUE(protos[15]->getFrames().empty());            // Door_5 has no "Parametr"
    EXPECT_TRUE(protos[13]->getFrames()[0].rect.isEmpty());  // "_graph_00" is not frame 0
}

TEST_F(AnimTest, CloneCopiesFramesButStartsStoppedAndEmpty) {
    AnimSprite* a = player();
    ASSERT_NE(a, nullptr);
    // Follows the last prototype id, 18. This holds only while player() is the first clone made in
    // the test.
    EXPECT_EQ(a->getSpriteId(), 19);
    EXPECT_EQ(manager->getAnim(ANIM_PLAYER)->getSpriteId(), 20);
    EXPECT_EQ(a->getFrames().size(), 6u);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_TRUE(a->getTextureRect().isEmpty());
    EXPECT_EQ(a->getState().stateId, -999);
    EXPECT_EQ(a->getState().fps, 24);
    EXPECT_EQ(a->getAnchorPoint(), engine::Vec2(0, 0));
    // A type for which there is no prototype gives null, so callers have to check.
    EXPECT_EQ(manager->getAnim(static_cast<tagAnimType>(19)), nullptr);

    a->goToAndStop(1);
    EXPECT_EQ(a->getTextureRect(), engine::Rect(10, 0, 12, 10));
    EXPECT_TRUE(a->isTextureRectRotated());
    EXPECT_EQ(a->getContentSize(), engine::Size(12, 10));
    // The position comes from the frame's offset, (1, -1), and the content size from its turned
    // rect.
    EXPECT_EQ(a->getPosition(), engine::Vec2(1, -1));
    EXPECT_EQ(a->getPictureName(), "Player_3_mc");
}

TEST_F(AnimTest, FrameIndicesOutsideTheFramesShowNothing) {
    AnimSprite* a = player();
    for (int index : {6, 99, -1}) {
        // Goes back to a frame with a picture first, so that the empty rect afterwards is the work
        // of the bad index and not left over from the round before.
        a->goToAndStop(2);
        ASSERT_FALSE(a->getTextureRect().isEmpty());
        a->goToAndStop(index);
        EXPECT_TRUE(a->getTextureRect().isEmpty()) << index;
        EXPECT_EQ(a->getFrameNow(), index);
    }
    // A range past the frames walks on and shows nothing where it has no frame.
    a->setAnimationIgnoreErrror(AnimState(30, 5, 9, 1, false), 0);
    // The range 5 to 9 means frames 4 to 8, of which only 4 and 5 exist. At 30 fps a change comes
    // every 3rd call, so 30 calls make ten changes, twice round, and end on 4 again.
    for (int call = 0; call < 30; ++call) {
        a->update(GameManager::FPS);
        EXPECT_EQ(a->getTextureRect().isEmpty(), a->getFrameNow() >= 6) << "frame " << a->getFrameNow();
    }
    EXPECT_EQ(a->getFrameNow(), 4);  // ten changes round a range of five
    a->goToAndStop(0);
    EXPECT_FALSE(a->getTextureRect().isEmpty());
    // An animation with no frames at all.
    AnimSprite* door = manager->getAnim(ANIM_DOOR);
    door->setAnimationIgnoreErrror(AnimState(24, 1, 6, 2, true), 0);
    run(door, 40, GameManager::FPS);
    EXPECT_TRUE(door->getTextureRect().isEmpty());
}

TEST_F(AnimTest, SameIdKeepsAPlayingAnimationAndRestartsAStoppedOne) {
    AnimSprite* a = player();
    // First frame 2 counted from 1 is index 1, which is shown at once, before any update.
    const AnimState walk(24, 2, 6, 7, false);
    a->setAnimation(walk, 0);
    EXPECT_EQ(a->getFrameNow(), 1);
    run(a, 5, GameManager::FPS);  // a frame change on the 3rd call, then two more calls
    ASSERT_EQ(a->getFrameNow(), 2);

    // Same id while playing: nothing changes, not the frame, not the time already counted, not the speed.
    a->setAnimation(AnimState(1, 4, 4, 7, true), 0);
    EXPECT_EQ(a->getFrameNow(), 2);
    // The frame length is still that of 24 fps; the ignored state with 1 fps would have made it a
    // full second.
    EXPECT_FLOAT_EQ(a->getFrameTime(), 1.0f / 24);
    // The two calls counted before the repeated setAnimation() plus this one make the three needed
    // for a change. Had the time been reset, frame 2 would still be showing.
    a->update(GameManager::FPS);
    EXPECT_EQ(a->getFrameNow(), 3);

    // A different id restarts at once.
    a->setAnimation(AnimState(24, 5, 6, 8, false), 0);
    EXPECT_EQ(a->getFrameNow(), 4);

    // Same id on a stopped sprite restarts from the first frame.
    a->stop();
    a->setAnimation(AnimState(24, 5, 6, 8, false), 0);
    EXPECT_TRUE(a->isPlaying());
    EXPECT_EQ(a->getFrameNow(), 4);
    a->goToAndStop(5);
    a->setAnimation(AnimState(24, 5, 6, 8, false), 0);
    EXPECT_EQ(a->getFrameNow(), 4);

    // The ignoring variant always restarts, and a start frame other than 0 is taken as it is.
    run(a, 3, GameManager::FPS);
    ASSERT_EQ(a->getFrameNow(), 5);
    a->setAnimationIgnoreErrror(AnimState(24, 5, 6, 8, false), 0);
    EXPECT_EQ(a->getFrameNow(), 4);
    // The start frame 3 is an index from 0, unlike the range next to it, and shows the picture at
    // x 30.
    a->setAnimationIgnoreErrror(AnimState(24, 1, 6, 8, false), 3);
    EXPECT_EQ(a->getFrameNow(), 3);
    EXPECT_EQ(a->getTextureRect(), engine::Rect(30, 0, 10, 12));
}

TEST_F(AnimTest, RangesPlayForwardBackwardAndOnce) {
    AnimSprite* a = player();
    const float dt = 1.0f / 30;  // one frame change every 2nd call at 24 fps
    // Records the frame after every 2nd call. Two steps make 0.067 s, more than the 0.042 s of a
    // frame, and the remainder is dropped: if it were carried over, the 3rd call would already
    // change the frame again.
    auto changes = [&](int n) {
        std::vector<int> seq;
        for (int i = 0; i < n; ++i) {
            a->update(dt);
            if (i % 2 == 1) {
                seq.push_back(a->getFrameNow());
            }
        }
        return seq;
    };
    a->setAnimationIgnoreErrror(AnimState(24, 2, 4, 1, false), 0);
    EXPECT_EQ(changes(10), (std::vector<int>{2, 3, 1, 2, 3}));

    // A first frame above the last plays backward: 6 to 3 means indices 5, 4, 3, 2, and then 5
    // again.
    a->setAnimationIgnoreErrror(AnimState(24, 6, 3, 2, false), 0);
    EXPECT_EQ(a->getFrameNow(), 5);
    EXPECT_EQ(changes(10), (std::vector<int>{4, 3, 2, 5, 4}));

    // A one-time animation stays on its last frame, 5, and keeps its picture after stopping, so an
    // item does not vanish when its animation ends.
    a->setAnimationIgnoreErrror(AnimState(24, 1, 6, 3, true), 0);
    EXPECT_EQ(changes(14), (std::vector<int>{1, 2, 3, 4, 5, 5, 5}));
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->getTextureRect(), engine::Rect(50, 0, 10, 12));

    a->setAnimationIgnoreErrror(AnimState(24, 4, 2, 4, true), 0);
    EXPECT_EQ(changes(8), (std::vector<int>{2, 1, 1, 1}));
    EXPECT_FALSE(a->isPlaying());
}

TEST_F(AnimTest, FrameChangeCadenceAtBothGameSpeeds) {
    struct Case {
        int fps;
        float dt;
        int every;
    };
    const float slow = GameManager::FPS;
    const float fast = LogicStep::kFast;
    // The last number is how many steps it takes to pass one frame length. At the fast step 24 and
    // 30 fps both need two, so they look equally quick.
    const Case cases[] = {{14, slow, 5}, {24, slow, 3}, {30, slow, 3},
                          {14, fast, 3}, {24, fast, 2}, {30, fast, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fps) + " fps, dt " + std::to_string(c.dt));
        AnimSprite* a = player();
        a->setAnimationIgnoreErrror(AnimState(c.fps, 1, 6, 1, false), 0);
        int previous = a->getFrameNow();
        for (int call = 1; call <= 4 * c.every; ++call) {
            a->update(c.dt);
            // Also demands that no change comes between the expected calls, over four changes in a
            // row, so a remainder adding up would be caught.
            EXPECT_EQ(a->getFrameNow() != previous, call % c.every == 0) << "call " << call;
            previous = a->getFrameNow();
        }
    }
}

TEST_F(AnimTest, ActiveListDeduplicatesAndDropsFinishedAnimationsOnTheNextUpdate) {
    AnimSprite* a = player();
    AnimSprite* b = player();
    a->setAnimationIgnoreErrror(AnimState(24, 1, 2, 1, true), 0);
    b->setAnimationIgnoreErrror(AnimState(24, 1, 6, 1, false), 0);
    manager->addAnimActive(a);
    manager->addAnimActive(b);
    manager->addAnimActive(a);
    // Adding a again moves it to the end instead of listing it twice, hence b before a.
    EXPECT_EQ(manager->getActiveAnims(), (std::list<engine::RefPtr<AnimSprite>>{b, a}));

    // a stops on its last frame during the 3rd update and leaves on the 4th.
    for (int i = 0; i < 3; ++i) {
        manager->update(GameManager::FPS);
    }
    EXPECT_EQ(manager->getActiveAnims().size(), 2u);
    // After three updates a shows its last frame, index 1, and that frame gets its own three
    // updates. After the sixth a has stopped but is still listed; the next update takes it out.
    for (int i = 0; i < 3; ++i) {
        manager->update(GameManager::FPS);
    }
    EXPECT_FALSE(a->isPlaying());
    EXPECT_EQ(a->getFrameNow(), 1);
    ASSERT_EQ(manager->getActiveAnims().size(), 2u);
    manager->update(GameManager::FPS);
    EXPECT_EQ(manager->getActiveAnims(), (std::list<engine::RefPtr<AnimSprite>>{b}));
    // Seven updates have passed with changes on the 3rd and 6th, so b is on frame 2, undisturbed
    // by a leaving the list.
    EXPECT_EQ(b->getFrameNow(), 2);

    manager->clearAnims();
    EXPECT_TRUE(manager->getActiveAnims().empty());
}

TEST_F(AnimTest, AnActiveAnimationSurvivesItsOwnerLeaving) {
    AnimSprite* a = player();
    a->retain();  // the item that holds it
    a->setAnimationIgnoreErrror(AnimState(24, 1, 6, 1, false), 0);
    manager->addAnimActive(a);
    // Draining drops the pool's hold on the clone, so from here the retain above and the active
    // list keep it alive. After the release below, the list is the last holder.
    engine::AutoreleasePool::getInstance().drain();
    a->release();  // the item leaves the map while its animation runs
    for (int i = 0; i < 10; ++i) {
        manager->update(GameManager::FPS);
    }
    ASSERT_EQ(manager->getActiveAnims().size(), 1u);
    // Ten updates give changes on the 3rd, 6th and 9th. The sprite is reached through the list,
    // since the test has given up its own reference.
    EXPECT_EQ(manager->getActiveAnims().front()->getFrameNow(), 3);
}
