#pragma once

namespace artgen {

// A straight-alpha colour with components from 0 to 1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;

    constexpr Rgb() = default;
    constexpr Rgb(double red, double green, double blue, double alpha = 1)
        : r(red), g(green), b(blue), a(alpha) {}
    static constexpr Rgb hex(unsigned v, double alpha = 1) {
        return Rgb(((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0, alpha);
    }
    constexpr Rgb withAlpha(double alpha) const { return Rgb(r, g, b, alpha); }
    // Linear mix towards other: t = 0 gives this colour, 1 gives other.
    constexpr Rgb mix(const Rgb& o, double t) const {
        return Rgb(r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t);
    }
    constexpr Rgb lighter(double t) const { return mix(Rgb(1, 1, 1, a), t); }
    constexpr Rgb darker(double t) const { return mix(Rgb(0, 0, 0, a), t); }
};

}  // namespace artgen
