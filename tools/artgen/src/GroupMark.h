#pragma once

#include "Rgb.h"
#include "base/GroupMarks.h"

namespace artgen {

class Canvas;

// The mark of a gate or totem group: a colour and a shape, so that a gate and its buttons (or a
// totem and its buttons) pair up at a glance, also for players who cannot tell the colours apart.
// Which group shows which of the marks is GroupMarks' rule (the level converter keeps to it too).
class GroupMark {
  public:
    static constexpr int count = GroupMarks::count;

    static GroupMark ofGate(int group) { return GroupMark(GroupMarks::ofGate(group)); }
    static GroupMark ofTotem(int group) { return GroupMark(GroupMarks::ofTotem(group)); }

    // The mark itself, 1 to count: 1 red circle, 2 blue triangle, 3 green square, 4 purple diamond,
    // 5 orange star, 6 teal cross.
    int mark() const { return mark_; }
    const Rgb& colour() const;
    // The group's shape centred on (cx, cy), reaching r from the centre: white with the dark outline,
    // readable on the group's colour.
    void drawShape(Canvas& c, double cx, double cy, double r) const;
    // A coin of the group's colour carrying the shape, for pictures without a coloured face of their own.
    void drawBadge(Canvas& c, double cx, double cy, double r) const;

  private:
    explicit GroupMark(int mark);
    void addShapePath(Canvas& c, double cx, double cy, double r) const;

    int mark_;
};

}  // namespace artgen
