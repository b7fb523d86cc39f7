/*
 * Turns the simulator's command line into a SimOptions. Each option is registered with a small
 * reader that stores its value in the result and returns an empty string, or returns the message
 * that refuses it. The readers hold references to the result and to local state, so registering
 * and parsing happen within one call. A rule that spans options, that a level must be named, is
 * tested after parsing.
 */
#include "SimOptions.h"

#include <climits>

namespace {

const char* const kAbout =
    "The game world without a window: loads a level, lets the pirate walk in, places the units\n"
    "given, presses GO and reports what happened as JSON (the last line of standard output).";
const char* const kNotes =
    "Cells are X,Y with x 0..12 from the left and y 0..9 from the bottom. Outcomes: door, goal,\n"
    "death, timeout, begin_timeout, begin_death.\n"
    "\n"
    "Exit status:\n"
    "  0                       a completed run, whatever its outcome\n"
    "  2                       bad input: an option, a level that does not exist, a folder";

// Goes through long so that a number too large for int is refused rather than cut down; on failure
// out keeps its old value.
bool parseInt(const std::string& text, int& out) {
    long v = 0;
    if (!CommandLine::wholeNumber(text, v) || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

// Splits at the first comma, so "3,4" gives a = 3 and b = 4. When only the second half is bad, a
// has already been overwritten, so callers must not use the pair after a false return.
bool parsePair(const std::string& text, int& a, int& b) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    return parseInt(text.substr(0, comma), a) && parseInt(text.substr(comma + 1), b);
}

}  // namespace

// Starts from a fresh SimOptions, so nothing carries over from an earlier call. Unless the outcome
// is Run, out may be only partly filled.
CommandLine::Outcome SimOptions::parse(const std::vector<std::string>& args, SimOptions& out) {
    out = SimOptions{};
    CommandLine line("quelvaro-sim", "(--level N | --world X,Y) [options]", kAbout, kNotes);
    bool haveLevel = false;
    // Builds the readers for --level and --world around one shared haveLevel flag. atWorld is
    // captured by copy because the parameter is gone by the time the reader runs.
    auto levelReader = [&](bool atWorld) {
        return [&, atWorld](const std::string& v) -> std::string {
            // Catches a repeated option as well as a mix: "--level 3 --level 4" is refused at the
            // second one.
            if (haveLevel) {
                return "give one of --level and --world, once";
            }
            haveLevel = true;
            out.byWorld = atWorld;
            if (atWorld) {
                return parsePair(v, out.worldX, out.worldY) ? "" : "needs X,Y, not " + CommandLine::quoted(v);
            }
            return parseInt(v, out.level) ? "" : "needs a number, not " + CommandLine::quoted(v);
        };
    };
    line.value("--level", "N", "the level to play, by its number in the level file", levelReader(false));
    line.value("--world", "X,Y", "the level to play, by its place on the world grid", levelReader(true));
    line.value("--resources", "DIR", "searched before the built-in assets (repeatable; each must exist)",
               CommandLine::existingDirectories(out.resources));
    line.value("--writable", "DIR",
               "the writable directory (default: a fresh temporary one, removed at exit);\n"
               "created when missing, refused (status 2) when it takes no files",
               CommandLine::nonEmpty(out.writable, "a directory"));
    line.value("--cell", "N", "32, 48, 64, 72 or 80 (default 32)", [&](const std::string& v) -> std::string {
        int c = 0;
        if (!parseInt(v, c) || (c != 32 && c != 48 && c != 64 && c != 72 && c != 80)) {
            return "must be 32, 48, 64, 72 or 80, not " + CommandLine::quoted(v);
        }
        out.cell = c;
        return "";
    });
    line.flag("--fast", out.fast, "logical step 1/30 s instead of 1/60 s");
    // Both options append to the same list, which keeps their order across kinds: "--gold 1,2
    // --column 3,4 --gold 5,6" is stored as gold, column, gold. The reader copies kind because the
    // loop variable ends with each pass.
    for (const tagItemType kind : {ITEM_GOLD, ITEM_COLUMN}) {
        const bool gold = kind == ITEM_GOLD;
        line.value(gold ? "--gold" : "--column", "X,Y",
                   gold ? "in the wait phase, one gold on cell (X,Y)"
                        : "the same for a column (gold and columns are placed in command-line order)",
                   [&, kind](const std::string& v) -> std::string {
                       Placement p{kind, 0, 0};
                       // The pair is parsed first, so the range tests see values from the text.
                       // The limits are inclusive: 12,9 is accepted and 13,0 is not.
                       if (!parsePair(v, p.x, p.y) || p.x < 0 || p.x > 12 || p.y < 0 || p.y > 9) {
                           return "needs a cell X,Y with X in 0..12 and Y in 0..9, not " +
                                  CommandLine::quoted(v);
                       }
                       out.placements.push_back(p);
                       return "";
                   });
    }
    line.value("--max-steps", "N", "give up after N logical steps of a phase (default 20000)",
               [&](const std::string& v) -> std::string {
                   // Writes straight into the result before testing the range, so a refused 0
                   // stays in maxSteps.
                   return parseInt(v, out.maxSteps) && out.maxSteps >= 1
                              ? ""
                              : "needs a positive number, not " + CommandLine::quoted(v);
               });
    line.flag("--trace", out.trace, "one JSON line per go-phase step before the result");

    const CommandLine::Outcome outcome = line.parse(args);
    // Applied only to an outcome of Run, so that an earlier error keeps its own message instead of
    // being replaced by this one.
    if (outcome.kind == CommandLine::Outcome::Run && !haveLevel) {
        return line.error("give --level N or --world X,Y");
    }
    return outcome;
}

// Wraps the other overload for callers that need only success and a message. Any outcome but Run
// counts as false, with its text in error; on success error is emptied.
bool SimOptions::parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    const CommandLine::Outcome outcome = parse(args, out);
    error = outcome.kind == CommandLine::Outcome::Run ? "" : outcome.text;
    return outcome.kind == CommandLine::Outcome::Run;
}
