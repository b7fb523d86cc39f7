/*
 * Draws small scenes into the test window and reads pixels back to check sprites, render textures,
 * labels and solid triangles. The sprites take their pictures from one generated atlas, written to
 * the temporary directory on first use and loaded through the texture cache. A test builds a node
 * tree, hands its root to drawNow() and only then reads pixels with pixelAt(), in drawing
 * coordinates with y upwards. One scene is also compared row by row with a stored golden image.
 */
#include "HeadlessEnvironment.h"
#include "engine/GLView.h"
#include "engine/Label.h"
#include "engine/Node.h"
#include "engine/RenderTexture.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

using namespace engine;

namespace {

// Size of the picture when upright; its turned copy fills a region 8 wide and 16 high.
constexpr int kPicW = 16, kPicH = 8;

// Gives every pixel of the picture its own colour, so a shift, a mirroring or a wrong turn shows
// up. The largest values, 15 * 16 = 240 and 7 * 32 = 224, still fit a byte.
SDL_Color pictureColor(int x, int y) {
    return SDL_Color{static_cast<Uint8>(x * 16), static_cast<Uint8>(y * 32), static_cast<Uint8>(255 - x * 8),
                     255};
}

void put(SDL_Surface* s, int x, int y, SDL_Color c) {
    // Rows are stepped by pitch, which may exceed the width times 4. The surface must have four
    // bytes a pixel in the order r, g, b, a, and the point must lie inside it.
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    p[0] = c.r;
    p[1] = c.g;
    p[2] = c.b;
    p[3] = c.a;
}

// A 64 x 64 atlas: the picture upright at (0, 0), the same picture turned a quarter turn clockwise at
// (20, 0), a flat half-transparent white block at (40, 0) and an opaque red block at (40, 20).
std::string writeAtlas() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    for (int y = 0; y < kPicH; ++y) {
        for (int x = 0; x < kPicW; ++x) {
            // For the turned copy below, (0, 0) goes to (27, 0), (15, 0) to (27, 15) and (0, 7) to
            // (20, 0).
            put(s, x, y, pictureColor(x, y));
            // Clockwise: the old top-left corner ends at the top-right of the stored region.
            put(s, 20 + (kPicH - 1 - y), x, pictureColor(x, y));
        }
    }
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            put(s, 40 + x, y, SDL_Color{255, 255, 255, 128});
            put(s, 40 + x, 20 + y, SDL_Color{220, 30, 30, 255});
        }
    }
    const std::string path = (std::filesystem::temp_directory_path() / "quelvaro_engine_atlas.png").string();
    IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

Texture2D* atlas() {
    // A static, so the file is written once per run, by whichever test asks first.
    static std::string path = writeAtlas();
    Texture2D* t = TextureCache::getInstance().addImage(path);
    if (t) {
        // Nearest sampling keeps texels unblended, which the exact colour comparisons at scale 1
        // depend on.
        t->setFilter(Texture2D::Filter::Nearest);
    }
    return t;
}

// Draws the tree as a whole frame at full opacity. The flush comes last so that everything visited
// has been drawn before a test reads pixels.
void drawNow(Node* root) {
    GLView* view = GLView::getInstance();
    view->beginFrame();
    root->visit(view->getRenderer(), AffineTransform::identity(), 255);
    view->getRenderer().flush();
}

// Drops the alpha in the lowest byte: 0xffff00ff becomes 0xffff00.
unsigned rgb(unsigned pixel) {
    return pixel >> 8;
}

// Window pixel of drawing point (x, y): the test window is 480 x 320 at scale 1.
unsigned pixelAt(int x, int y) {
    // readPixel() counts rows from the top, so drawing row 0 is window row 319.
    return GLView::getInstance()->readPixel(x, 319 - y);
}

}  // namespace

TEST(Render, OpenGLRendererIsInUse) {
    EXPECT_EQ(GLView::getInstance()->getRendererName(), "opengl");
}

