#pragma once

#include "Rgb.h"

namespace artgen {

class Canvas;

// The mark of a gate or totem group: a colour and a shape, so that a gate and its buttons (or a
// totem and its buttons) pair up at a glance, also for players who cannot tell the colours apart.
class GroupMark {
  public:
    // Groups 1 to count have pictures of their own.
    static constexpr int count = 6;

    explicit GroupMark(int group);

    int group() const { return group_; }
    const Rgb& colour() const;
    // The group's shape centred on (cx, cy), reaching r from the centre: white with the dark outline,
    // readable on the group's colour.
    void drawShape(Canvas& c, double cx, double cy, double r) const;
    // A coin of the group's colour carrying the shape, for pictures without a coloured face of their own.
    void drawBadge(Canvas& c, double cx, double cy, double r) const;

  private:
    void addShapePath(Canvas& c, double cx, double cy, double r) const;

    int group_;
};

}  // namespace artgen
