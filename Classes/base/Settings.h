#pragma once

#include "base/KeyBindings.h"

// What the player chooses and the game keeps between runs.
class Settings {
  public:
    // The settings the game runs with: the defaults until the launcher reads the player's.
    static Settings& current();

    KeyBindings keys;
};
