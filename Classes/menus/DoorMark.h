#pragma once

#include "base/tagEntityGoType.h"
#include "engine/Node.h"

#include <string>

namespace engine {
class Sprite;
}

// The way on, on the level map: a door of an open level that the pirate has not walked through yet,
// shown as a gold arrow on that edge of the level's picture, pointing off it. It keeps a size that
// reads at any zoom, and pulses while the map points the player at it.
class DoorMark : public engine::Node {
  public:
    static DoorMark* create(int level, tagEntityGoType side) {
        return engine::autoreleased(new DoorMark(level, side));
    }

    void setPulsing(bool on);
    bool isPulsing() const { return pulsing; }
    // At least `minimum` game-area units across on screen when the map is drawn at `mapScale`.
    void fitScale(float mapScale, float minimum);
    std::string getDescription() const override { return "DoorMark"; }

    int level;
    tagEntityGoType side;

  private:
    DoorMark(int level, tagEntityGoType side);

    // A child of the mark; the pulse scales it, the mark's own scale keeps it readable.
    engine::Sprite* picture = nullptr;
    bool pulsing = false;
};
