#pragma once

#include <cstddef>
#include <string>

struct SDL_Surface;

namespace engine::sdl {

// The one reader of picture files (PNG) in the engine: the atlases, the loading pictures and the
// window icon (banded PNGs go through BandedPng, after the same header check; see PictureLoad). The size a
// file's header claims is checked before anything is decoded, so a file of a few bytes that claims a huge
// picture is refused without allocating for it.
class PictureDecoder {
  public:
    // The width and height of a PNG header; false when the bytes do not start like a PNG.
    static bool readSize(const unsigned char* bytes, std::size_t size, int& width, int& height);
    // True when the bytes are a PNG header claiming a picture no wider and no higher than
    // `largestSide` pixels.
    static bool fits(const unsigned char* bytes, std::size_t size, int largestSide);
    // True when the PNG has an image-data chunk without data.
    static bool hasEmptyImageData(const unsigned char* bytes, std::size_t size);
    // The picture as RGBA32 with straight alpha (the caller owns it), or nullptr for a missing or
    // damaged file, or one that does not fit.
    static SDL_Surface* decode(const std::string& path, int largestSide);
    // The same from the file's bytes: width × height rows of straight RGBA, given back with release().
    static unsigned char* decodeRgba(const unsigned char* bytes, std::size_t size, int largestSide,
                                     int& width, int& height);
    static void release(unsigned char* pixels);
};

}  // namespace engine::sdl
