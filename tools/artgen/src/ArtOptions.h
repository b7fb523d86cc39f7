#pragma once

#include <string>
#include <vector>

#include "CommandLine.h"

namespace artgen {

// The command line of quelvaro-artgen.
struct ArtOptions {
    std::string outDir;
    std::string levelsFile;
    std::string sheetsDir;
    std::string fontFile;
    std::vector<int> classes;  // game heights, in the order of the screen classes

    // Fills `out`; any outcome but Run ends the program with its text.
    static CommandLine::Outcome parse(const std::vector<std::string>& args, ArtOptions& out);
};

}  // namespace artgen
