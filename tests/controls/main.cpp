#include "ControlsFixture.h"
#include "HeadlessEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // The smallest class: the game fills the window, and leaving a level switches scenes directly.
    const controlstest::ScreenClass screen{480, 320, 480, 320, 32, false};
    controlstest::useScreenClass(screen);
    ::testing::AddGlobalTestEnvironment(new testsupport::HeadlessEnvironment(screen.windowW, screen.windowH));
    return RUN_ALL_TESTS();
}