TEST(Render, RotatedAtlasEntryShowsExactlyLikeTheUprightPicture) {
    Texture2D* tex = atlas();
    ASSERT_NE(tex, nullptr);
    Node* root = Node::create();
    Sprite* upright = Sprite::createWithTexture(tex, Rect(0, 0, kPicW, kPicH), false);
    // The rectangle gives the corner of the stored region but the upright size, 16 x 8; the flag
    // says that the stored pixels are turned.
    Sprite* rotated = Sprite::createWithTexture(tex, Rect(20, 0, kPicW, kPicH), true);
    for (Sprite* s : {upright, rotated}) {
        s->setAnchorPoint(Vec2(0, 0));
        root->addChild(s);
    }
    upright->setPosition(40, 40);
    rotated->setPosition(100, 40);
    drawNow(root);
    for (int y = 0; y < kPicH; ++y) {
        for (int x = 0; x < kPicW; ++x) {
            // The expected colour comes from the upright sprite on screen, so this loop only
            // proves that the two agree; the corner check after it ties them to the source
            // picture.
            const unsigned expected = rgb(pixelAt(40 + x, 40 + y));
            ASSERT_EQ(rgb(pixelAt(100 + x, 40 + y)), expected) << "at " << x << "," << y;
        }
    }
    // And the picture's top-left corner is where the image's top-left is.
    const SDL_Color c = pictureColor(0, 0);
    // With y upwards the image's top row is drawn at 40 + 8 - 1 = 47.
    EXPECT_EQ(rgb(pixelAt(40, 40 + kPicH - 1)), (unsigned(c.r) << 16) | (unsigned(c.g) << 8) | c.b);
}

TEST(Render, FlipMirrorsAndEmptyRectangleShowsNothing) {
    Texture2D* tex = atlas();
    Node* root = Node::create();
    Sprite* plain = Sprite::createWithTexture(tex, Rect(0, 0, kPicW, kPicH), false);
    // Flips the turned entry rather than the upright one, so that mirroring is tested together
    // with the rotation: column 60 must match column 25 of the plain sprite.
    Sprite* flipped = Sprite::createWithTexture(tex, Rect(20, 0, kPicW, kPicH), true);
    Sprite* empty = Sprite::createWithTexture(tex, Rect(0, 0, 0, 0), false);
    flipped->setFlipX(true);
    for (Sprite* s : {plain, flipped, empty}) {
        s->setAnchorPoint(Vec2(0, 0));
        root->addChild(s);
    }
    plain->setPosition(10, 10);
    flipped->setPosition(60, 10);
    empty->setPosition(200, 200);
    drawNow(root);
    for (int x = 0; x < kPicW; ++x) {
        EXPECT_EQ(rgb(pixelAt(60 + x, 12)), rgb(pixelAt(10 + kPicW - 1 - x, 12)));
    }
    // Nothing else covers this point, so it must still show the black of the cleared frame.
    EXPECT_EQ(rgb(pixelAt(200, 200)), 0u);
}

// Guards against alpha being applied twice on the way through the texture. White at 128 is stored
// as about 128; multiplied by its alpha again over grey 100 it would come out near 114 instead of
// 178.
TEST(Render, HalfTransparentContentCompositesTheSameThroughARenderTexture) {
    Texture2D* tex = atlas();
    Node* root = Node::create();
    const Vec2 grey[4] = {{0, 0}, {480, 0}, {480, 320}, {0, 320}};
    struct Background : public Node {
        Vec2 pts[4];
        void draw(Renderer& r, const AffineTransform& t, int) override {
            r.drawSolidPolygon(pts, 4, t, Color4F{100 / 255.0f, 100 / 255.0f, 100 / 255.0f, 1});
        }
    };
    auto* bg = new Background();
    // A local class cannot use the function's automatic variables, so the points are copied into
    // the node.
    std::copy(grey, grey + 4, bg->pts);
    bg->autorelease();
    root->addChild(bg);

    Sprite* direct = Sprite::createWithTexture(tex, Rect(40, 0, 16, 16), false);
    direct->setPosition(20, 20);
    root->addChild(direct);

    RenderTexture* rt = RenderTexture::create(16, 16);
    ASSERT_NE(rt, nullptr);
    Sprite* inner = Sprite::createWithTexture(tex, Rect(40, 0, 16, 16), false);
    // This sprite never joins the tree, so the test holds its own reference while it is drawn into
    // the texture.
    inner->retain();
    inner->setPosition(8, 8);
    // Cleared to full transparency, so the texture holds the block's own alpha and no backdrop.
    // What is visited before end() lands in the texture, not in the window.
    rt->beginWithClear(Color4F{0, 0, 0, 0});
    rt->visitNode(inner);
    rt->end();
    inner->release();
    rt->setPosition(60, 20);
    root->addChild(rt);

    drawNow(root);
    // The top byte is red; one channel is enough because white over grey keeps all three equal.
    const unsigned d = pixelAt(20, 20), r = pixelAt(60, 20);
    // White at alpha 128/255 over grey 100: 100 + (255 - 100) * 128 / 255 = 177.8.
    EXPECT_NEAR(static_cast<int>(d >> 24), 178, 2);
    EXPECT_NEAR(static_cast<int>(r >> 24), static_cast<int>(d >> 24), 1);
}

