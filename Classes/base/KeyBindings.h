#pragma once

#include "base/tagInputAction.h"
#include "engine/KeyPress.h"

#include <array>
#include <string>
#include <vector>

// The one table of the game's actions and the keys and controller buttons that do them: the HUD, the
// run stepper, the map's cursor, the menus, the level map and the launcher read it, --help prints it,
// and the settings file may change it.
class KeyBindings {
  public:
    struct Action {
        tagInputAction action;
        // The name in the settings file.
        const char* name;
        // The keys it has unless the settings file says otherwise.
        const char* defaults;
        // Whether a key held down does it again and again (moving things), or once.
        bool repeats;
        // What it does, for --help.
        const char* help;
    };
    // Every action, in the order of tagInputAction.
    static const std::array<Action, ACTION_COUNT>& actions();
    static const Action& action(tagInputAction a) { return actions()[a]; }
    // The action of a settings-file name; false for a name that is none.
    static bool find(const std::string& name, tagInputAction& out);

    // The defaults.
    KeyBindings();

    // The key (or button) is one of the action's, with the same modifiers; a repeat only for an
    // action that repeats.
    bool matches(tagInputAction a, const engine::KeyPress& key) const;
    const std::vector<engine::KeyPress>& keysOf(tagInputAction a) const { return keys_[a]; }
    // A list of keys as the settings file writes it, "Space, Return, Pad Start" (empty: none). False,
    // with the action unchanged and the first name that is no key in `bad`, when one is not known.
    bool setKeys(tagInputAction a, const std::string& list, std::string& bad);
    std::string keysText(tagInputAction a) const;
    // Every action with its keys, one to a line or two, for --help.
    std::string helpText() const;

    bool operator==(const KeyBindings& other) const;

  private:
    std::array<std::vector<engine::KeyPress>, ACTION_COUNT> keys_;
};
