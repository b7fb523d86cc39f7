#pragma once

#include "base/KeyBindings.h"

#include <string>

// What the player chooses and the game keeps between runs, in one settings file (an INI file: see
// format()): the window, the volumes of the music and the sounds, and the keys. The launcher reads it
// at start and names the file; whoever changes a setting saves it, and the file is rewritten whole
// and atomically. A file that cannot be read, or a line of it, leaves the defaults in place.
class Settings {
  public:
    // The settings the game runs with: the defaults until the launcher reads the player's.
    static Settings& current();

    struct Window {
        // 0: not chosen (the launcher's default size).
        int width = 0;
        int height = 0;
        // Where the window was last; without one it is centred.
        bool hasPosition = false;
        int x = 0;
        int y = 0;
        bool fullscreen = false;
        bool operator==(const Window& o) const;
    };
    Window window;
    // 0 (silent) to 100 (full).
    int musicVolume = 100;
    // The sound effects at 80 play at 0.8 of full volume, as they always have.
    int soundVolume = 80;
    KeyBindings keys;

    static constexpr int kMinWidth = 480;
    static constexpr int kMinHeight = 320;
    static constexpr int kMaxSide = 16384;

    // Reads the text of a settings file over the defaults. Whatever cannot be read (a line, a name, a
    // value out of range) stays at its default; `problem` then says what the first fault was and on
    // which line, and how many more there were.
    static Settings parse(const std::string& text, std::string& problem);
    std::string format() const;
    bool operator==(const Settings& o) const;

    // The file the current settings come from and go to; none (empty) means nothing is read or kept.
    static void setFile(const std::string& path);
    static const std::string& file();
    // Reads the file into current(). A missing file is a first start: the defaults, and nothing to
    // say. Otherwise the one line for standard error when the file, or part of it, cannot be read;
    // a file there that cannot be read at all is never written over in this run.
    static std::string load();
    // Writes current() into the file, atomically (creating its folder); false when it cannot.
    static bool save();
};
