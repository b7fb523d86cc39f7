/*
 * Turns the arguments of the command line into checked settings. One pass reads the options in any
 * order through two local helpers, one for a plain value and one for a number with a lower bound.
 * Cells and speeds are gathered apart and crossed into screen classes only at the end, when both
 * lists are final. The first bad argument stops the parse with a message, and the output may then
 * be partly filled.
 */
#include "SolveOptions.h"

#include <sched.h>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <thread>

namespace {
bool parseInt(const std::string& text, int& out) {
    // strtol reports overflow only through errno and never resets it, so an old error would make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The whole text must be a number: "12x" stops at the x and is refused. `out` is written only
    // on success.
    if (text.empty() || errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Empty parts are kept, so "32,,48" gives "32", "" and "48", and an empty text gives one empty
// part. The callers then refuse them instead of skipping them.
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
}  // namespace

const char* SolveOptions::usage() {
    return "usage: quelvaro-solve [--resources DIR]... (--level N | --all) [--max-units K]\n"
           "                      [--cells 32,48,64,72,80] [--speeds normal,fast] [--list N] [--jobs J]\n"
           "                      [--json] [--table] [--max-steps N] [--exhaustive]";
}

int SolveOptions::processors() {
    cpu_set_t set;
    // Counts the processors this process is allowed on: pinned to 2 of 16, it gives 2. The
    // fallback may report 0 when the number is unknown, hence the minimum of 1.
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

bool SolveOptions::parse(const std::vector<std::string>& args, SolveOptions& out, std::string& error) {
    std::vector<int> cells = {32, 48, 64, 72, 80};
    std::vector<bool> speeds = {false, true};
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::string v;
        // Takes the next argument and moves `i` past it, so that the loop does not read it as an
        // option. It is taken as it stands, even if it begins with dashes.
        auto value = [&] {
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        // A number below `least` has already been stored in `target` when this returns false, so
        // the caller must give up the parse.
        auto number = [&](int& target, int least, const char* what) {
            if (!value()) {
                return false;
            }
            if (!parseInt(v, target) || target < least) {
                error = a + " needs " + what + ", not '" + v + "'";
                return false;
            }
            return true;
        };
        if (a == "--resources") {
            if (!value()) {
                return false;
            }
            // The option may be repeated; the directories keep the order given.
            out.resources.push_back(v);
        } else if (a == "--level" || a == "--all") {
            // One flag serves both options, so a second --level is refused just as --level with
            // --all is.
            if (haveLevel) {
                error = "give one of --level N and --all, once";
                return false;
            }
            haveLevel = true;
            out.all = a == "--all";
            if (!out.all && !number(out.level, 1, "a level number from 1")) {
                return false;
            }
        } else if (a == "--max-units") {
            if (!number(out.maxUnits, 0, "a number of units, 0 or more")) {
                return false;
            }
        } else if (a == "--cells") {
            if (!value()) {
                return false;
            }
            // The list replaces the defaults, and a later --cells replaces an earlier one.
            cells.clear();
            for (const std::string& part : splitCommas(v)) {
                int cell = 0;
                // A repeated size would make the same screen class twice. An empty part fails as a
                // number, so the list cannot end up empty.
                if (!parseInt(part, cell) ||
                    (cell != 32 && cell != 48 && cell != 64 && cell != 72 && cell != 80) ||
                    std::find(cells.begin(), cells.end(), cell) != cells.end()) {
                    error = "--cells takes different sizes among 32, 48, 64, 72 and 80, not '" + v + "'";
                    return false;
                }
                cells.push_back(cell);
            }
        } else if (a == "--speeds") {
            if (!value()) {
                return false;
            }
            speeds.clear();
            for (const std::string& part : splitCommas(v)) {
                // Any other word gives false here as "normal" does, so the text itself is checked
                // before the search for duplicates.
                const bool fast = part == "fast";
                if ((part != "normal" && part != "fast") ||
                    std::find(speeds.begin(), speeds.end(), fast) != speeds.end()) {
                    error = "--speeds takes normal, fast or both, not '" + v + "'";
                    return false;
                }
                speeds.push_back(fast);
            }
        } else if (a == "--list") {
            if (!number(out.list, 0, "a number of solutions, 0 or more")) {
                return false;
            }
        } else if (a == "--jobs") {
            if (!number(out.jobs, 1, "a number of workers, 1 or more")) {
                return false;
            }
        } else if (a == "--max-steps") {
            if (!number(out.maxSteps, 1, "a positive number")) {
                return false;
            }
        } else if (a == "--json") {
            out.json = true;
        } else if (a == "--table") {
            out.table = true;
        } else if (a == "--exhaustive") {
            out.exhaustive = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    if (!haveLevel) {
        error = "give --level N or --all";
        return false;
    }
    out.classes.clear();
    // The defaults give ten classes: 32 normal, 32 fast, 48 normal and so on. The order matters,
    // since whole runs are made at the first one: "--speeds fast,normal" makes that 32 fast.
    for (int cell : cells) {
        for (bool fast : speeds) {
            out.classes.push_back({cell, fast});
        }
    }
    // --jobs refuses 0, so 0 here means that the option was not given.
    if (out.jobs == 0) {
        out.jobs = processors();
    }
    return true;
}
