/*
 * Checks that drawing just what differs from the frame before leaves the same picture as drawing
 * the frame whole. The first tests work on draw lists alone: two lists are compared for the
 * regions that changed, and one list is planned into batches by texture. The later ones take the
 * shared GLView through beginFrame, a visit of the node tree, finishFrame and endFrame, and ask
 * what was drawn between the last two calls. They switch the view's redraw mode, so they save it
 * first and put it back at the end.
 */
#include "HeadlessEnvironment.h"
#include "engine/DrawList.h"
#include "engine/GLView.h"
#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <random>
#include <vector>

using namespace engine;

namespace {

// One quad over a box of target pixels.
void addBox(DrawList& list, std::uint64_t key, Rect box) {
    const float x0 = box.getMinX(), y0 = box.getMinY(), x1 = box.getMaxX(), y1 = box.getMaxY();
    const DrawList::Vertex v[4] = {{x0, y1, 255, 255, 255, 255, 0, 1},
                                   {x1, y1, 255, 255, 255, 255, 1, 1},
                                   {x1, y0, 255, 255, 255, 255, 1, 0},
                                   {x0, y0, 255, 255, 255, 255, 0, 0}};
    // Two triangles that share the diagonal from corner 0 to corner 2.
    const int quad[6] = {0, 1, 2, 0, 2, 3};
    list.add(nullptr, key, v, 4, quad, 6);
}

// The box must fit in a single region. One that is covered only by two regions together counts as
// not inside, which is stricter than the picture needs but simple to check.
bool inside(const Rect& inner, const std::vector<Rect>& regions) {
    for (const Rect& r : regions) {
        if (inner.getMinX() >= r.getMinX() && inner.getMaxX() <= r.getMaxX() &&
            inner.getMinY() >= r.getMinY() && inner.getMaxY() <= r.getMaxY()) {
            return true;
        }
    }
    return false;
}

}  // namespace

TEST(DrawList, ChangedRegionsHoldWhatMovedChangedOrSwappedAndNothingThatStoodStill) {
    // a spans 100 to 120 and b 110 to 130 on both axes, so they overlap from 110 to 120; still and
    // far touch neither.
    const Rect still(0, 0, 50, 50), a(100, 100, 20, 20), b(110, 110, 20, 20), far(300, 200, 10, 10);
    struct Case {
        const char* what;
        std::vector<std::pair<std::uint64_t, Rect>> before, after;
        std::vector<Rect> mustChange;
    };
    // Boxes have no texture here, so an item is told by its key, its box and its place in the
    // list. New pixels are played by a new key on the same box, 9 for 2. In the swap no box moves,
    // yet another picture now lies on top where a and b overlap, so a has to be redrawn.
    const Case cases[] = {
        {"nothing changes", {{1, still}, {2, a}}, {{1, still}, {2, a}}, {}},
        {"a picture moves", {{1, still}, {2, a}, {3, far}}, {{1, still}, {2, b}, {3, far}}, {a, b}},
        {"two overlapping pictures swap", {{1, still}, {2, a}, {3, b}}, {{1, still}, {3, b}, {2, a}}, {a}},
        {"a texture's pixels change", {{1, still}, {2, a}}, {{1, still}, {9, a}}, {a}},
        {"one appears, one goes", {{1, still}, {2, a}}, {{1, still}, {3, far}}, {a, far}},
    };
    for (const Case& c : cases) {
        DrawList before, after;
        for (const auto& [key, box] : c.before) {
            addBox(before, key, box);
        }
        for (const auto& [key, box] : c.after) {
            addBox(after, key, box);
        }
        const std::vector<Rect> regions = after.changedRegions(before, 8);
        EXPECT_EQ(after.sameAs(before), c.mustChange.empty()) << c.what;
        EXPECT_EQ(regions.empty(), c.mustChange.empty()) << c.what;
        for (const Rect& r : c.mustChange) {
            EXPECT_TRUE(inside(r, regions)) << c.what;
        }
        // Without this check, an answer that simply named the whole window would pass every case.
        for (const Rect& r : regions) {
            EXPECT_FALSE(DrawList::overlap(r, still)) << c.what << ": the still picture is not drawn again";
        }
    }
}

