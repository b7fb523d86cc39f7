#pragma once

#include "CommandLine.h"
#include "base/tagItemType.h"

#include <string>
#include <vector>

// The command line of quelvaro-sim, parsed and checked for form (not yet against the level file).
struct SimOptions {
    struct Placement {
        tagItemType kind;
        int x, y;
    };

    int level = 0;
    bool byWorld = false;
    int worldX = 0, worldY = 0;
    std::vector<std::string> resources;
    std::string writable;
    int cell = 32;
    bool fast = false;
    std::vector<Placement> placements;
    int maxSteps = 20000;
    bool trace = false;
    // Not an option of the tool: end a go phase that comes back to a state it was in as a timeout
    // at once (the level solver's runs).
    bool stopAtLoop = false;

    // Fills `out`; any outcome but Run ends the program with its text.
    static CommandLine::Outcome parse(const std::vector<std::string>& args, SimOptions& out);
    // The same for callers that build a command line of their own: false with the one-line message
    // in `error` for anything but a run.
    static bool parse(const std::vector<std::string>& args, SimOptions& out, std::string& error);
};
