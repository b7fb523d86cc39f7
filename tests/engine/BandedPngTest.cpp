/*
 * Encodes seeded random pictures as banded PNGs and checks them at two levels. The first two tests
 * stay in memory: encode, parse the bytes into a layout, then decode band by band, on whole files
 * and on damaged copies. The fixture's tests write files to a scratch folder, load them through
 * the shared texture cache and compare what is drawn with the same picture saved as a plain PNG.
 * The cache outlives each test, so textures are dropped in teardown and a changed size limit has
 * to be put back.
 */
#include "engine/BandedPng.h"
#include "engine/GLView.h"
#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

using namespace engine;

namespace {

namespace fs = std::filesystem;

// Straight RGBA with every kind of alpha: none, full, and in between.
std::vector<std::uint8_t> somePixels(int w, int h, unsigned seed) {
    // A fixed seed gives the same picture on every run, so a failure can be repeated.
    std::mt19937 random(seed);
    std::vector<std::uint8_t> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (std::size_t i = 0; i < px.size(); i += 4) {
        const int kind = static_cast<int>(random() % 4);
        px[i] = static_cast<std::uint8_t>(random());
        // The value climbs by 30 per pixel and starts again after seven: pixel 6 gets 180, pixel 7
        // gets 0, pixel 8 gets 30.
        px[i + 1] = static_cast<std::uint8_t>(i / 4 % 7 * 30);  // some runs for the filters
        px[i + 2] = static_cast<std::uint8_t>(random());
        px[i + 3] = kind == 0 ? 0 : kind == 1 ? 255 : static_cast<std::uint8_t>(random());
    }
    return px;
}

std::uint8_t premultiplied(std::uint8_t c, std::uint8_t a) {
    // Adding 127 before the division rounds to the nearest value instead of down: c = 10 with a =
    // 20 gives 327 / 255 = 1, where plain 200 / 255 would give 0. The decoder has to round the
    // same way, since the bytes are compared exactly.
    return static_cast<std::uint8_t>((c * a + 127) / 255);
}

}  // namespace

TEST(BandedPng, EveryBandDecodesToThePremultipliedPixelsAndAnyReaderSeesAnOrdinaryPng) {
    struct Case {
        int w, h, rowsPerBand;
    };
    // The sizes cover the edges of the split: a single pixel, one row per band, a short last band
    // (130 rows by 64 leave 2), fewer rows than one band, and a height that fills one band
    // exactly.
    for (const Case c :
         {Case{1, 1, 64}, Case{5, 3, 1}, Case{37, 130, 64}, Case{300, 2, 64}, Case{16, 64, 64}}) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + ", " +
                     std::to_string(c.rowsPerBand));
        const std::vector<std::uint8_t> px = somePixels(c.w, c.h, static_cast<unsigned>(c.w * 31 + c.h));
        std::vector<std::uint8_t> png;
        ASSERT_TRUE(BandedPng::encode(px.data(), c.w, c.h, c.rowsPerBand, png));

        BandedPng::Layout layout;
        ASSERT_TRUE(BandedPng::parse(png.data(), png.size(), layout));
        EXPECT_EQ(layout.width, c.w);
        EXPECT_EQ(layout.height, c.h);
        // Rounded up, so leftover rows get a band of their own: 130 rows give (130 + 63) / 64 = 3,
        // while 64 rows give 127 / 64 = 1.
        EXPECT_EQ(layout.bands.size(), static_cast<std::size_t>((c.h + c.rowsPerBand - 1) / c.rowsPerBand));
        const std::size_t rowBytes = static_cast<std::size_t>(c.w) * 4;
        // Bands out of order, as threads finish them.
        for (std::size_t b = layout.bands.size(); b-- > 0;) {
            std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(layout.rowsOf(b)));
            ASSERT_TRUE(BandedPng::decodeBand(layout, b, rows.data()));
            const std::uint8_t* in =
                px.data() + rowBytes * static_cast<std::size_t>(layout.bands[b].firstRow);
            for (std::size_t i = 0; i < rows.size(); i += 4) {
                ASSERT_EQ(rows[i], premultiplied(in[i], in[i + 3])) << "byte " << i << " of band " << b;
                ASSERT_EQ(rows[i + 2], premultiplied(in[i + 2], in[i + 3]));
                ASSERT_EQ(rows[i + 3], in[i + 3]);
            }
        }
        int w = 0, h = 0, channels = 0;
        // The file holds straight alpha, so an ordinary reader must return the input unchanged;
        // the premultiplying belongs to decodeBand alone.
        stbi_uc* plain =
            stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &w, &h, &channels, 4);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(std::vector<std::uint8_t>(plain, plain + px.size()), px);
        stbi_image_free(plain);
    }
}