TEST(DrawList, PicturesOfOneTextureGoInOneCallUnlessAnotherLiesBetweenThem) {
    // Textures told apart by the pointer; nothing is drawn, so any distinct addresses do.
    int a = 0, b = 0;
    auto* ta = reinterpret_cast<Texture2D*>(&a);
    auto* tb = reinterpret_cast<Texture2D*>(&b);
    auto list = [&](bool overlapping) {
        DrawList l;
        for (int i = 0; i < 4; ++i) {
            // Each quad is 40 wide. Apart they start at 0, 100, 200 and 300; overlapping they
            // start at 0, 10, 20 and 30, so each one overlaps all the others and drawing 0 with 2
            // would put 2 beneath 1.
            const float x = overlapping ? static_cast<float>(i) * 10 : static_cast<float>(i) * 100;
            const DrawList::Vertex v[4] = {{x, 20, 255, 255, 255, 255, 0, 1},
                                           {x + 40, 20, 255, 255, 255, 255, 1, 1},
                                           {x + 40, 0, 255, 255, 255, 255, 1, 0},
                                           {x, 0, 255, 255, 255, 255, 0, 0}};
            const int quad[6] = {0, 1, 2, 0, 2, 3};
            l.add(i % 2 == 0 ? ta : tb, 1, v, 4, quad, 6);
        }
        return l;
    };
    std::vector<DrawList::Batch> batches;
    list(false).plan(0, 4, nullptr, batches);
    ASSERT_EQ(batches.size(), 2u) << "apart, A B A B is drawn as A A, B B";
    // A batch names its items by their place in the list: the even ones have texture A, the odd
    // ones B.
    EXPECT_EQ(batches[0].items, (std::vector<std::size_t>{0, 2}));
    EXPECT_EQ(batches[1].items, (std::vector<std::size_t>{1, 3}));
    // The vector still holds the two batches from before, so a count of 4 also shows that plan
    // starts it afresh.
    list(true).plan(0, 4, nullptr, batches);
    EXPECT_EQ(batches.size(), 4u) << "overlapping, the order is kept";
}

