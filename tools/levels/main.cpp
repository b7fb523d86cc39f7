// quelvaro-levels: turns the readable level sources into the game's level file and progress file.
#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "CommandLine.h"
#include "LevelConverter.h"
#include "SolutionCheck.h"
#include "SolveOptions.h"

namespace {

const char* const kAbout =
    "The level converter: turns the readable level sources into the game's level file and the\n"
    "shipped progress file; with --check it plays every level with the level solver.";
// These numbers mirror LevelConverter::Status (kOk 0, kWriteFailed 1, kBadSource 2), which main
// returns directly, so the text and the enum have to change together.
const char* const kNotes =
    "Exit status:\n"
    "  0                       done\n"
    "  1                       a file could not be written\n"
    "  2                       a source was refused, or an option was wrong";

// The level check runs the solver at every cell size and both speeds: one worker for each class
// beside the search's.
const int kOtherCheckWorkers = 9;

}  // namespace

// Runs in a fixed order: read the options, load the sources, play the levels if asked, write the
// hints, then write the level files. Each stage returns on failure, so a refused level leaves both
// the hints file and the level files untouched.
int main(int argc, char** argv) {
    std::string src;
    std::string out;
    std::string hints;
    bool checkOnly = false;
    levels::SolutionCheck::Settings play;
    // Set before parsing, so that this default holds unless --jobs overwrites it.
    play.jobs = SolveOptions::processors();
    CommandLine line("quelvaro-levels",
                     "--src DIR (--out DIR | --check [--hints FILE]) [--resources DIR]... [--jobs J]", kAbout,
                     kNotes);
    // The returned text is the verdict on the value: a message refuses it, an empty string accepts
    // it.
    line.value("--src", "DIR", "folder of level sources (*.txt, level 1 first in file-name order)",
               [&](const std::string& v) {
                   src = v;
                   return CommandLine::existingDirectory(v);
               });
    line.value("--out", "DIR", "write DIR/Levels/Levels.xml and DIR/Levels/LevelsOptions.xml",
               CommandLine::nonEmpty(out, "a directory"));
    line.flag("--check", checkOnly, "check the sources, and play every level with the level solver");
    line.value("--hints", "FILE",
               "with --check: once every level passes, write the hints file FILE from each\n"
               "level's intended solution",
               CommandLine::nonEmpty(hints, "a file"));
    line.value("--resources", "DIR", "for --check: the game's assets, searched before the built-in ones",
               CommandLine::existingDirectories(play.resources));
    line.value("--jobs", "J",
               "for --check: solver workers, 1 to 256 (default: one per processor); never\n"
               "more than the free memory holds",
               [&](const std::string& v) -> std::string {
                   long jobs = 0;
                   // The number is parsed first, so the range test sees a real value; 0 and
                   // negative numbers are refused too. The message and the help text spell out
                   // 256, so they must follow any change to kMaxJobs.
                   if (!CommandLine::wholeNumber(v, jobs) || jobs < 1 || jobs > SolveOptions::kMaxJobs) {
                       return "needs a number of workers from 1 to 256, not " + CommandLine::quoted(v);
                   }
                   play.jobs = static_cast<int>(jobs);
                   return "";
               });
    const CommandLine::Outcome parsed = line.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    // Either --out or --check is enough. Given together, the levels are checked first and written
    // only if they pass.
    if (src.empty() || (out.empty() && !checkOnly)) {
        return CommandLine::finish(line.error("give --src DIR, and --out DIR or --check"));
    }
    if (!hints.empty() && !checkOnly) {
        return CommandLine::finish(
            line.error("--hints needs --check: hints come only from solutions the solver has played"));
    }
    // Capped after parsing so that the memory limit binds an explicit --jobs as well as the
    // default. With a limit of 6, --jobs 16 becomes 6 and --jobs 2 stays 2.
    play.jobs = std::min(play.jobs,
                         SolveOptions::workerLimit(SolveOptions::availableMemoryKiB(), kOtherCheckWorkers));

    levels::LevelConverter converter;
    if (!converter.load(src)) {
        for (const levels::Diagnostic& d : converter.problems()) {
            std::cerr << d.text() << "\n";
        }
        return levels::LevelConverter::kBadSource;
    }
    if (checkOnly) {
        std::vector<levels::Diagnostic> problems;
        if (!levels::SolutionCheck::check(converter, play, problems)) {
            for (const levels::Diagnostic& d : problems) {
                std::cerr << d.text() << "\n";
            }
            return levels::LevelConverter::kBadSource;
        }
        std::string error;
        // An empty name means no hints were asked for. A failure here ends the run before --out is
        // handled, so no level files are written either.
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
    // The wording follows --out alone: a run with both --check and --out reports "written to", and
    // one with only --check reports "checked".
    std::cout << "quelvaro-levels: " << converter.levels().size() << " levels "
              << (out.empty() ? "checked" : "written to " + out + "/Levels") << "\n";
    return levels::LevelConverter::kOk;
}
