#pragma once

#include <optional>
#include <string>
#include <vector>

// The launcher's command line. Parsing never exits: it returns the options or an error message.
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
    int level = 0;  // go straight into this level
    bool help = false;
    bool version = false;

    struct Result;
    static Result parse(const std::vector<std::string>& args);
    static std::string usage();
};

struct LaunchOptions::Result {
    std::optional<LaunchOptions> options;
    std::string error;
};
