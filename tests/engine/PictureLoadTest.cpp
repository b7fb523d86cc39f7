#include "engine/GLView.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>

using namespace engine;

namespace {

namespace fs = std::filesystem;

void bigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((v >> shift) & 0xff));
    }
}

// A PNG of a few dozen bytes whose header claims `width` x `height`: what it claims is all a careless
// decoder needs to allocate gigabytes (the checksums are left at zero; nothing may read that far).
std::string claimedPng(std::uint32_t width, std::uint32_t height) {
    std::string png("\x89PNG\r\n\x1a\n", 8);
    bigEndian(png, 13);
    png += "IHDR";
    bigEndian(png, width);
    bigEndian(png, height);
    png += std::string("\x08\x06\x00\x00\x00", 5);
    bigEndian(png, 0);
    bigEndian(png, 8);
    png += "IDAT";
    png += std::string("\x78\x9c\x63\x00\x00\x00\x01\x00", 8);
    bigEndian(png, 0);
    bigEndian(png, 0);
    png += "IEND";
    bigEndian(png, 0);
    return png;
}

class PictureLoad : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("quelvaro_pictures_" + std::to_string(::getpid()));
        fs::create_directories(dir);
    }
    void TearDown() override {
        TextureCache::getInstance().setLargestPicture(TextureCache::kDefaultLargestPicture);
        TextureCache::getInstance().removeAllTextures();
        fs::remove_all(dir);
    }
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir / name).string();
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    // A real picture of that size.
    std::string picture(const std::string& name, int width, int height) const {
        const std::string path = (dir / name).string();
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 120, 40, 255));
        IMG_SavePNG(s, path.c_str());
        SDL_FreeSurface(s);
        return path;
    }
    fs::path dir;
};

}  // namespace

TEST_F(PictureLoad, AHeaderClaimingMoreThanTheLargestPictureIsRefusedForTexturesAndTheIcon) {
    TextureCache& cache = TextureCache::getInstance();
    GLView* view = GLView::getInstance();
    for (const auto& [w, h] : {std::pair<std::uint32_t, std::uint32_t>{24000, 24000},
                               {60000, 60000},
                               {4097, 16},
                               {16, 0x7fffffff},
                               {0xffffffff, 0xffffffff},
                               {0, 0}}) {
        SCOPED_TRACE(std::to_string(w) + " x " + std::to_string(h));
        const std::string path = write("claims.png", claimedPng(w, h));
        EXPECT_EQ(cache.addImage(path), nullptr);
        EXPECT_FALSE(view->setIcon(path));
    }
    for (const char* notAPicture : {"", "\x89PNG", "GIF89a and then some bytes past the header"}) {
        const std::string path = write("not.png", notAPicture);
        EXPECT_EQ(cache.addImage(path), nullptr) << notAPicture;
        EXPECT_FALSE(view->setIcon(path)) << notAPicture;
    }
}

TEST_F(PictureLoad, TheLargestPictureIsWhatTheGameSaysAndTheIconIsBoundOnItsOwn) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string wide = picture("wide.png", 64, 32);
    cache.setLargestPicture(63);
    EXPECT_EQ(cache.addImage(wide), nullptr) << "64 pixels wide, one more than allowed";
    cache.setLargestPicture(64);
    Texture2D* texture = cache.addImage(wide);
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getPixelsWide(), 64);
    EXPECT_EQ(texture->getPixelsHigh(), 32);

    // The icon does not depend on the screen: a real icon size is taken, a picture of an atlas's
    // size is no icon.
    GLView* view = GLView::getInstance();
    EXPECT_TRUE(view->setIcon(picture("icon.png", 128, 128)));
    EXPECT_FALSE(view->setIcon(picture("huge-icon.png", 1024, 16)));
}

// The decoder would copy an empty image-data chunk out of a buffer it has not made yet (a fuzzed
// atlas found it): such a file is refused as damaged, and the same picture without it loads.
TEST_F(PictureLoad, AnEmptyImageDataChunkIsRefusedAsDamaged) {
    TextureCache& cache = TextureCache::getInstance();
    const std::string whole = picture("whole.png", 8, 8);
    std::ifstream in(whole, std::ios::binary);
    std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 33u);
    // After the signature and the 25-byte header chunk: a chunk of length 0, its checksum left at 0.
    std::string empty;
    bigEndian(empty, 0);
    empty += "IDAT";
    bigEndian(empty, 0);
    const std::string path = write("empty-data.png", png.substr(0, 33) + empty + png.substr(33));
    EXPECT_EQ(cache.addImage(path), nullptr);
    EXPECT_FALSE(GLView::getInstance()->setIcon(path));
    EXPECT_NE(cache.addImage(whole), nullptr);
}
