#pragma once

#include "engine/Vec2.h"

#include <cstdint>

// A grid cell (column, row; row 0 at the bottom) or a fixed-point position or velocity in
// thousandths of a pixel.
class PointInt {
  public:
    PointInt() = default;
    PointInt(int px, int py) : x(px), y(py) {}

    bool operator==(PointInt other) const { return x == other.x && y == other.y; }
    PointInt& operator+=(PointInt other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    // The same numbers as an engine point; cells are not converted to pixels here.
    engine::Vec2 toPoint() const { return {static_cast<float>(x), static_cast<float>(y)}; }

    std::int32_t x = 0;
    std::int32_t y = 0;
};
