/*
 * Turns a key written as text, such as "ctrl+pad a", into a KeyPress and back into text. parse()
 * strips the modifiers from the front, looks for the rest among the controller names and only then
 * asks SDL for a keyboard key. The table of controller names also serves other code, which indexes
 * it by button number.
 */
#include "engine/KeyPress.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

// In the order of SDL_GameControllerButton, so a button's number is its index here; the triggers,
// which SDL reports as axes, come last.
const char* const KeyPress::padButtonNames[] = {"Pad A",
                                                "Pad B",
                                                "Pad X",
                                                "Pad Y",
                                                "Pad Back",
                                                "Pad Guide",
                                                "Pad Start",
                                                "Pad Left Stick",
                                                "Pad Right Stick",
                                                "Pad Left Shoulder",
                                                "Pad Right Shoulder",
                                                "Pad Up",
                                                "Pad Down",
                                                "Pad Left",
                                                "Pad Right",
                                                "Pad Misc",
                                                "Pad Paddle 1",
                                                "Pad Paddle 2",
                                                "Pad Paddle 3",
                                                "Pad Paddle 4",
                                                "Pad Touchpad",
                                                "Pad Left Trigger",
                                                "Pad Right Trigger"};
const int KeyPress::padButtonCount = static_cast<int>(sizeof padButtonNames / sizeof padButtonNames[0]);

// A change in SDL's number of buttons would move the triggers off their indices, 21 and 22, so the
// build stops until the table fits again.
static_assert(SDL_CONTROLLER_BUTTON_MAX == 21, "the pad's button names follow SDL's buttons");

namespace {
std::string lower(std::string s) {
    // Taken as unsigned char because std::tolower is undefined for negative values, which bytes of
    // UTF-8 text can be in a plain char.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

// Gives false for text that names no key, and then leaves out untouched, since the result is built
// in k and copied only on success.
bool KeyPress::parse(const std::string& text, KeyPress& out) {
    KeyPress k;
    std::string rest = text;
    for (;;) {
        // Modifiers may come in any order and letter case. Each needs something after it, so
        // "Ctrl++" is Ctrl with the plus key, while a bare "ctrl+" is left whole for the lookups
        // below.
        if (lower(rest.substr(0, 5)) == "ctrl+" && rest.size() > 5) {
            k.ctrl = true;
            rest.erase(0, 5);
        } else if (lower(rest.substr(0, 4)) == "alt+" && rest.size() > 4) {
            k.alt = true;
            rest.erase(0, 4);
        } else if (lower(rest.substr(0, 6)) == "shift+" && rest.size() > 6) {
            k.shift = true;
            rest.erase(0, 6);
        } else {
            break;
        }
    }
    const std::string wanted = lower(rest);
    for (int i = 0; i < padButtonCount; ++i) {
        if (wanted == lower(padButtonNames[i])) {
            // The table's spelling is stored, not the caller's, so "pad a" becomes "Pad A", the
            // name a controller's own press carries.
            k.name = padButtonNames[i];
            out = k;
            return true;
        }
    }
    const SDL_Keycode code = SDL_GetKeyFromName(rest.c_str());
    if (code == SDLK_UNKNOWN) {
        return false;
    }
    // The window system's own spelling, as key events carry it. A byte that is no character may
    // name no key at all, or a control character: neither is a key anyone can press or read.
    k.name = SDL_GetKeyName(code);
    if (k.name.empty() ||
        std::any_of(k.name.begin(), k.name.end(), [](unsigned char c) { return c < 0x20 || c == 0x7f; })) {
        return false;
    }
    out = k;
    return true;
}

// The modifiers come out in one fixed order: "shift+ctrl+pad a", once parsed, is written
// "Ctrl+Shift+Pad A". The repeat flag is not written.
std::string KeyPress::toString() const {
    return std::string(ctrl ? "Ctrl+" : "") + (alt ? "Alt+" : "") + (shift ? "Shift+" : "") + name;
}

}  // namespace engine
