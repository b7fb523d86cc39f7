#pragma once

#include "WorldFixture.h"

#include <string>

namespace gametest {

// A world test whose levels come from a fixture folder, with the shipped progress and treasure files
// installed in the test's own directory as on a first start. The game scene goes back to the menus,
// as the game's own start makes it.
class GameTest : public worldtest::WorldTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    void useLevels(const std::string& fixture);
    // Frames of the director's fixed clock (each runs the scheduled phase once).
    static void frames(int n);
    // Frames until `done` holds, at most `limit`; the number of frames run.
    template <class F>
    static int framesUntil(F done, int limit = 5000) {
        int n = 0;
        while (!done() && n < limit) {
            frames(1);
            ++n;
        }
        return n;
    }
};

}  // namespace gametest
