#include "WorkerThreads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using engine::WorkerThreads;

// The game stops the background threads before the graphics driver is unloaded: stop must leave no
// thread running and nothing posted undone, and the threads must come back for later work.
TEST(WorkerThreads, StopFinishesEverythingPostedEvenWhatJobsPostAndTheThreadsComeBack) {
    WorkerThreads& workers = WorkerThreads::shared();
    std::atomic<int> ran{0};
    std::atomic<bool> offMainThread{false};
    const std::thread::id main = std::this_thread::get_id();
    for (int i = 0; i < 32; ++i) {
        workers.post([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            if (std::this_thread::get_id() != main) {
                offMainThread = true;
            }
            // A job that hands on part of its work, as a banded picture hands on its bands.
            WorkerThreads::shared().post([&] { ++ran; });
            ++ran;
        });
    }
    workers.stop();
    EXPECT_EQ(ran.load(), 64);
    EXPECT_TRUE(offMainThread.load());

    workers.post([&] { ++ran; });
    workers.waitUntil([&] { return ran.load() == 65; });
    EXPECT_EQ(ran.load(), 65);
    workers.stop();
    workers.stop();  // twice, with no threads left, is harmless
}
