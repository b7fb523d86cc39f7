/*
 * Turns the launcher's arguments into a LaunchOptions and builds the help text. Both parse and
 * usage make a CommandLine and pass it through define, so the help shows the same options that the
 * parser takes. Each option's handler writes into the LaunchOptions given to define and answers
 * with an empty string to accept the value, or with the message that refuses it. Rules that join
 * several options are checked after the whole line has been read.
 */
#include "LaunchOptions.h"

#include "base/KeyBindings.h"
#include "base/WorldSize.h"

namespace {

const char* const kSynopsis = "[options]";
const char* const kAbout =
    "A pirate puzzle game: place gold and wooden columns, press GO, and the pirate walks by one\n"
    "fixed rule through the levels of the world to its eight treasures.";
// Ends with the heading of the key list, because notes() puts the key table straight after it; the
// line break before the closing delimiter starts the table on its own line.
const char* const kNotes = R"(Script commands (--script FILE):
  FRAME COMMAND ARGS      one command a line; frames count from 1, # starts a comment, and X Y
                          are window pixels from the top-left
  down|move|up ID X Y     a touch: id 0 is the mouse's left button, other ids are fingers
  tap X Y                 a mouse click
  rtap|rdown|rup X Y      a click, press or release of the mouse's right button
  hover X Y               the mouse with no button down (outside the window it leaves)
  wheel STEPS X Y         the mouse wheel (positive rolls away)
  key NAME                a key as SDL names it (Space, Return, 1, F, F11, Escape), with ctrl+,
                          alt+ or shift+ in front for a modifier (ctrl+q, alt+Return, shift+Tab)
  resize W H              the window's new size in pixels
  text WORDS              typed text, as a keyboard types it (one space between words)
  drop PATH               a file dropped on the window
  settle                  wait while the workshop's solver works (two minutes at most); the
                          commands after it come as many frames later
  pad attach|detach       a virtual game controller plugged in, pulled out
  pad BUTTON              its button pressed for a frame (A, B, Start, Left Shoulder, Up, ...),
                          heard a frame later; the same button again needs a frame between
  pad stick X Y           its left stick, each from -1 to 1 (y down), held until the next
  back                    the Back key
  shot PATH               the window as a PNG
  tree PATH               the running scene's node tree as JSON
  quit                    end after this frame

Mouse:
  click                   what a finger would tap
  pointer                 on the map while planning, the cell under it shows what a click would
                          place or take back
  wheel                   zooms the level map about the pointer

Keys and controller buttons (the left stick is the d-pad; the settings file changes them):
)";
const char* const kAfterKeys = R"(
In the workshop's editor GO tests the level, place puts the palette's element on the cursor's cell
and the arrows move the cursor; in its list the arrows choose a level and press plays it.
The editor's mouse: a click places, a drag paints ground, a right-click (or a finger
held still) erases, the wheel turns the element under the pointer or the palette's.
Progress is saved as it is made. A minimised window, or one that loses the keyboard, pauses the
game and its music. After a run, its trail shows until the next GO or placement.

Exit status:
  0                       a normal end
  1                       no window could be had
  2                       unusable options or script)";

// The largest window side the game takes (the largest texture the renderer makes).
const long kMaxWindowSide = 16384;

// Splits at the first 'x', so both sides must be whole numbers by themselves: "1200x800" gives
// 1200 and 800. w and h are written only when both sides pass, so a refused size leaves them as
// they were.
bool parseSize(const std::string& text, int& w, int& h) {
    const auto x = text.find('x');
    long lw = 0, lh = 0;
    if (x == std::string::npos || !CommandLine::wholeNumber(text.substr(0, x), lw) ||
        !CommandLine::wholeNumber(text.substr(x + 1), lh)) {
        return false;
    }
    // Checked while still long: the bounds make the casts to int below lossless.
    if (lw < 1 || lh < 1 || lw > kMaxWindowSide || lh > kMaxWindowSide) {
        return false;
    }
    w = static_cast<int>(lw);
    h = static_cast<int>(lh);
    return true;
}