TEST(Render, SmallSceneMatchesItsGoldenImage) {
    Texture2D* tex = atlas();
    Node* root = Node::create();
    struct Backdrop : public Node {
        void draw(Renderer& r, const AffineTransform& t, int) override {
            const Vec2 pts[4] = {{0, 0}, {480, 0}, {480, 320}, {0, 320}};
            r.drawSolidPolygon(pts, 4, t, Color4F{0.15f, 0.35f, 0.55f, 1});
            const Vec2 tri[3] = {{300, 40}, {460, 60}, {380, 200}};
            r.drawSolidPolygon(tri, 3, t, Color4F{1, 0.8f, 0.2f, 0.6f});
        }
    };
    auto* backdrop = new Backdrop();
    backdrop->autorelease();
    root->addChild(backdrop);

    Sprite* turned = Sprite::createWithTexture(tex, Rect(20, 0, kPicW, kPicH), true);
    turned->setPosition(120, 200);
    // Unequal scales together with a rotation make the result depend on the order in which the two
    // are applied.
    turned->setScale(4, 3);
    turned->setRotation(30);
    root->addChild(turned);

    Sprite* faded = Sprite::createWithTexture(tex, Rect(40, 20, 16, 16), false);
    faded->setPosition(60, 80);
    faded->setScale(3);
    faded->setOpacity(128);
    root->addChild(faded);

    Sprite* mirrored = Sprite::createWithTexture(tex, Rect(0, 0, kPicW, kPicH), false);
    mirrored->setPosition(240, 250);
    mirrored->setScale(5);
    mirrored->setFlipX(true);
    root->addChild(mirrored);

    RenderTexture* rt = RenderTexture::create(64, 48);
    Node* group = Node::create();
    group->retain();
    for (int i = 0; i < 3; ++i) {
        Sprite* piece = Sprite::createWithTexture(tex, Rect(40, 0, 16, 16), false);
        // Each piece is 24 wide but only 14 from the next, so neighbours overlap by 10 and
        // half-transparent layers build up inside the texture.
        piece->setPosition(16.0f + 14 * i, 24);
        piece->setScale(1.5f);
        group->addChild(piece);
    }
    rt->beginWithClear(Color4F{0, 0, 0, 0});
    rt->visitNode(group);
    rt->end();
    group->release();
    rt->setPosition(380, 260);
    rt->setRotation(-15);
    root->addChild(rt);

    drawNow(root);
    const std::string shot = (std::filesystem::temp_directory_path() / "quelvaro_engine_scene.png").string();
    ASSERT_TRUE(GLView::getInstance()->saveScreenshot(shot));
    const std::string golden = std::string(QUELVARO_FIXTURES) + "/golden/engine_scene.png";
    // When the variable is set, the new picture replaces the golden one before the comparison,
    // which then compares the picture with itself.
    if (std::getenv("QUELVARO_UPDATE_GOLDEN") != nullptr) {
        std::filesystem::copy_file(shot, golden, std::filesystem::copy_options::overwrite_existing);
    }
    SDL_Surface* a = IMG_Load(shot.c_str());
    SDL_Surface* b = IMG_Load(golden.c_str());
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << "missing golden image " << golden << " (run with QUELVARO_UPDATE_GOLDEN=1)";
    // Both are brought to one byte order, so the loop can compare channel by channel whatever
    // format the files were loaded in.
    SDL_Surface* ca = SDL_ConvertSurfaceFormat(a, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_Surface* cb = SDL_ConvertSurfaceFormat(b, SDL_PIXELFORMAT_RGBA32, 0);
    ASSERT_EQ(ca->w, cb->w);
    ASSERT_EQ(ca->h, cb->h);
    // Counts rows, not pixels: the first channel off by more than 3 ends its row. The limit below
    // is an integer division, so a picture 320 rows high allows 320 / 500 = 0 such rows.
    long differing = 0;
    for (int y = 0; y < ca->h; ++y) {
        const auto* pa = static_cast<const Uint8*>(ca->pixels) + y * ca->pitch;
        const auto* pb = static_cast<const Uint8*>(cb->pixels) + y * cb->pitch;
        for (int x = 0; x < ca->w * 4; ++x) {
            if (std::abs(pa[x] - pb[x]) > 3) {
                ++differing;
                break;
            }
        }
    }
    // Tolerance for driver rounding: at most 0.2 % of the rows may hold a pixel off by more than 3.
    EXPECT_LE(differing, ca->h / 500);
    for (SDL_Surface* s : {a, b, ca, cb}) {
        SDL_FreeSurface(s);
    }
}

// An outlined label is the plain text on a rim of the outline colour, larger by the rim on every
// side, with its glyphs where the plain label has them.
TEST(Render, AnOutlinedLabelGrowsByItsRimAndKeepsItsGlyphs) {
    const std::string font = QUELVARO_FONT_FILE;
    Label* plain = Label::create("Ho", font, 40, Color3B{255, 255, 0});
    Label* rimmed = Label::create("Ho", font, 40, Color3B{255, 255, 0});
    rimmed->setOutline(3, Color3B{0, 0, 255});
    ASSERT_GT(plain->getContentSize().width, 0);
    // A rim of 3 on both sides adds 6 to each dimension.
    EXPECT_FLOAT_EQ(rimmed->getContentSize().width, plain->getContentSize().width + 6);
    EXPECT_FLOAT_EQ(rimmed->getContentSize().height, plain->getContentSize().height + 6);

    Node* root = Node::create();
    plain->setAnchorPoint(Vec2(0, 0));
    plain->setPosition(20, 100);
    rimmed->setAnchorPoint(Vec2(0, 0));
    // Shifted by 200 to the right, then by the rim of 3 left and down: 20 + 200 - 3 = 217 and 100
    // - 3 = 97. Each glyph pixel therefore lies exactly 200 columns from its plain twin.
    rimmed->setPosition(217, 97);
    root->addChild(plain);
    root->addChild(rimmed);
    drawNow(root);
    int yellowBoth = 0, yellowPlainOnly = 0, blueRim = 0;
    for (int y = 100; y < 100 + static_cast<int>(plain->getContentSize().height); ++y) {
        for (int x = 20; x < 20 + static_cast<int>(plain->getContentSize().width); ++x) {
            // Only pure yellow counts, which leaves out the blended pixels at the glyph edges.
            const bool plainYellow = rgb(pixelAt(x, y)) == 0xffff00;
            const unsigned other = rgb(pixelAt(x + 200, y));
            yellowBoth += plainYellow && other == 0xffff00 ? 1 : 0;
            yellowPlainOnly += plainYellow && other != 0xffff00 ? 1 : 0;
            blueRim += other == 0x0000ff ? 1 : 0;
        }
    }
    // Without a minimum here, the zero checked next would also hold if neither label had drawn
    // anything.
    EXPECT_GT(yellowBoth, 100);
    EXPECT_EQ(yellowPlainOnly, 0);
    EXPECT_GT(blueRim, 100);
}

TEST(Render, ManyTrianglesOfOneColourGoInOneDrawCall) {
    // Two squares apart (two triangles each) and a stray point that makes no triangle; moved by the
    // node's transform.
    struct Shapes : public Node {
        void draw(Renderer& r, const AffineTransform& t, int) override {
            // Thirteen points: twelve make four triangles, and the last is left over.
            const Vec2 pts[] = {{0, 0},  {20, 0},  {20, 20}, {0, 0},   {20, 20}, {0, 20},   {60, 0},
                                {80, 0}, {80, 20}, {60, 0},  {80, 20}, {60, 20}, {200, 200}};
            r.drawSolidTriangles(pts, static_cast<int>(std::size(pts)), t, Color4F{1, 0, 0, 1});
        }
    };
    Node* root = Node::create();
    auto* shapes = new Shapes();
    shapes->autorelease();
    shapes->setPosition(100, 50);
    root->addChild(shapes);
    Renderer& renderer = GLView::getInstance()->getRenderer();
    // Clears the count left by earlier drawing, so that only this frame is measured.
    renderer.resetStats();
    drawNow(root);
    EXPECT_EQ(renderer.getDrawCalls(), 1u);
    // Less the node's offset of (100, 50) this is (10, 10), on the diagonal shared by the first
    // square's triangles. The next two points are (70, 10), in the second square, and (40, 10), in
    // the gap between them.
    EXPECT_EQ(rgb(pixelAt(110, 60)), 0xff0000u);
    EXPECT_EQ(rgb(pixelAt(170, 60)), 0xff0000u);
    EXPECT_NE(rgb(pixelAt(140, 60)), 0xff0000u);
}
