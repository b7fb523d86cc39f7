/*
 * Holds the table of input actions and, for each KeyBindings object, the list of keys that trigger
 * each action. The constructor fills the lists by passing the table's default texts through
 * setKeys(), the same parser that later changes use. matches() then answers whether a key press
 * belongs to an action, while keysText() turns a list back into text for helpText() and for
 * comparison. The table is indexed directly by action value, so its rows must stand in the order
 * of the tagInputAction values; that order is also the order of the help.
 */
#include "base/KeyBindings.h"

#include <algorithm>

namespace {

// The controller's layout follows the usual one: A does, B goes back, Start is GO, the shoulders are
// the two tools and Y asks for help.
const std::array<KeyBindings::Action, ACTION_COUNT> kActions = {{
    {ACTION_GO, "go", "Space, Return, Keypad Enter, Pad Start", false, "GO, and GO again to reset the level"},
    {ACTION_GOLD, "gold", "1, Keypad 1, Pad Left Shoulder", false, "the gold tool"},
    {ACTION_COLUMN, "column", "2, Keypad 2, Pad Right Shoulder", false, "the column tool"},
    {ACTION_SPEED, "speed", "F, Pad X", false, "the speed button"},
    {ACTION_MAP, "map", "M, Pad Back", false, "MAP: leave the level"},
    {ACTION_HINT, "hint", "H, Pad Y", false, "while planning: the next hint"},
    {ACTION_PLACE, "place", "X, Pad A", false, "while planning: place on the cursor's cell, or take back"},
    {ACTION_PAUSE, "pause", "P", false, "pause a run, and go on"},
    {ACTION_STEP_BACK, "step-back", "Left", true, "while a run is paused: one step back"},
    {ACTION_STEP_ON, "step-on", "Right", true, "while a run is paused: one step on"},
    {ACTION_LEFT, "left", "Left, Pad Left", true,
     "move the map's cursor, a menu's focus, the level map's choice"},
    {ACTION_RIGHT, "right", "Right, Pad Right", true, "the same, to the right"},
    {ACTION_UP, "up", "Up, Pad Up", true, "the same, up"},
    {ACTION_DOWN, "down", "Down, Pad Down", true, "the same, down"},
    {ACTION_PRESS, "press", "Return, Keypad Enter, Space, Pad A", false,
     "press the button in focus; on the level map, open the level"},
    {ACTION_FOCUS_NEXT, "focus-next", "Tab", true, "in a menu: the focus to the next button"},
    {ACTION_FOCUS_PREVIOUS, "focus-previous", "shift+Tab", true, "in a menu: the focus to the button before"},
    {ACTION_NEXT, "next", "N, Pad Y", false, "on the level map: what Next does (stars first, then doors)"},
    {ACTION_BACK, "back", "Escape, AC Back, Pad B", false,
     "Back: leave the level or a menu; from the main menu, the game; on the rating prompt, No"},
    {ACTION_FULLSCREEN, "fullscreen", "F11, alt+Return, alt+Keypad Enter", false, "fullscreen on and off"},
    {ACTION_QUIT, "quit", "ctrl+Q", false, "quit at once (progress is saved as it is made)"},
    // The workshop: in its editor GO tests the level, place puts the palette's element on the cursor's
    // cell, the arrows move the cursor and Back goes back to the list; in its list the arrows choose
    // a level and press plays it.
    {ACTION_ERASE, "erase", "Delete, Backspace", false,
     "workshop: erase under the editor's cursor; in the list, delete the level"},
    {ACTION_TURN, "turn", "R", true, "editor: turn the element (heading, a corner door's side)"},
    {ACTION_GROUP, "group", "G", true, "editor: the element's group, or a goal's treasure"},
    {ACTION_FLIP, "flip", "U", false, "editor: a gate raised or lowered, an arrow cell's turn"},
    {ACTION_UNDO, "undo", "ctrl+Z", true, "workshop: undo (in the list, a level deleted)"},
    {ACTION_REDO, "redo", "ctrl+Y, ctrl+shift+Z", true, "editor: redo"},
    {ACTION_SOLUTION, "solution", "S", false, "editor: show a smallest solution, or hide it"},
    {ACTION_PANEL, "panel", "Tab", false, "editor: the level's panel (title, counters, verdict, export)"},
    {ACTION_PALETTE_1, "palette-1", "1, Keypad 1", false,
     "editor: the palette's first row (again: its other element)"},
    {ACTION_PALETTE_2, "palette-2", "2, Keypad 2", false, "editor: its second row"},
    {ACTION_PALETTE_3, "palette-3", "3, Keypad 3", false, "editor: its third row"},
    {ACTION_PALETTE_4, "palette-4", "4, Keypad 4", false, "editor: its fourth row"},
    {ACTION_PALETTE_5, "palette-5", "5, Keypad 5", false, "editor: its fifth row"},
    {ACTION_PALETTE_6, "palette-6", "6, Keypad 6", false, "editor: its sixth row"},
    {ACTION_PALETTE_7, "palette-7", "7, Keypad 7", false, "editor: its seventh row"},
    {ACTION_PALETTE_8, "palette-8", "8, Keypad 8", false, "editor: its eighth row"},
    {ACTION_PALETTE_9, "palette-9", "9, Keypad 9", false, "editor: its ninth row"},
    {ACTION_EDIT, "edit", "E", false, "workshop list: edit the level"},
    {ACTION_NEW_LEVEL, "new-level", "N", false, "workshop list: a new level"},
    {ACTION_IMPORT, "import", "I", false, "workshop list: import a level source file"},
    {ACTION_RENAME, "rename", "F2", false, "workshop list: rename the level"},
    {ACTION_DUPLICATE, "duplicate", "D", false, "workshop list: duplicate the level"},
    {ACTION_EXPORT, "export", "X", false, "workshop list: export the level"},
}};

// Cuts spaces and tabs at both ends and keeps those inside, since key names such as "Pad Left
// Shoulder" contain them. A string of nothing but blanks gives "".
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

const std::array<KeyBindings::Action, ACTION_COUNT>& KeyBindings::actions() {
    return kActions;
}

// The name must match the table exactly, case included. When it is unknown, out keeps the value
// the caller gave it.
bool KeyBindings::find(const std::string& name, tagInputAction& out) {
    for (const Action& a : kActions) {
        if (name == a.name) {
            out = a.action;
            return true;
        }
    }
    return false;
}

// The result of setKeys() is not looked at, so a default in the table that does not parse goes
// unreported here.
KeyBindings::KeyBindings() {
    for (const Action& a : kActions) {
        std::string bad;
        setKeys(a.action, a.defaults, bad);
    }
}

bool KeyBindings::matches(tagInputAction a, const engine::KeyPress& key) const {
    // The range test has to come first, because the value then indexes both the table and the key
    // lists. A press repeated by holding the key down counts only for actions marked as repeating:
    // holding Right keeps moving the cursor, holding P does not toggle the pause again and again.
    if (a < 0 || a >= ACTION_COUNT || (key.repeat && !kActions[a].repeats)) {
        return false;
    }
    const std::vector<engine::KeyPress>& keys = keys_[a];
    // One key may serve several actions: by default Left is both step-back and left, and N both
    // next and new-level. Nothing here settles that, so the caller must ask only about the actions
    // that apply where the player is.
    return std::any_of(keys.begin(), keys.end(), [&](const engine::KeyPress& k) { return k.sameKey(key); });
}

// Replaces the whole list of an action, or nothing: the keys are gathered in a local vector and
// stored only once every name has parsed. On failure bad gets the first name that did not parse
// and the old keys stay. An empty list is valid and leaves the action without keys. Unlike
// matches(), this does not check the range of a.
bool KeyBindings::setKeys(tagInputAction a, const std::string& list, std::string& bad) {
    std::vector<engine::KeyPress> keys;
    std::size_t from = 0;
    // For "1, Keypad 1" (11 characters) the first pass takes "1" and sets from to 2; the second
    // finds no comma, takes the rest and sets from to 12, which ends the loop.
    while (from <= list.size()) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string::npos) {
            comma = list.size();
        }
        const std::string name = trimmed(list.substr(from, comma - from));
        // Moved on before the empty-name test, whose continue would otherwise repeat the same
        // piece for ever.
        from = comma + 1;
        if (name.empty()) {
            continue;
        }
        engine::KeyPress key;
        if (!engine::KeyPress::parse(name, key)) {
            bad = name;
            return false;
        }
        // A key named twice is kept at its first place, so "F, Pad X, F" is stored as F and Pad X.
        if (std::none_of(keys.begin(), keys.end(),
                         [&](const engine::KeyPress& k) { return k.sameKey(key); })) {
            keys.push_back(key);
        }
    }
    keys_[a] = std::move(keys);
    return true;
}

