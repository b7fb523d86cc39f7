/*
 * Turns the command line into a SimOptions in one pass from left to right, stopping at the first
 * malformed argument with a message in `error`. parse splits off an inline value, one shared
 * lambda fetches the value of the matched option, and parseInt and parsePair make numbers of it.
 * Fields are written as arguments are read, so after a failure `out` may be half filled.
 */
#include "SimOptions.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

namespace {
// Takes the whole text or nothing: "+7" and " 7" pass, "7x" and "7 " do not, and `out` changes
// only on success.
bool parseInt(const std::string& text, int& out) {
    if (text.empty()) {
        return false;
    }
    // strtol sets errno on overflow but never clears it, so an old error would make a good number
    // fail.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(text.c_str(), &end, 10);
    // The INT bounds matter where long is wider than int: 3000000000 converts without an error
    // there but would not fit `out`.
    if (errno != 0 || end == text.c_str() || *end != '\0' || v < INT_MIN || v > INT_MAX) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool parsePair(const std::string& text, int& a, int& b) {
    const std::size_t comma = text.find(',');
    if (comma == std::string::npos) {
        return false;
    }
    // Only the first comma splits, so "1,2,3" fails on "2,3". When the second half fails, `a` has
    // already been written.
    return parseInt(text.substr(0, comma), a) && parseInt(text.substr(comma + 1), b);
}
}  // namespace

const char* SimOptions::usage() {
    return "usage: quelvaro-sim (--level N | --world X,Y) [--resources DIR]... [--writable DIR] [--cell N]\n"
           "                    [--fast] [--gold X,Y]... [--column X,Y]... [--max-steps N] [--trace]";
}

bool SimOptions::parse(const std::vector<std::string>& args, SimOptions& out, std::string& error) {
    bool haveLevel = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // "--name=value" is the same as "--name value".
        std::string a = args[i];
        std::optional<std::string> inlineValue;
        // Cuts at the first '=', so "--writable=/a=b" gives "/a=b". An empty inline value still
        // counts as given and does not use up the next argument.
        if (const std::size_t eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = a.substr(eq + 1);
            a.erase(eq);
            if (a == "--fast" || a == "--trace") {
                error = "option " + a + " takes no value";
                return false;
            }
        }
        // Advancing `i` keeps the loop from reading the value as an option. The next argument is
        // taken even if it starts with "--".
        auto value = [&](std::string& v) {
            if (inlineValue) {
                v = *inlineValue;
                return true;
            }
            if (i + 1 >= args.size()) {
                error = "option " + a + " needs a value";
                return false;
            }
            v = args[++i];
            return true;
        };
        std::string v;
        if (a == "--level") {
            if (!value(v)) {
                return false;
            }
            // Testing haveLevel first leaves the earlier choice untouched and picks the message.
            if (haveLevel || !parseInt(v, out.level)) {
                error = haveLevel ? "give one of --level and --world, once"
                                  : "--level needs a number, not '" + v + "'";
                return false;
            }
            haveLevel = true;
        } else if (a == "--world") {
            if (!value(v)) {
                return false;
            }
            if (haveLevel || !parsePair(v, out.worldX, out.worldY)) {
                error = haveLevel ? "give one of --level and --world, once"
                                  : "--world needs X,Y, not '" + v + "'";
                return false;
            }
            out.byWorld = true;
            haveLevel = true;
        } else if (a == "--resources") {
            if (!value(v)) {
                return false;
            }
            out.resources.push_back(v);
        } else if (a == "--writable") {
            if (!value(v)) {
                return false;
            }
            out.writable = v;
        } else if (a == "--cell") {
            if (!value(v)) {
                return false;
            }
            if (!parseInt(v, out.cell) ||
                (out.cell != 32 && out.cell != 48 && out.cell != 64 && out.cell != 72 && out.cell != 80)) {
                error = "--cell must be 32, 48, 64, 72 or 80, not '" + v + "'";
                return false;
            }
        } else if (a == "--fast") {
            out.fast = true;
        } else if (a == "--gold" || a == "--column") {
            if (!value(v)) {
                return false;
            }
            Placement p{a == "--gold" ? ITEM_GOLD : ITEM_COLUMN, 0, 0};
            if (!parsePair(v, p.x, p.y) || p.x < 0 || p.x > 12 || p.y < 0 || p.y > 9) {
                error = a + " needs a cell X,Y with X in 0..12 and Y in 0..9, not '" + v + "'";
                return false;
            }
            // Order and repeats are kept, since units are placed in this order and a second lift
            // on a cell can take the first unit back.
            out.placements.push_back(p);
        } else if (a == "--max-steps") {
            if (!value(v)) {
                return false;
            }
            if (!parseInt(v, out.maxSteps) || out.maxSteps < 1) {
                error = "--max-steps needs a positive number, not '" + v + "'";
                return false;
            }
        } else if (a == "--trace") {
            out.trace = true;
        } else {
            error = "unknown option '" + a + "'";
            return false;
        }
    }
    // A flag is needed because level 0 is also the default; "--level 0" passes here and
    // Simulator::setUp refuses it.
    if (!haveLevel) {
        error = "give --level N or --world X,Y";
        return false;
    }
    return true;
}
