// The table of actions and their keys: what the defaults are made of, how a key is matched, and how
// a list from the settings file is read.
#include "base/KeyBindings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

// A name that does not parse fails the test but does not stop it, so the caller goes on with
// whatever parse left in k. Repeat is set afterwards, so the argument decides it and not the text.
engine::KeyPress key(const std::string& text, bool repeat = false) {
    engine::KeyPress k;
    EXPECT_TRUE(engine::KeyPress::parse(text, k)) << text;
    k.repeat = repeat;
    return k;
}

}  // namespace

TEST(KeyBindings, EveryDefaultIsAKnownKeyAndEveryActionHasOne) {
    const KeyBindings keys;
    std::set<std::string> names;
    for (const KeyBindings::Action& a : KeyBindings::actions()) {
        const std::string defaults = a.defaults;
        // One more than the commas: "Space, Pad Start" has one comma and must give two keys. An
        // empty default would still count as one, so an action without any key fails here too.
        const auto listed = static_cast<std::size_t>(std::count(defaults.begin(), defaults.end(), ',')) + 1;
        EXPECT_EQ(keys.keysOf(a.action).size(), listed) << a.name << ": a default that is no key";
        EXPECT_TRUE(names.insert(a.name).second) << a.name << " twice";
        // Starts as a value that is no action, so a find that returns true without filling it in
        // is caught below.
        tagInputAction found = ACTION_COUNT;
        ASSERT_TRUE(KeyBindings::find(a.name, found));
        EXPECT_EQ(found, a.action) << a.name;
        // The addresses are compared: looking an action up must give this very row of the table,
        // not an equal one.
        EXPECT_EQ(&KeyBindings::action(a.action), &a) << a.name << " out of order";
    }
    tagInputAction found = ACTION_COUNT;
    EXPECT_FALSE(KeyBindings::find("Go", found));
    EXPECT_FALSE(KeyBindings::find("", found));
}

TEST(KeyBindings, AKeyMatchesWithItsOwnModifiersAndRepeatsOnlyWhereTheyMove) {
    const KeyBindings keys;
    struct Case {
        tagInputAction action;
        const char* key;
        bool repeat;
        bool matches;
    } cases[] = {
        {ACTION_GO, "Space", false, true},
        {ACTION_GO, "Pad Start", false, true},
        {ACTION_GO, "Space", true, false},  // holding GO does not reset the run it started
        {ACTION_GO, "ctrl+Space", false, false},
        {ACTION_GO, "shift+Return", false, false},
        {ACTION_FULLSCREEN, "alt+Return", false, true},
        {ACTION_FULLSCREEN, "Return", false, false},
        {ACTION_QUIT, "ctrl+q", false, true},
        {ACTION_QUIT, "Q", false, false},
        {ACTION_LEFT, "Left", true, true},
        {ACTION_LEFT, "Pad Left", false, true},
        {ACTION_STEP_BACK, "Left", true, true},
        {ACTION_FOCUS_PREVIOUS, "shift+Tab", false, true},
        {ACTION_FOCUS_NEXT, "shift+Tab", false, false},
        {ACTION_BACK, "Pad B", false, true},
        {ACTION_PLACE, "x", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(keys.matches(c.action, key(c.key, c.repeat)), c.matches)
            << KeyBindings::action(c.action).name << " " << c.key << (c.repeat ? " (repeat)" : "");
    }
    // ACTION_COUNT is no action, and asking about it must answer false.
    EXPECT_FALSE(keys.matches(ACTION_COUNT, key("Space")));
}

TEST(KeyBindings, AListIsReadWhole) {
    KeyBindings keys;
    std::string bad;
    // Spaces are trimmed, the empty entry between two commas is skipped, and the last G repeats
    // the first, so five entries leave three keys.
    ASSERT_TRUE(keys.setKeys(ACTION_GO, " g ,ctrl+shift+return,, pad y, G ", bad));
    EXPECT_EQ(keys.keysText(ACTION_GO), "G, Ctrl+Shift+Return, Pad Y") << "spelt as the keys are, once each";
    EXPECT_TRUE(keys.matches(ACTION_GO, key("G")));
    EXPECT_FALSE(keys.matches(ACTION_GO, key("Space")));

    // Space alone would be accepted; the second name refuses the whole list, and bad receives that
    // name.
    EXPECT_FALSE(keys.setKeys(ACTION_GO, "Space, Spacebar", bad));
    EXPECT_EQ(bad, "Spacebar");
    EXPECT_EQ(keys.keysText(ACTION_GO), "G, Ctrl+Shift+Return, Pad Y")
        << "a list with a wrong name changes nothing";

    ASSERT_TRUE(keys.setKeys(ACTION_GO, "", bad));
    EXPECT_TRUE(keys.keysOf(ACTION_GO).empty()) << "an empty list: the action has no key";
    EXPECT_FALSE(keys == KeyBindings());
}
