#include "ControlsFixture.h"
#include "HeadlessEnvironment.h"
#include "base/ScreenClass.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <iostream>

// One screen class a run, given as `--class H` (the game height: 320, 480, 640, 720 or 800), so that
// CTest runs the classes side by side.
int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    int height = 320;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--class") == 0) {
            height = std::atoi(argv[i + 1]);
        }
    }
    const ScreenClass& game = screenClassWithGameHeight(height);
    if (game.gameHeight != height) {
        std::cerr << "no screen class is " << height << " high\n";
        return 2;
    }
    const controlstest::ScreenClass screen{game.gameWidth,  game.gameHeight, game.gameWidth,
                                           game.gameHeight, game.cell,       game.renderTexture};
    controlstest::useScreenClass(screen);
    ::testing::AddGlobalTestEnvironment(new testsupport::HeadlessEnvironment(screen.windowW, screen.windowH));
    return RUN_ALL_TESTS();
}
