#pragma once

#include <string>

namespace engine {

// One key going down, by the window system's name for it ("Space", "Return", "1", "F", "F11",
// "Escape", "Keypad Enter") and the modifiers held with it. Held-down repeats are not key presses.
struct KeyPress {
    std::string name;
    bool ctrl = false;
    bool alt = false;

    // The key alone, without Ctrl or Alt.
    bool is(const std::string& keyName) const { return !ctrl && !alt && name == keyName; }

    // Reads "NAME", "ctrl+NAME", "alt+NAME" or "ctrl+alt+NAME" (prefixes in any case and order; the
    // name as the window system spells it, in any case). False for a name it does not know.
    static bool parse(const std::string& text, KeyPress& out);
};

}  // namespace engine
