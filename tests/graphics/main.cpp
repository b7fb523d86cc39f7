#include "HeadlessEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Large enough to show the whole ground of the 640 screen class (13 x 10 cells of 64) at once.
    ::testing::AddGlobalTestEnvironment(new testsupport::HeadlessEnvironment(960, 640));
    return RUN_ALL_TESTS();
}