// A window that keeps its pixels between frames, drawn only where frames differ, shows after every
// frame exactly what a whole drawing of that frame shows.
TEST(FrameRedraw, DrawingOnlyTheChangedRegionsGivesTheWholePictureFrameAfterFrame) {
    GLView* view = GLView::getInstance();
    const Renderer::Redraw saved = view->getRedraw();
    view->setRedraw(Renderer::Redraw::ChangedRegions);
    auto* native = static_cast<SDL_Renderer*>(view->getNativeRenderer());
    const int w = static_cast<int>(view->getFrameSize().width);
    const int h = static_cast<int>(view->getFrameSize().height);

    // Solid squares of a few colours, some half transparent, on a scene that changes a little every
    // frame: pictures move, come and go, change places in the drawing order and fade.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 1, 32, SDL_PIXELFORMAT_RGBA32);
    // RGBA32 fixes the order of the bytes, so on a little-endian machine the top byte is alpha:
    // 0xff is solid, 0x80 half transparent.
    const Uint32 colours[4] = {0xff2040e0u, 0x8040e020u, 0xffe0e0e0u, 0x80c02060u};
    for (int i = 0; i < 4; ++i) {
        static_cast<Uint32*>(s->pixels)[i] = colours[i];
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(native, s);
    // The texture has its own copy of the pixels, so the surface can go.
    SDL_FreeSurface(s);
    // Blending shows up a region that was not cleared first: a half transparent square drawn over
    // its own old pixels comes out in another colour.
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    Texture2D* texture = Texture2D::createWithNativeHandle(tex, 4, 1, "");
    // Each square is one texel blown up; smoothing would bleed the neighbouring colours into it.
    texture->setFilter(Texture2D::Filter::Nearest);

    Node* root = Node::create();
    root->retain();
    // A fixed seed repeats the same run of changes, so a failing frame number can be met again.
    std::mt19937 random(5);
    // A number from 0 to n - 1; n must be at least 1.
    auto anyOf = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto addSquare = [&] {
        Sprite* sprite = Sprite::createWithTexture(texture, Rect(static_cast<float>(anyOf(4)), 0, 1, 1));
        // Squares are 10 to 69 units wide, and with just three z orders many share one, so the
        // order among equals counts too.
        sprite->setScale(static_cast<float>(10 + anyOf(60)));
        sprite->setPosition(static_cast<float>(anyOf(w)), static_cast<float>(anyOf(h)));
        root->addChild(sprite, anyOf(3));
    };
    for (int i = 0; i < 40; ++i) {
        addSquare();
    }

    std::vector<Uint32> shown(static_cast<std::size_t>(w * h)), whole(shown.size());
    int partialFrames = 0;
    for (int frame = 0; frame < 40; ++frame) {
        for (int change = 0; change < 3; ++change) {
            // Asked for again at each change, since the one before may have added or removed a
            // node.
            const auto& children = root->getChildren();
            Node* some = children[static_cast<std::size_t>(anyOf(static_cast<int>(children.size())))];
            switch (anyOf(5)) {
                case 0:
                    // Sideways by -10 to 10 and always 3 up, so the square moves even when the
                    // sideways step is 0.
                    some->setPosition(some->getPosition() + Vec2(static_cast<float>(anyOf(21) - 10), 3));
                    break;
                case 1:
                    root->reorderChild(some, anyOf(3));
                    break;
                case 2:
                    some->setOpacity(anyOf(256));
                    break;
                case 3:
                    root->removeChild(some, true);
                    break;
                default:
                    addSquare();
                    break;
            }
        }
        view->beginFrame();
        root->visit(view->getRenderer(), AffineTransform::identity(), 255);
        view->finishFrame();
        partialFrames += view->getRenderer().getRegionsDrawn() > 0 ? 1 : 0;
        SDL_RenderReadPixels(native, nullptr, SDL_PIXELFORMAT_RGB888, shown.data(), w * 4);
        view->endFrame();
        // The same frame drawn whole over it.
        view->getRenderer().redrawFrame();
        SDL_RenderReadPixels(native, nullptr, SDL_PIXELFORMAT_RGB888, whole.data(), w * 4);
        ASSERT_EQ(shown, whole) << "frame " << frame;
    }
    // If the view fell back to whole drawings, the comparison above would hold without testing
    // anything.
    EXPECT_GT(partialFrames, 20) << "most frames are drawn in regions";
    root->release();
    view->setRedraw(saved);
}

TEST(FrameRedraw, AFrameThatChangesNothingIsNotDrawnAndReadingItStillGivesItsPicture) {
    GLView* view = GLView::getInstance();
    const Renderer::Redraw saved = view->getRedraw();
    Node* root = Node::create();
    root->retain();
    struct Square : public Node {
        void draw(Renderer& r, const AffineTransform& t, int) override {
            const Vec2 corners[] = {{0, 0}, {40, 0}, {40, 40}, {0, 40}};
            r.drawSolidPolygon(corners, 4, t, Color4F{0, 1, 0, 1});
        }
    };
    // The autorelease gives up the reference from new, which leaves the square to its parent.
    auto* square = new Square();
    square->autorelease();
    square->setPosition(100, 100);
    root->addChild(square);
    auto frame = [&] {
        view->beginFrame();
        root->visit(view->getRenderer(), AffineTransform::identity(), 255);
        view->finishFrame();
        const bool drawn = view->frameWasDrawn();
        view->endFrame();
        return drawn;
    };
    for (Renderer::Redraw redraw : {Renderer::Redraw::Changed, Renderer::Redraw::ChangedRegions}) {
        view->setRedraw(redraw);
        square->setPosition(100, 100);
        // This frame only sets the picture to compare with. Its result is ignored, because on the
        // second pass the square has just come back from 101.
        frame();
        EXPECT_FALSE(frame()) << "the same frame again";
        // Something reads the window on a frame that was not drawn: the picture is there.
        view->beginFrame();
        // Written out rather than calling frame(), because the pixel has to be read before
        // endFrame.
        root->visit(view->getRenderer(), AffineTransform::identity(), 255);
        view->finishFrame();
        EXPECT_FALSE(view->frameWasDrawn());
        // Nodes count y from the bottom and readPixel from the top. The square covers 100 to 140
        // both ways, so 120 across and 120 up is its middle.
        const int top = static_cast<int>(view->getFrameSize().height) - 120;
        EXPECT_EQ(view->readPixel(120, top) >> 8, 0x00ff00u);
        view->endFrame();
        square->setPosition(101, 100);
        EXPECT_TRUE(frame()) << "a picture moved";
    }
    view->setRedraw(Renderer::Redraw::Always);
    EXPECT_TRUE(frame()) << "headless, every frame is drawn";
    root->release();
    view->setRedraw(saved);
}
