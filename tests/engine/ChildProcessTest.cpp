// A helper program beside the game: lines both ways without waiting, and an end in every case.

#include <gtest/gtest.h>

#include "engine/ChildProcess.h"

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace {

// Reads until `count` lines came or the program went (at most a few seconds).
std::vector<std::string> linesFrom(engine::ChildProcess& child, std::size_t count) {
    std::vector<std::string> lines;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (lines.size() < count && std::chrono::steady_clock::now() < until) {
        for (const std::string& line : child.readLines()) {
            lines.push_back(line);
        }
        if (!child.running()) {
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return lines;
}

}  // namespace

TEST(ChildProcess, TalksInLinesAndEndsWhenItsInputCloses) {
    engine::ChildProcess cat;
    std::string error;
    ASSERT_TRUE(cat.start({"/bin/cat"}, error)) << error;
    // More than a pipe holds at once: sending never waits, the rest goes as the program reads.
    const std::string long1(200000, 'x');
    cat.send("one\ntwo\n" + long1 + "\nthree");
    EXPECT_EQ(linesFrom(cat, 3), (std::vector<std::string>{"one", "two", long1}));
    cat.send("\n");
    EXPECT_EQ(linesFrom(cat, 1), std::vector<std::string>{"three"});
    const auto started = std::chrono::steady_clock::now();
    cat.finish(5000);
    EXPECT_FALSE(cat.running());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4))
        << "cat ends with its input";
}

TEST(ChildProcess, AProgramThatWillNotEndIsEndedWithItsGroup) {
    engine::ChildProcess shell;
    std::string error;
    // The shell starts a second program that holds the output open; both go.
    ASSERT_TRUE(shell.start({"/bin/sh", "-c", "trap '' HUP TERM; sleep 100 & echo started; wait"}, error))
        << error;
    EXPECT_EQ(linesFrom(shell, 1), std::vector<std::string>{"started"});
    shell.finish(50);
    EXPECT_FALSE(shell.running());
    // Sending to a program that has gone changes nothing and ends nothing.
    shell.send("anything\n");
    EXPECT_TRUE(shell.readLines().empty());
}

TEST(ChildProcess, SaysWhyAProgramCannotStart) {
    engine::ChildProcess none;
    std::string error;
    EXPECT_FALSE(none.start({"/nonexistent/quelvaro-helper"}, error));
    EXPECT_NE(error.find("/nonexistent/quelvaro-helper"), std::string::npos) << error;
    EXPECT_FALSE(none.running());
    // One that ends at once is found gone.
    ASSERT_TRUE(none.start({"/bin/true"}, error)) << error;
    EXPECT_TRUE(linesFrom(none, 1).empty());
    EXPECT_FALSE(none.running());
}
