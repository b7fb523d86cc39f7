/*
 * Runs the tests between the Java VM's start and stop, and returns their result as exit code.
 */
#include "JavaVm.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (!JavaVm::start()) {
        std::fprintf(stderr, "cannot start the Java VM with the bridge loaded\n");
        return 1;
    }
    const int result = RUN_ALL_TESTS();
    JavaVm::stop();
    return result;
}
