#include "ControlsFixture.h"
#include "HeadlessEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The largest class in a window 80 by 60 units larger, so the game area sits 40 and 30 units in;
    // leaving a level cross-fades.
    const controlstest::ScreenClass screen{1280, 860, 1200, 800, 80, true};
    controlstest::useScreenClass(screen);
    ::testing::AddGlobalTestEnvironment(new testsupport::HeadlessEnvironment(screen.windowW, screen.windowH));
    return RUN_ALL_TESTS();
}
