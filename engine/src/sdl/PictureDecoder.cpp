#include "sdl/PictureDecoder.h"

#include "engine/FileUtils.h"

#include <SDL.h>

// PNG decoding by stb_image rather than SDL_image's libpng, which prints its complaints about a
// damaged file on standard error; stb only answers with a null picture.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_NO_FAILURE_STRINGS
#include <stb_image.h>

#include <climits>
#include <cstdint>
#include <cstring>

namespace engine::sdl {

namespace {

std::uint32_t bigEndian(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

}  // namespace

bool PictureDecoder::readSize(const unsigned char* bytes, std::size_t size, int& width, int& height) {
    // The signature, then the first chunk, which must be the 13-byte header: its first two fields
    // are the width and the height.
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    constexpr std::size_t kHeaderEnd = 24;
    if (bytes == nullptr || size < kHeaderEnd || std::memcmp(bytes, kSignature, sizeof kSignature) != 0 ||
        bigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return false;
    }
    const std::uint32_t w = bigEndian(bytes + 16);
    const std::uint32_t h = bigEndian(bytes + 20);
    if (w > INT_MAX || h > INT_MAX) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool PictureDecoder::hasEmptyImageData(const unsigned char* bytes, std::size_t size) {
    // Chunk by chunk after the signature: length, type, data, checksum.
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::uint32_t length = bigEndian(bytes + at);
        if (std::memcmp(bytes + at + 4, "IDAT", 4) == 0 && length == 0) {
            return true;
        }
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0 || length > size - at - 8) {
            return false;
        }
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

bool PictureDecoder::fits(const unsigned char* bytes, std::size_t size, int largestSide) {
    int w = 0;
    int h = 0;
    return readSize(bytes, size, w, h) && w > 0 && h > 0 && w <= largestSide && h <= largestSide;
}

unsigned char* PictureDecoder::decodeRgba(const unsigned char* bytes, std::size_t size, int largestSide,
                                          int& width, int& height) {
    // stb copies an image-data chunk into a buffer it makes for the first one with data: an empty
    // one before that is a copy out of a null buffer, which the language leaves undefined. No picture
    // of the game has one; such a file is refused as damaged.
    if (bytes == nullptr || size > static_cast<std::size_t>(INT_MAX) || !fits(bytes, size, largestSide) ||
        hasEmptyImageData(bytes, size)) {
        return nullptr;
    }
    int channels = 0;
    return stbi_load_from_memory(bytes, static_cast<int>(size), &width, &height, &channels, 4);
}

void PictureDecoder::release(unsigned char* pixels) {
    stbi_image_free(pixels);
}

SDL_Surface* PictureDecoder::decode(const std::string& path, int largestSide) {
    const auto bytes = FileUtils::getInstance().getFileData(path);
    if (!bytes) {
        return nullptr;
    }
    int w = 0;
    int h = 0;
    stbi_uc* pixels = decodeRgba(bytes->data(), bytes->size(), largestSide, w, h);
    if (pixels == nullptr) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (rgba != nullptr) {
        for (int y = 0; y < h; ++y) {
            SDL_memcpy(static_cast<Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
                       pixels + static_cast<std::ptrdiff_t>(y) * w * 4, static_cast<std::size_t>(w) * 4);
        }
    }
    stbi_image_free(pixels);
    return rgba;
}

}  // namespace engine::sdl
