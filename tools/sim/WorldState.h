#pragma once

#include <cstddef>
#include <vector>

// The part of the world the rules read, written out as numbers: where every pirate is, where he is
// heading and what he carries, and the state of every item. Pictures and animations are left out, as
// the rules never look at them.
class WorldState {
  public:
    // The whole go-phase state. False (nothing written) while arrows fly: their fading is not captured.
    static bool capture(std::vector<int>& out);
    // The items alone, skipping those on cell (skipX, skipY).
    static void captureItems(std::vector<int>& out, int skipX, int skipY);

    struct Hash {
        std::size_t operator()(const std::vector<int>& v) const;
    };
};
