// quelvaro-levels: turns the readable level sources into the game's level file and progress file.
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include "LevelConverter.h"
#include "SolutionCheck.h"
#include "SolveOptions.h"

namespace {

const char* const kUsage =
    "usage: quelvaro-levels --src DIR (--out DIR | --check [--hints FILE]) [--resources DIR]... [--jobs J]\n"
    "  --src DIR        folder of level sources (*.txt, level 1 first in file-name order)\n"
    "  --out DIR        write DIR/Levels/Levels.xml and DIR/Levels/LevelsOptions.xml\n"
    "  --check          check the sources, and play every level with the level solver\n"
    "  --hints FILE     with --check: once every level passes, write the hints file FILE from each\n"
    "                   level's intended solution\n"
    "  --resources DIR  for --check: the game's assets, searched before the built-in ones\n"
    "  --jobs J         for --check: solver workers (default: one per processor)\n"
    "exit status: 0 done, 1 a file could not be written, 2 bad sources or options\n";

}  // namespace

// Options are read in full before any work starts. The sources are then loaded, played if --check
// was given, and only after that written, so with --check and --out together nothing is written
// unless every level passes. Apart from the plain 0 for --help, the exit codes are
// LevelConverter::Status values.
int main(int argc, char** argv) {
    std::string src;
    std::string out;
    std::string hints;
    bool checkOnly = false;
    levels::SolutionCheck::Settings play;
    play.jobs = SolveOptions::processors();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but comes last fails the i + 1 < argc test and falls
        // through to the final branch, which reports it as incomplete. The value itself is taken
        // as typed, so "--src --check" makes "--check" the source folder.
        if ((arg == "--src" || arg == "--out" || arg == "--hints") && i + 1 < argc) {
            (arg == "--src" ? src : arg == "--out" ? out : hints) = argv[++i];
        } else if (arg == "--resources" && i + 1 < argc) {
            play.resources.emplace_back(argv[++i]);
        } else if (arg == "--jobs" && i + 1 < argc) {
            char* end = nullptr;
            const long jobs = std::strtol(argv[++i], &end, 10);
            // "8x" stops strtol at the x, so *end is not the terminator. An empty value gives 0
            // and fails the lower bound, and a number too big for long comes back as LONG_MAX and
            // fails the upper one. The range test must come before the cast to int.
            if (*end != '\0' || jobs < 1 || jobs > 256) {
                std::cerr << "quelvaro-levels: --jobs needs a number of workers from 1 to 256\n" << kUsage;
                return levels::LevelConverter::kBadSource;
            }
            play.jobs = static_cast<int>(jobs);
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
    // --src is required in each mode, while --out may be left out only when --check gives the run
    // something to do.
    if (src.empty() || (out.empty() && !checkOnly)) {
        std::cerr << kUsage;
        return levels::LevelConverter::kBadSource;
    }
    if (!hints.empty() && !checkOnly) {
        std::cerr << "quelvaro-levels: --hints needs --check: hints come only from solutions the solver has "
                     "played\n"
                  << kUsage;
        return levels::LevelConverter::kBadSource;
    }

    levels::LevelConverter converter;
    if (!converter.load(src)) {
        for (const levels::Diagnostic& d : converter.problems()) {
            std::cerr << d.text() << "\n";
        }
        return levels::LevelConverter::kBadSource;
    }
    if (checkOnly) {
        std::vector<levels::Diagnostic> problems;
        // SolutionCheck expects a converter that loaded without problems, so this must stay after
        // the load test above. Its problems go into a separate list, since the converter only
        // exposes its own as const.
        if (!levels::SolutionCheck::check(converter, play, problems)) {
            for (const levels::Diagnostic& d : problems) {
                std::cerr << d.text() << "\n";
            }
            return levels::LevelConverter::kBadSource;
        }
        std::string error;
        if (!hints.empty() && converter.writeHints(hints, error) != levels::LevelConverter::kOk) {
            std::cerr << "quelvaro-levels: " << error << "\n";
            return levels::LevelConverter::kWriteFailed;
        }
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
