/*
 * Translates the command line into an ArtOptions: it registers each option with a CommandLine,
 * lets that parse the arguments, then checks what is required and fills in the classes. The values
 * are only meaningful when the outcome is Run.
 */
#include "ArtOptions.h"

#include <algorithm>

#include "ScreenClass.h"

#ifndef QUELVARO_FONT_FILE
// Used only if the build does not define the path; --font overrides either one.
#define QUELVARO_FONT_FILE "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"
#endif

namespace artgen {

namespace {

const char* const kAbout =
    "Draws every picture of the game with cairo for the five screen classes, packs the atlases and\n"
    "writes their descriptions, the offsets, the loading pictures and the program's icon.";
const char* const kNotes =
    "Exit status:\n"
    "  0                       done\n"
    "  1                       a file could not be read or written\n"
    "  2                       a wrong option";

}  // namespace

CommandLine::Outcome ArtOptions::parse(const std::vector<std::string>& args, ArtOptions& out) {
    // Clears what an earlier call may have left. The font default has to follow this reset and
    // precede the parsing, or it would be lost or would replace the user's choice.
    out = ArtOptions{};
    out.fontFile = QUELVARO_FONT_FILE;
    std::vector<int> chosen;
    CommandLine line("quelvaro-artgen",
                     "--out DIR [--levels FILE] [--class H]... [--sheets DIR] [--font FILE]", kAbout, kNotes);
    line.value("--out", "DIR", "where the assets go (required)",
               CommandLine::nonEmpty(out.outDir, "a directory"));
    line.value("--levels", "FILE",
               "the level file the level previews are drawn from (default: numbered cards)",
               CommandLine::nonEmpty(out.levelsFile, "a file"));
    line.value("--class", "H",
               "draw only the screen class of game height H (320, 480, 640, 720 or 800);\n"
               "repeatable; default all five",
               [&](const std::string& v) -> std::string {
                   // The handler returns an empty text for success and the complaint otherwise.
                   // The upper limit keeps the cast to int in range: 99999 never reaches find,
                   // leaves c null and is refused like any unknown height.
                   long height = 0;
                   const ScreenClass* c = nullptr;
                   if (CommandLine::wholeNumber(v, height) && height > 0 && height <= 10000) {
                       c = ScreenClass::find(static_cast<int>(height));
                   }
                   if (c == nullptr) {
                       return "takes 320, 480, 640, 720 or 800, not " + CommandLine::quoted(v);
                   }
                   chosen.push_back(c->height);
                   return "";
               });
    line.value("--sheets", "DIR", "also write the contact sheets and samples for looking at the art",
               CommandLine::nonEmpty(out.sheetsDir, "a directory"));
    line.value("--font", "FILE", "the TrueType font for text inside pictures (default: Comfortaa Bold)",
               CommandLine::nonEmpty(out.fontFile, "a file"));

    const CommandLine::Outcome outcome = line.parse(args);
    if (outcome.kind != CommandLine::Outcome::Run) {
        return outcome;
    }
    // Checked only after a Run outcome, so an outcome that ends the program is passed on even
    // without --out.
    if (out.outDir.empty()) {
        return line.error("--out DIR is required");
    }
    // Walking the known classes instead of the chosen list fixes the order and drops repeats:
    // --class 800 --class 320 --class 800 yields 320 and 800 once each.
    for (const ScreenClass& c : ScreenClass::all()) {
        if (chosen.empty() || std::find(chosen.begin(), chosen.end(), c.height) != chosen.end()) {
            out.classes.push_back(c.height);
        }
    }
    return outcome;
}

}  // namespace artgen
