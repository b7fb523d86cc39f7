#pragma once

#include <string>

namespace engine {

// One key going down, by the window system's name for it ("Space", "Return", "1", "F", "F11",
// "Escape", "Keypad Enter") and the modifiers held with it. A game controller's buttons arrive the
// same way, named "Pad A", "Pad Start", "Pad Left Shoulder", "Pad Up" and so on (padButtonNames);
// the left stick pushed past half way is the d-pad. A key held down sends repeats, marked as such.
struct KeyPress {
    std::string name;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    // The window system's auto-repeat of a key held down; most keys mean nothing more the second time.
    bool repeat = false;

    // The key alone, without modifiers, and not a repeat.
    bool is(const std::string& keyName) const {
        return !ctrl && !alt && !shift && !repeat && name == keyName;
    }
    // The same key with the same modifiers, a repeat or not.
    bool sameKey(const KeyPress& other) const {
        return name == other.name && ctrl == other.ctrl && alt == other.alt && shift == other.shift;
    }
    bool isPadButton() const { return name.rfind("Pad ", 0) == 0; }

    // Reads "NAME" with any of "ctrl+", "alt+", "shift+" in front (prefixes in any case and order;
    // the name as the window system spells it, in any case, or a controller button's name). False for
    // a name it does not know.
    static bool parse(const std::string& text, KeyPress& out);
    // The text parse reads back: "Ctrl+Q", "Shift+Tab", "Pad A".
    std::string toString() const;
    // Every controller button's name, in the order of SDL's game controller buttons, then the two
    // triggers.
    static const char* const padButtonNames[];
    static const int padButtonCount;
};

}  // namespace engine