TEST(BandedPng, DamagedFilesAreRefusedOrFailWithoutReadingPastTheirBytes) {
    const std::vector<std::uint8_t> px = somePixels(40, 200, 3);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(BandedPng::encode(px.data(), 40, 200, 64, png));
    std::vector<std::uint8_t> rows(40 * 4 * 64);
    // True only if the bytes parse and each band decodes. The caller's row buffer is reused
    // between calls.
    auto tryAll = [&](const std::vector<std::uint8_t>& bytes) {
        BandedPng::Layout layout;
        if (!BandedPng::parse(bytes.data(), bytes.size(), layout)) {
            return false;
        }
        bool all = true;
        for (std::size_t b = 0; b < layout.bands.size(); ++b) {
            // Sized from the parsed layout and not from 40 x 200, because a damaged header may
            // claim other dimensions and decodeBand writes as many rows as the layout says.
            rows.resize(static_cast<std::size_t>(layout.width) * 4 *
                        static_cast<std::size_t>(layout.rowsOf(b)));
            // decodeBand stands first in the condition so that the bands after a failed one are
            // still decoded and tried.
            all = BandedPng::decodeBand(layout, b, rows.data()) && all;
        }
        return all;
    };
    ASSERT_TRUE(tryAll(png));
    // Cut anywhere: never a whole picture (the image data or its chunk is short).
    for (std::size_t cut = 0; cut + 12 < png.size(); cut += 7) {
        // The loop stops short of the last 12 bytes, the empty IEND chunk: a cut inside it would
        // leave the image data complete.
        EXPECT_FALSE(tryAll(std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(cut))))
            << "cut at " << cut;
    }
    // Single bytes changed anywhere: whatever comes out, nothing is read or written out of bounds.
    std::mt19937 random(11);
    for (int i = 0; i < 400; ++i) {
        std::vector<std::uint8_t> bad = png;
        // The mask runs from 1 to 255 and is never 0, so the chosen byte really changes.
        bad[random() % bad.size()] ^= static_cast<std::uint8_t>(1 + random() % 255);
        tryAll(bad);
    }
    // A list of bands that does not fit the picture.
    auto withList = [&](std::vector<std::uint32_t> entries) {
        // Overwrites the start of the band list in a copy of the good file and tells whether it
        // still parses. Entries go in pairs, a band's first row and then its data offset; those
        // not given keep their encoded values.
        std::vector<std::uint8_t> bad = png;
        const auto at =
            std::search(bad.begin(), bad.end(), std::begin("flSH"), std::end("flSH") - 1) - bad.begin();
        // The byte before the chunk's name is the low byte of its length, enough while the chunk
        // is under 256 bytes. Four bytes precede the list and each band takes eight: 200 rows by
        // 64 make 4 bands, so 36 gives (36 - 4) / 8 = 4.
        const std::size_t count = (static_cast<std::size_t>(bad[at - 1]) - 4) / 8;
        for (std::size_t k = 0; k < entries.size() && k < count * 2; ++k) {
            const std::uint32_t v = entries[k];
            // Skips the four-letter name and the four bytes before the list. Numbers are stored
            // high byte first, as elsewhere in PNG.
            const std::size_t p = static_cast<std::size_t>(at) + 8 + 4 * k;
            bad[p] = static_cast<std::uint8_t>(v >> 24);
            bad[p + 1] = static_cast<std::uint8_t>(v >> 16);
            bad[p + 2] = static_cast<std::uint8_t>(v >> 8);
            bad[p + 3] = static_cast<std::uint8_t>(v);
        }
        BandedPng::Layout layout;
        return BandedPng::parse(bad.data(), bad.size(), layout);
    };
    EXPECT_FALSE(withList({1, 2})) << "the first band starts at row 0";
    EXPECT_FALSE(withList({0, 2, 0, 90})) << "rows must rise";
    EXPECT_FALSE(withList({0, 2, 64, 1})) << "offsets must rise";
    EXPECT_FALSE(withList({0, 2, 64, 0x7fffffff})) << "an offset past the data";
    EXPECT_FALSE(withList({0, 2, 250, 90})) << "a row past the picture";
}

