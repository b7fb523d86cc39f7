#pragma once

#include <string>
#include <vector>

namespace artgen {

// The command line of quelvaro-artgen.
struct ArtOptions {
    std::string outDir;
    std::string levelsFile;
    std::string sheetsDir;
    std::string fontFile;
    std::vector<int> classes;  // game heights, in the order of the screen classes

    // False with a one-line message for anything it does not understand.
    static bool parse(const std::vector<std::string>& args, ArtOptions& out, std::string& error);
    static const char* usage();
};

}  // namespace artgen
