// quelvaro-levels: turns the readable level sources into the game's level file and progress file.
#include <cstring>
#include <iostream>
#include <string>

#include "LevelConverter.h"

namespace {

const char* const kUsage =
    "usage: quelvaro-levels --src DIR (--out DIR | --check)\n"
    "  --src DIR   folder of level sources (*.txt, level 1 first in file-name order)\n"
    "  --out DIR   write DIR/Levels/Levels.xml and DIR/Levels/LevelsOptions.xml\n"
    "  --check     only check the sources\n"
    "exit status: 0 done, 1 a file could not be written, 2 bad sources or options\n";

}  // namespace

int main(int argc, char** argv) {
    std::string src;
    std::string out;
    bool checkOnly = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--src" || arg == "--out") && i + 1 < argc) {
            (arg == "--src" ? src : out) = argv[++i];
        } else if (arg == "--check") {
            checkOnly = true;
        } else if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        } else {
            std::cerr << "quelvaro-levels: unknown or incomplete option '" << arg << "'\n" << kUsage;
            return levels::LevelConverter::kBadSource;
        }
    }
    if (src.empty() || (out.empty() && !checkOnly)) {
        std::cerr << kUsage;
        return levels::LevelConverter::kBadSource;
    }

    levels::LevelConverter converter;
    if (!converter.load(src)) {
        for (const levels::Diagnostic& d : converter.problems()) {
            std::cerr << d.text() << "\n";
        }
        return levels::LevelConverter::kBadSource;
    }
    if (!out.empty()) {
        std::string error;
        const auto status = converter.write(out, error);
        if (status != levels::LevelConverter::kOk) {
            std::cerr << "quelvaro-levels: " << error << "\n";
            return status;
        }
    }
    std::cout << "quelvaro-levels: " << converter.levels().size() << " levels "
              << (out.empty() ? "checked" : "written to " + out + "/Levels") << "\n";
    return levels::LevelConverter::kOk;
}