namespace {

class PictureFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test programs running at the same time out of each other's folder.
        dir = fs::temp_directory_path() / ("quelvaro_banded_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        fs::remove_all(dir);
    }
    std::string writeBanded(const std::string& name, const std::vector<std::uint8_t>& px, int w,
                            int h) const {
        std::vector<std::uint8_t> png;
        // Bands of 8 rows, so the 70-row picture is split into nine, the last with 6 rows. EXPECT
        // is used because ASSERT cannot return from a function that gives a value.
        EXPECT_TRUE(BandedPng::encode(px.data(), w, h, 8, png));
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
        return path;
    }
    std::string writePlain(const std::string& name, std::vector<std::uint8_t> px, int w, int h) const {
        const std::string path = (dir / name).string();
        // The surface borrows the pixels instead of copying them, so px must live until it is
        // freed; px is taken by value because SDL wants a pointer it may write through.
        SDL_Surface* s =
            SDL_CreateRGBSurfaceWithFormatFrom(px.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    // The texture drawn 1:1 on black at the window's top left, read back.
    static std::vector<Uint32> shown(Texture2D* texture) {
        GLView* view = GLView::getInstance();
        Sprite* sprite = Sprite::createWithTexture(texture);
        // Anchored by its top left corner and placed at the full frame height, since y grows
        // upward here while the rectangle read back counts from the top.
        sprite->setAnchorPoint(Vec2(0, 1));
        sprite->setPosition(0, view->getFrameSize().height);
        texture->setFilter(Texture2D::Filter::Nearest);
        view->beginFrame();
        sprite->visit(view->getRenderer(), AffineTransform::identity(), 255);
        // Queued drawing has to reach the renderer before the pixels are read, and the reading has
        // to come before endFrame.
        view->getRenderer().flush();
        const int w = texture->getPixelsWide(), h = texture->getPixelsHigh();
        std::vector<Uint32> px(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        const SDL_Rect rect{0, 0, w, h};
        SDL_RenderReadPixels(static_cast<SDL_Renderer*>(view->getNativeRenderer()), &rect,
                             SDL_PIXELFORMAT_RGBA32, px.data(), w * 4);
        view->endFrame();
        return px;
    }
    fs::path dir;
};

}  // namespace

TEST_F(PictureFiles, ABandedFileLoadsToTheSameTextureAsAPlainOneEveryWayItCanBeLoaded) {
    const int w = 50, h = 70;
    const std::vector<std::uint8_t> px = somePixels(w, h, 9);
    auto& cache = TextureCache::getInstance();
    Texture2D* plain = cache.addImage(writePlain("plain.png", px, w, h));
    ASSERT_NE(plain, nullptr);
    // The reference is the drawn result and not px, because drawing blends the alpha onto black.
    const std::vector<Uint32> expected = shown(plain);

    Texture2D* banded = cache.addImage(writeBanded("banded.png", px, w, h));
    ASSERT_NE(banded, nullptr);
    EXPECT_EQ(shown(banded), expected) << "decoded at once";

    // Each way of loading gets a file name of its own; a path already in the cache would just
    // return the earlier texture.
    const std::string early = writeBanded("early.png", px, w, h);
    cache.preload(early);
    cache.preload(early);  // once is enough
    Texture2D* preloaded = cache.addImage(early);
    ASSERT_NE(preloaded, nullptr);
    EXPECT_EQ(cache.addImage(early), preloaded);
    EXPECT_EQ(shown(preloaded), expected) << "preloaded, then asked for";

    const std::string polled = writeBanded("polled.png", px, w, h);
    cache.preload(polled);
    // uploadPreloaded is called until it reports that nothing is waiting; the delay leaves the
    // decoding time to run.
    while (!cache.uploadPreloaded()) {
        SDL_Delay(1);
    }
    ASSERT_NE(cache.textureForKey(polled), nullptr);
    EXPECT_EQ(shown(cache.textureForKey(polled)), expected) << "uploaded as soon as it was decoded";

    Texture2D* later = cache.addImageLater(writeBanded("later.png", px, w, h));
    ASSERT_NE(later, nullptr);
    // The size is checked before shown, whose drawing is what brings the pixels in.
    EXPECT_EQ(later->getPixelsWide(), w) << "its size is known before its pixels";
    EXPECT_EQ(later->getPixelsHigh(), h);
    EXPECT_EQ(shown(later), expected) << "read when first drawn";
}

TEST_F(PictureFiles, MissingOrRefusedPicturesGiveNoTextureWhenAskedForEarlyOrLate) {
    auto& cache = TextureCache::getInstance();
    const std::string missing = (dir / "missing.png").string();
    cache.preload(missing);
    EXPECT_EQ(cache.addImage(missing), nullptr);
    EXPECT_EQ(cache.addImageLater(missing), nullptr);

    const std::vector<std::uint8_t> px = somePixels(64, 8, 2);
    const std::string wide = writeBanded("wide.png", px, 64, 8);
    // Only the width of 64 is over this limit, the height of 8 is not: one side too long is enough
    // to be refused. It is set before the preload so that the early path meets it too.
    cache.setLargestPicture(32);
    cache.preload(wide);
    // A refused picture must also count as finished, or this loop would never end.
    while (!cache.uploadPreloaded()) {
        SDL_Delay(1);
    }
    EXPECT_EQ(cache.textureForKey(wide), nullptr);
    EXPECT_EQ(cache.addImage(wide), nullptr);
    EXPECT_EQ(cache.addImageLater(wide), nullptr);
    // The cache is shared by the whole program, so the limit is restored for later tests. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    cache.setLargestPicture(TextureCache::kDefaultLargestPicture);

    // A preload nobody takes goes without a trace.
    cache.preload(writeBanded("unused.png", px, 64, 8));
    cache.forgetPreloads();
    // True straight away, without polling: a forgotten preload no longer counts as waiting.
    EXPECT_TRUE(cache.uploadPreloaded());
}
