// quelvaro-verdict: the level solver's verdict on level sources, for the workshop and for designers.
#include "CommandLine.h"
#include "SolveOptions.h"
#include "VerdictEngine.h"
#include "VerdictService.h"
#include "levelsource/LevelSourceParser.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kAbout =
    "The workshop's verdict: plays each level source with the level solver and prints, as one JSON\n"
    "line per source, whether it can be won, with how few units, how many minimal solutions it has,\n"
    "the share of random placements that win, the placements that win on some screens and not on\n"
    "others, what GO alone does, and whether its intended solution works or has a shortcut.";
const char* const kNotes =
    "With --serve it reads requests on standard input instead, one after the other, and answers each\n"
    "on standard output (the game's workshop runs it so): a line 'judge ID BYTES' followed by that many\n"
    "bytes of source, or 'stop'; a new request stops the search under way.\n"
    "\n"
    "Exit status:\n"
    "  0                       every source was judged\n"
    "  1                       a run worker failed\n"
    "  2                       bad options, or a source that cannot be read or is refused";

// Every source is a level of its own; at most this many bytes are read of one.
const std::size_t kMostSourceBytes = 1 << 20;

}  // namespace

// Parses the options, then either hands over to the service or judges the files in the order
// given. In file mode nothing is judged unless every source was accepted.
int main(int argc, char** argv) {
    VerdictEngine::Settings settings;
    // The default never exceeds the processor count; --jobs may replace it, and the memory limit
    // further down applies to both.
    settings.jobs = std::min(2, SolveOptions::processors());
    bool serve = false;
    std::vector<std::string> files;
    CommandLine line("quelvaro-verdict", "[--resources DIR]... [--jobs J] (--serve | FILE...)", kAbout,
                     kNotes);
    line.value("--resources", "DIR", "the game's assets, searched before the built-in ones",
               CommandLine::existingDirectories(settings.resources));
    line.value("--jobs", "J", "workers of the search, 1 to 256 (default: 2, or 1 on one processor)",
               [&](const std::string& v) -> std::string {
                   long jobs = 0;
                   // The range is checked on the long before it is narrowed to int, and a rejected
                   // value leaves the setting as it was.
                   if (!CommandLine::wholeNumber(v, jobs) || jobs < 1 || jobs > SolveOptions::kMaxJobs) {
                       return "needs a number of workers from 1 to 256, not " + CommandLine::quoted(v);
                   }
                   settings.jobs = static_cast<int>(jobs);
                   return "";
               });
    line.flag("--serve", serve, "answer requests on standard input (see below)");
    line.app().add_option("FILE", files, "level sources to judge");
    const CommandLine::Outcome parsed = line.parse(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.kind != CommandLine::Outcome::Run) {
        return CommandLine::finish(parsed);
    }
    // True when both are given and also when neither is: with --serve and a file both sides are
    // true, with nothing at all both are false.
    if (serve == !files.empty()) {
        return CommandLine::finish(line.error("give --serve or level sources to judge, not both"));
    }
    // Lowers the count without a message: if the limit comes to 3, --jobs 8 runs 3 workers. It
    // stands before the split so that both modes get the same cap.
    settings.jobs = std::min(settings.jobs, SolveOptions::workerLimit(SolveOptions::availableMemoryKiB(), 9));

    if (serve) {
        return VerdictService::serve(settings, 0, 1);
    }
    // Every source is read before the workers start, so that a bad one costs nothing.
    std::vector<levels::LevelSource> sources;
    // Set by any bad file, but the loop still goes through the rest, so one run shows the problems
    // of all of them.
    bool refused = false;
    for (const std::string& file : files) {
        std::ifstream in(file, std::ios::binary);
        // One byte more than the limit is asked for, to tell a file that just fits from one that
        // is too large without reading it whole. A file of 1048576 bytes passes; a longer one
        // fills the buffer to 1048577 and is refused.
        std::string text(kMostSourceBytes + 1, '\0');
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        // Cuts the text to what was really read; otherwise a short file would be parsed with a
        // tail of zero bytes.
        text.resize(static_cast<std::size_t>(std::max<std::streamsize>(in.gcount(), 0)));
        std::vector<levels::Diagnostic> problems;
        levels::LevelSource level;
        // A file shorter than the buffer sets the fail and end-of-file bits in normal use, so only
        // the bad bit is taken as a read error.
        if (!in.is_open() || in.bad()) {
            problems.push_back({file, 0, "cannot be read"});
        } else if (text.size() > kMostSourceBytes) {
            problems.push_back({file, 0, "is larger than any level source (1 MiB)"});
        } else {
            levels::LevelSourceParser(file, problems).parse(text, level);
        }
        for (const levels::Diagnostic& d : problems) {
            std::cerr << d.text() << "\n";
        }
        // Goes by the diagnostics and not by the parser's return value, so any diagnostic at all
        // refuses the source.
        refused = refused || !problems.empty();
        // Added even when refused, which keeps sources[i] and files[i] at the same index for the
        // output below.
        sources.push_back(level);
    }
    if (refused) {
        return 2;
    }
    VerdictEngine engine;
    std::string error;
    if (!engine.start(settings, error)) {
        std::cerr << "quelvaro-verdict: " << error << "\n";
        return 1;
    }
    for (std::size_t i = 0; i < sources.size(); ++i) {
        levels::LevelVerdict verdict;
        // No stop callback is passed here, so any result but done is treated as a failure and ends
        // the run; verdicts already printed stand.
        if (engine.judge(sources[i], verdict, error) != VerdictEngine::kDone) {
            std::cerr << "quelvaro-verdict: " << error << "\n";
            return 1;
        }
        nlohmann::json out = {{"file", files[i]}, {"verdict", nlohmann::json::parse(verdict.toJson())}};
        // The flush at each line lets a reader on a pipe see a verdict as soon as it is found,
        // while later sources are still being judged.
        std::cout << out.dump() << std::endl;
    }
    return 0;
}
