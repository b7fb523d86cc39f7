/*
 * Turns text such as "Alt+CTRL+s" into modifier flags and a key name by stripping prefixes in any
 * order and letter case, then asking SDL about the rest.
 */
#include "engine/KeyPress.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}
}  // namespace

bool KeyPress::parse(const std::string& text, KeyPress& out) {
    KeyPress k;
    std::string rest = text;
    for (;;) {
        const std::string head = lower(rest.substr(0, 5));
        // The size check leaves at least one character for the key: "ctrl++" becomes ctrl with the
        // key "+".
        if (head == "ctrl+" && rest.size() > 5) {
            k.ctrl = true;
            rest.erase(0, 5);
        } else if (lower(rest.substr(0, 4)) == "alt+" && rest.size() > 4) {
            k.alt = true;
            rest.erase(0, 4);
        } else {
            break;
        }
    }
    const SDL_Keycode code = SDL_GetKeyFromName(rest.c_str());
    // out is untouched on failure.
    if (code == SDLK_UNKNOWN) {
        return false;
    }
    // The window system's own spelling, as key events carry it.
    k.name = SDL_GetKeyName(code);
    out = k;
    return true;
}

}  // namespace engine
