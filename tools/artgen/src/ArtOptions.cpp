/*
 * Turns the argument strings into an ArtOptions value in one pass over pairs of option and value,
 * then filters the table of screen classes by the chosen heights. A failed parse explains itself
 * in error and can leave out half filled, so use the result only after true.
 */
#include "ArtOptions.h"

#include <algorithm>

#include "ScreenClass.h"

#ifndef QUELVARO_FONT_FILE
// Applies when the build defines no path of its own; --font replaces either one at run time.
#define QUELVARO_FONT_FILE "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
#endif

namespace artgen {

const char* ArtOptions::usage() {
    return "usage: quelvaro-artgen --out DIR [--levels FILE] [--class 320|480|640|720|800]... [--sheets DIR] "
           "[--font FILE]";
}

// Leave the program name out of args: its first element is already read as an option.
bool ArtOptions::parse(const std::vector<std::string>& args, ArtOptions& out, std::string& error) {
    out = ArtOptions{};
    out.fontFile = QUELVARO_FONT_FILE;
    std::vector<int> chosen;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool takesValue =
            a == "--out" || a == "--levels" || a == "--class" || a == "--sheets" || a == "--font";
        if (!takesValue) {
            error = "unknown option '" + a + "'";
            return false;
        }
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = "option " + a + " needs a value";
            return false;
        }
        const std::string& v = args[++i];
        if (a == "--out") {
            out.outDir = v;
        } else if (a == "--levels") {
            out.levelsFile = v;
        } else if (a == "--sheets") {
            out.sheetsDir = v;
        } else if (a == "--font") {
            out.fontFile = v;
        } else {
            const ScreenClass* c = nullptr;
            // At most four digits keep std::stoi from throwing; the empty value was refused above.
            if (v.find_first_not_of("0123456789") == std::string::npos && v.size() <= 4) {
                c = ScreenClass::find(std::stoi(v));
            }
            if (c == nullptr) {
                error = "--class takes 320, 480, 640, 720 or 800, not '" + v + "'";
                return false;
            }
            chosen.push_back(c->height);
        }
    }
    if (out.outDir.empty()) {
        error = "--out DIR is required";
        return false;
    }
    // Walking the table instead of chosen gives the table's order and drops repeats: 640 given
    // twice yields one 640.
    for (const ScreenClass& c : ScreenClass::all()) {
        if (chosen.empty() || std::find(chosen.begin(), chosen.end(), c.height) != chosen.end()) {
            out.classes.push_back(c.height);
        }
    }
    return true;
}

}  // namespace artgen