// The handlers keep references to `o` and run later, inside line.parse, so `o` must live at least
// as long as `line` is used for parsing.
void define(CommandLine& line, LaunchOptions& o) {
    line.value("--window", "WxH",
               "window size in pixels (default: the size it was left at, else 960x640); it\n"
               "fixes the screen class, which stays when the window is resized later (down\n"
               "to 480x320)",
               [&o](const std::string& v) -> std::string {
                   o.windowGiven = true;
                   return parseSize(v, o.windowWidth, o.windowHeight)
                              ? ""
                              : "needs a size WxH, for example 1200x800, not " + CommandLine::quoted(v);
               });
    line.flag("--fullscreen", o.fullscreen, "start in desktop fullscreen");
    line.flag("--headless", o.headless, "run without a visible window (for tests and reviews)");
    // The number is read straight into o.frames. Zero is refused, so an accepted value is at least
    // 1 and cannot be mistaken for the default -1, which means no limit.
    line.value("--frames", "N", "headless: stop after N frames", [&o](const std::string& v) -> std::string {
        return CommandLine::wholeNumber(v, o.frames) && o.frames >= 1
                   ? ""
                   : "needs a positive number of frames, not " + CommandLine::quoted(v);
    });
    line.value("--script", "FILE", "timed input and screenshots (below)",
               CommandLine::nonEmpty(o.scriptFile, "a file"));
    line.value("--resources", "DIR", "searched before the built-in assets (repeatable; each must exist)",
               CommandLine::existingDirectories(o.resourceDirs));
    line.value("--writable", "DIR", "where progress is kept (default: $XDG_DATA_HOME/quelvaro)",
               CommandLine::nonEmpty(o.writableDir, "a directory"));
    line.value("--connection-url", "URL", "address of the online check (default http://httpbin.org/ip)",
               CommandLine::nonEmpty(o.connectionUrl, "a URL"));
    // Captured by value below: the handler runs after define has returned, when this local string
    // is gone.
    const std::string last = std::to_string(WorldSize::levels);
    line.value("--level", "N", "go from the loading picture straight into level N (1-" + last + ")",
               [&o, last](const std::string& v) -> std::string {
                   long n = 0;
                   // Level 0 is refused, which keeps 0 in o.level free to mean that no level was
                   // asked for.
                   if (!CommandLine::wholeNumber(v, n) || n < 1 || n > WorldSize::levels) {
                       return "needs a level number from 1 to " + last + ", not " + CommandLine::quoted(v);
                   }
                   o.level = static_cast<int>(n);
                   return "";
               });
    line.value("--import", "FILE",
               "bring a level source file into the workshop and start there; a file that does not\n"
               "read stops the start with its line and status 2, and nothing changes",
               CommandLine::nonEmpty(o.importFile, "a file"));
    line.value("--store-url", "URL", "the page the rating prompt's yes button opens (default: none)",
               CommandLine::nonEmpty(o.storeUrl, "a URL"));
    // The pointer is used unchecked, so CommandLine must have set up its version option before
    // define runs; only its description is replaced here.
    line.app().get_version_ptr()->description(
        "the version and where the game's pictures and sounds are read from");
}

// The keys are the table's, as they are by default.
std::string notes() {
    // The table comes from a fresh KeyBindings, so keys changed in the settings file do not show
    // in the help.
    return kNotes + KeyBindings().helpText() + kAfterKeys;
}

}  // namespace

CommandLine::Outcome LaunchOptions::parse(const std::vector<std::string>& args, LaunchOptions& out) {
    // Clears whatever the caller's object held, so an option that is not given has its default
    // from the header.
    out = LaunchOptions{};
    CommandLine line("quelvaro", kSynopsis, kAbout, notes());
    define(line, out);
    CommandLine::Outcome outcome = line.parse(args);
    // Checked here and not in the handler of --frames, since --headless or --script may come later
    // on the line. A script also allows the limit: "--frames 100" alone is refused, while
    // "--frames 100 --script FILE" passes with a visible window.
    if (outcome.kind == CommandLine::Outcome::Run && out.frames > 0 && !out.headless &&
        out.scriptFile.empty()) {
        return line.error("--frames is for headless runs (add --headless)");
    }
    return outcome;
}

std::string LaunchOptions::usage() {
    // Only gives the handlers something to refer to; no arguments are parsed, so it is never
    // filled.
    LaunchOptions ignored;
    CommandLine line("quelvaro", kSynopsis, kAbout, notes());
    define(line, ignored);
    return line.help();
}
