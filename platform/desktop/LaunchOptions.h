#pragma once

#include "CommandLine.h"

#include <string>
#include <vector>

// The launcher's command line. Parsing never exits: it gives the outcome, and the launcher prints it.
struct LaunchOptions {
    int windowWidth = 960;
    int windowHeight = 640;
    // --window was given: its size, not the one the settings remember.
    bool windowGiven = false;
    bool fullscreen = false;
    bool headless = false;
    long frames = -1;  // headless: stop after this many frames; -1 runs until the game ends
    std::string scriptFile;
    std::vector<std::string> resourceDirs;
    std::string writableDir;  // empty: the user's data directory
    std::string connectionUrl;
    std::string storeUrl;
    int level = 0;           // go straight into this level
    std::string importFile;  // a level source to bring into the workshop at start

    // Fills `out` from the arguments; any outcome but Run ends the program with its text (for
    // --version, the launcher adds where the assets are read from).
    static CommandLine::Outcome parse(const std::vector<std::string>& args, LaunchOptions& out);
    static std::string usage();
};
