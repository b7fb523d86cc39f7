/*
 * Turns the command line into checked settings and works out how many workers the machine can
 * carry. parse registers a reader for each option that takes a value; a reader stores what it
 * accepts or hands back the complaint to show. What depends on several options waits until the
 * whole line is read: the choice between one level and all, the screen classes and the number of
 * jobs. That number comes from the processors, the free memory and the count of classes, so the
 * classes have to be built first.
 */
#include "SolveOptions.h"

#include <sched.h>
#include <algorithm>
#include <climits>
#include <fstream>
#include <thread>

namespace {

const char* const kAbout =
    "The level solver: finds every way to solve a level with the units it gives, by playing the\n"
    "placements in the game world, and reports the smallest solutions, the most stars, each door\n"
    "and goal reached and what GO alone does.";
const char* const kNotes =
    "Exit status:\n"
    "  0                       every level asked for is solvable\n"
    "  1                       one is not (its report is printed all the same)\n"
    "  2                       bad options, a level that does not exist, a worker that could not start";

// The range is checked while the value is still a long, because the cast would wrap: where long
// has 64 bits, 4294967297 would become 1. On failure `out` keeps what it held.
bool parseInt(const std::string& text, int& out) {
    long v = 0;
    if (!CommandLine::wholeNumber(text, v) || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Empty parts are kept: "32,,48" gives three parts and an empty text gives one. The readers of
// lists thus get to refuse a stray comma instead of passing over it.
std::vector<std::string> splitCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const std::size_t comma = text.find(',', from);
        parts.push_back(text.substr(from, comma == std::string::npos ? std::string::npos : comma - from));
        if (comma == std::string::npos) {
            return parts;
        }
        from = comma + 1;
    }
}

// A reader of a whole number from `least` to `most`.
CommandLine::Reader number(int& target, int least, int most, const std::string& what) {
    // `target` is held by reference, so it must outlive the parsing, while `what` is copied. A
    // number out of range is already stored when the complaint goes back, so the target means
    // something only after the reader has accepted.
    return [&target, least, most, what](const std::string& v) -> std::string {
        if (!parseInt(v, target) || target < least || target > most) {
            return "needs " + what + ", not " + CommandLine::quoted(v);
        }
        return "";
    };
}

}  // namespace

int SolveOptions::processors() {
    cpu_set_t set;
    // The affinity mask counts rather than the machine: a process bound to 2 of 16 processors gets
    // 2. The call can fail where the kernel's mask is larger than cpu_set_t, and then the
    // library's count is used.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    // hardware_concurrency may answer 0 when it does not know, hence the floor of one.
    return std::max(1u, std::thread::hardware_concurrency());
}

int SolveOptions::workerLimit(long availableKiB, int otherWorkers) {
    if (availableKiB < 0) {
        return kMaxJobs;
    }
    // With 1048576 KiB free and 9 other workers, 294912 KiB are set aside and the remaining 753664
    // hold 23 workers. With 200000 KiB the difference is negative, and the clamp still grants one.
    const long fit = (availableKiB - std::max(0, otherWorkers) * kOtherWorkerKiB) / kWorkerKiB;
    return static_cast<int>(std::clamp<long>(fit, 1, kMaxJobs));
}

long SolveOptions::availableMemoryKiB() {
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    long value = 0;
    std::string unit;
    // Each pass takes a key, a number and a unit. A line without a unit, such as HugePages_Total,
    // would put the reading out of step and end the loop, but MemAvailable stands near the top,
    // before those.
    while (meminfo >> key >> value >> unit) {
        if (key == "MemAvailable:") {
            return value;
        }
    }
    return -1;
}

