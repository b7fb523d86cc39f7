/*
 * Runs the menu tests in one shared headless environment of 480 x 320.
 */
#include "HeadlessEnvironment.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(new testsupport::HeadlessEnvironment(480, 320));
    return RUN_ALL_TESTS();
}