// Joined with the comma that setKeys() splits on; an action without keys gives "".
std::string KeyBindings::keysText(tagInputAction a) const {
    std::string text;
    for (const engine::KeyPress& key : keys_[a]) {
        text += (text.empty() ? "" : ", ") + key.toString();
    }
    return text;
}

std::string KeyBindings::helpText() const {
    constexpr std::size_t kColumn = 26;
    std::string text;
    for (const Action& a : kActions) {
        std::string line = "  " + keysText(a.action);
        // Keys that would leave fewer than two blanks before the help column get a line of their
        // own, and the cleared line then becomes 26 blanks in front of the help. With the indent
        // of two, 22 characters of keys make 24 and still fit; 23 do not.
        if (line.size() > kColumn - 2) {
            text += line + "\n";
            line.clear();
        }
        line.resize(kColumn, ' ');
        text += line + a.help + "\n";
    }
    return text;
}

// Compares the keys as text, so their order counts: "F, Pad X" and "Pad X, F" differ. Extra blanks
// or repeated keys in the lists given to setKeys() make no difference, as they are gone by then.
bool KeyBindings::operator==(const KeyBindings& other) const {
    for (int a = 0; a < ACTION_COUNT; ++a) {
        if (keysText(static_cast<tagInputAction>(a)) != other.keysText(static_cast<tagInputAction>(a))) {
            return false;
        }
    }
    return true;
}
