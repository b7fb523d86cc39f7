#pragma once

#include <vector>

namespace audiogen {

// A small room: parallel damped combs into series all-passes, one set a channel with slightly
// different lengths for width.
class Reverb {
  public:
    // Adds the room to a loop in place. The room runs once over the loop to fill up before it is
    // heard, so the echoes of the loop's end ring on at its start, as they do when it repeats.
    static void applyLooped(std::vector<float>& left, std::vector<float>& right, float wet);
};

}  // namespace audiogen
