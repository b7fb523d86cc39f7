/*
 * Plain colour values in bytes or floats, white by default and opaque where they carry alpha.
 */
#pragma once

#include <cstdint>

namespace engine {

struct Color3B {
    // Channels left out of a braced list keep 255, so Color3B{10} is 10, 255, 255.
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    constexpr bool operator==(const Color3B&) const = default;
};

struct Color4B {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

// Straight (not premultiplied) RGBA in 0..1; the renderer premultiplies.
struct Color4F {
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;
};

}  // namespace engine
