#pragma once

#include <string>
#include <vector>

// Opens the window (or the headless view), starts the game and runs its frames until it ends.
class DesktopLauncher {
  public:
    // The process exit status: 0 for a normal end, 2 for unusable options or script, 1 when no
    // window can be had.
    static int run(const std::vector<std::string>& args);
    // The user's data directory for the game (XDG convention).
    static std::string defaultWritableDir();
    // The settings file: $XDG_CONFIG_HOME/quelvaro/settings.ini, else ~/.config/quelvaro/settings.ini;
    // empty (no settings kept) when there is no home.
    static std::string defaultSettingsFile();
};
