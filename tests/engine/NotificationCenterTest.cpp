/*
 * Posts named notifications and compares the calls they cause with an expected log. Observers are
 * keyed by a target address and a name; the fixture lends the addresses of its ints as targets,
 * and its call-backs append to a log in call order. The last test changes the set of observers
 * from inside a call-back.
 */
#include "engine/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The centre is process-wide: every test uses its own targets and removes them again.
class NotificationCenterTest : public ::testing::Test {
  protected:
    void TearDown() override {
        // Iterates by reference because the address is the key: a copy would have an address
        // nobody registered. The call-backs capture the fixture, so none may outlast it.
        for (const int& t : targets) {
            center.removeObserver(&t);
        }
    }
    // Each call-back appends "<target index>:<name>" to the log.
    void observe(int index, const std::string& name) {
        center.addObserver(&targets[index], name,
                           [this, index, name] { log.push_back(std::to_string(index) + ":" + name); });
    }

    engine::NotificationCenter& center = engine::NotificationCenter::getInstance();
    int targets[4] = {};
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, ReachesTheObserversOfThatNameInRegistrationOrder) {
    observe(2, "event_come_to_foreground");
    observe(0, "other");
    observe(1, "event_come_to_foreground");
    observe(2, "event_come_to_foreground");  // the same pair again: still one call

    center.postNotification("event_come_to_foreground");
    EXPECT_EQ(log, (std::vector<std::string>{"2:event_come_to_foreground", "1:event_come_to_foreground"}));

    log.clear();
    center.postNotification("nobody listens");
    center.postNotification("other");
    EXPECT_EQ(log, (std::vector<std::string>{"0:other"}));
}

TEST_F(NotificationCenterTest, RemovesOnePairOrEveryNameOfATarget) {
    observe(0, "a");
    observe(0, "b");
    observe(1, "a");
    // Takes away only the pair of target 0 and "a"; its "b" still answers below.
    center.removeObserver(&targets[0], "a");
    center.postNotification("a");
    center.postNotification("b");
    EXPECT_EQ(log, (std::vector<std::string>{"1:a", "0:b"}));

    log.clear();
    center.removeObserver(&targets[0]);
    center.removeObserver(&targets[3]);  // never registered: nothing happens
    center.postNotification("a");
    center.postNotification("b");
    EXPECT_EQ(log, (std::vector<std::string>{"1:a"}));
}

TEST_F(NotificationCenterTest, ObserversChangedDuringABroadcastAreHonouredAtOnce) {
    // The first observer removes itself and the third, and registers a fourth.
    center.addObserver(&targets[0], "e", [this] {
        log.push_back("0");
        // The lines after this still read the captured this, so the centre must keep a running
        // call-back alive until it returns, even when it has just been removed.
        center.removeObserver(&targets[0]);
        center.removeObserver(&targets[2], "e");
        observe(3, "e");
    });
    observe(1, "e");
    observe(2, "e");

    // Target 2 is dropped before its turn, and target 3, added midway, has to wait for the next
    // post.
    center.postNotification("e");
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1:e"}));

    log.clear();
    center.postNotification("e");
    EXPECT_EQ(log, (std::vector<std::string>{"1:e", "3:e"}));
}

}  // namespace