CommandLine::Outcome SolveOptions::parse(const std::vector<std::string>& args, SolveOptions& out) {
    // Done before any reader is made, since they write straight into the fields of `out`, and the
    // checks on level and jobs take 0 to mean not given.
    out = SolveOptions{};
    CommandLine line("quelvaro-solve", "(--level N | --all) [options]", kAbout, kNotes);
    std::vector<int> cells = {32, 48, 64, 72, 80};
    std::vector<bool> speeds = {false, true};
    line.value("--resources", "DIR",
               "searched before the built-in assets (repeatable; each must exist); a\n"
               "Levels/Levels.xml or Levels/LevelsOptions.xml there is the one used",
               CommandLine::existingDirectories(out.resources));
    const CommandLine::Reader levelNumber = number(out.level, 1, INT_MAX, "a level number from 1");
    line.value("--level", "N", "one level", [&](const std::string& v) -> std::string {
        // The level stays 0 until one is accepted, so a second --level is refused here. A mix with
        // --all is caught after parsing, whichever came first.
        return out.level != 0 ? "give one of --level N and --all, once" : levelNumber(v);
    });
    line.flag("--all", out.all, "every level of the level file");
    line.value("--max-units", "K", "search sets of at most K units (default: all the level's counters allow)",
               number(out.maxUnits, 0, INT_MAX, "a number of units, 0 or more"));
    line.value("--cells", "LIST",
               "the cell sizes every solution must work at (default 32,48,64,72,80); the\n"
               "search runs at the first",
               [&](const std::string& v) -> std::string {
                   // A list given replaces the default instead of adding to it.
                   cells.clear();
                   for (const std::string& part : splitCommas(v)) {
                       int cell = 0;
                       // Repeats are refused because each entry becomes a screen class with a
                       // worker of its own. The order is kept, as the first size decides where the
                       // search runs.
                       if (!parseInt(part, cell) ||
                           (cell != 32 && cell != 48 && cell != 64 && cell != 72 && cell != 80) ||
                           std::find(cells.begin(), cells.end(), cell) != cells.end()) {
                           return "takes different sizes among 32, 48, 64, 72 and 80, not " +
                                  CommandLine::quoted(v);
                       }
                       cells.push_back(cell);
                   }
                   return "";
               });
    line.value("--speeds", "LIST",
               "normal, fast or both (default normal,fast); the search runs fast if it\nis given",
               [&](const std::string& v) -> std::string {
                   speeds.clear();
                   for (const std::string& part : splitCommas(v)) {
                       // Any word but "fast" gives false here, even a misspelt one, so the word
                       // itself is checked before the search for repeats.
                       const bool fast = part == "fast";
                       if ((part != "normal" && part != "fast") ||
                           std::find(speeds.begin(), speeds.end(), fast) != speeds.end()) {
                           return "takes normal, fast or both, not " + CommandLine::quoted(v);
                       }
                       speeds.push_back(fast);
                   }
                   return "";
               });
    line.value("--list", "N", "name up to N solutions of the smallest size",
               number(out.list, 0, INT_MAX, "a number of solutions, 0 or more"));
    line.value("--jobs", "J",
               "search workers, 1 to 256 (default: one per processor this process may use);\n"
               "never more than the free memory holds (about 32 MB each)",
               number(out.jobs, 1, kMaxJobs, "a number of workers from 1 to 256"));
    line.flag("--json", out.json, "one JSON line per level instead of text");
    line.flag("--table", out.table, "the designers' table instead, with 1,000 random placements per level");
    line.value("--max-steps", "N",
               "a go phase still running after N logical steps is a timeout (default 20000)",
               number(out.maxSteps, 1, INT_MAX, "a positive number"));
    line.flag("--exhaustive", out.exhaustive,
              "run every set within the counters, without the pruning (slow)");

    const CommandLine::Outcome outcome = line.parse(args);
    if (outcome.kind != CommandLine::Outcome::Run) {
        return outcome;
    }
    // True in both bad cases: --all together with a level, and neither of them. The message is
    // then picked by which it was.
    if (out.all == (out.level != 0)) {
        return line.error(out.all ? "give one of --level N and --all, once" : "give --level N or --all");
    }
    out.classes.clear();
    // Speeds vary fastest: cells 48,32 with normal,fast give 48 normal, 48 fast, 32 normal, 32
    // fast. Solver::start relies on this order when it takes the first fast class.
    for (int cell : cells) {
        for (bool fast : speeds) {
            out.classes.push_back({cell, fast});
        }
    }
    // Each worker holds a game world of its own: asking for more than the memory holds would only
    // make the machine swap or the kernel kill them.
    const int limit = workerLimit(availableMemoryKiB(), static_cast<int>(out.classes.size()) - 1);
    // Zero jobs means none were asked for. With 8 processors and a limit of 23 the default is 8,
    // while --jobs 64 is cut to 23 without an error.
    out.jobs = std::min(out.jobs == 0 ? processors() : out.jobs, limit);
    return outcome;
}
