/*
 * Turns INI text into Settings and back, and carries it between the settings file and the one
 * shared instance behind current(). parse() hands each name and value to the reader of its
 * section, which either stores the value or returns the reason it could not. The path and two
 * flags are shared by the static methods: setFile() clears the flags, load() may forbid writing,
 * and save() obeys that. So the path has to be set before either of the other two does anything.
 */
#include "base/Settings.h"

#include "base/PrintableText.h"
#include "engine/FileUtils.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>

namespace {

// A settings file is a few hundred bytes; anything much larger is not one.
constexpr std::size_t kLargestFile = 64 * 1024;

std::string gFile;
// The file is there but could not be read: it is the player's, and stays as it is.
bool gKeepFile = false;
// Spares later saves the folder check; setFile() clears it because a new path may lie in another
// folder.
bool gFolderReady = false;

// The carriage return counts as blank because getline leaves it on lines with Windows endings.
// All-blank text needs its own exit, since substr would throw on npos.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Writes `out` only on success, so a refused value leaves the default in place. from_chars takes
// no leading plus, hence the skip; it must also use up the whole text, so "80%" fails, as do empty
// and overflowing numbers.
bool toInt(const std::string& text, long low, long high, int& out) {
    long v = 0;
    const char* first = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || end != last || v < low || v > high) {
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool toBool(std::string text, bool& out) {
    // The lambda takes unsigned char because tolower is undefined for negative values, which bytes
    // above 0x7f can be as plain char.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* yes : {"yes", "true", "on", "1"}) {
        if (text == yes) {
            out = true;
            return true;
        }
    }
    for (const char* no : {"no", "false", "off", "0"}) {
        if (text == no) {
            out = false;
            return true;
        }
    }
    return false;
}

// What one "name = value" line of a section sets; empty when it is fine, else why it is not.
std::string readWindow(Settings::Window& w, const std::string& name, const std::string& value) {
    if (name == "width" || name == "height") {
        const bool wide = name == "width";
        // The second conditional yields the field itself, so toInt() writes straight into the
        // width or the height.
        if (!toInt(value, wide ? Settings::kMinWidth : Settings::kMinHeight, Settings::kMaxSide,
                   wide ? w.width : w.height)) {
            return name + " must be a whole number from " +
                   std::to_string(wide ? Settings::kMinWidth : Settings::kMinHeight) + " to " +
                   std::to_string(Settings::kMaxSide);
        }
        return "";
    }
    if (name == "x" || name == "y") {
        if (!toInt(value, -Settings::kMaxSide * 4, Settings::kMaxSide * 4, name == "x" ? w.x : w.y)) {
            return name + " must be a whole number of pixels";
        }
        // Either coordinate sets this; if the file gives only one, the other stays at 0.
        w.hasPosition = true;
        return "";
    }
    if (name == "fullscreen") {
        return toBool(value, w.fullscreen) ? "" : "fullscreen must be yes or no";
    }
    return "no setting '" + PrintableText::of(name) + "' in [window]";
}

std::string readAudio(Settings& s, const std::string& name, const std::string& value) {
    if (name == "music" || name == "sound") {
        return toInt(value, 0, 100, name == "music" ? s.musicVolume : s.soundVolume)
                   ? ""
                   : name + " must be a whole number from 0 to 100";
    }
    return "no setting '" + PrintableText::of(name) + "' in [audio]";
}

std::string readKeys(KeyBindings& keys, const std::string& name, const std::string& value) {
    // ACTION_COUNT is past the last action and would be out of range as an index; the return below
    // keeps it from reaching setKeys().
    tagInputAction action = ACTION_COUNT;
    if (!KeyBindings::find(name, action)) {
        return "no action '" + PrintableText::of(name) + "' in [keys]";
    }
    std::string bad;
    return keys.setKeys(action, value, bad) ? "" : "'" + PrintableText::of(bad) + "' is no key";
}

}  // namespace

Settings& Settings::current() {
    static Settings settings;
    return settings;
}

// Coordinates count only when a position is set, just as format() writes them only then.
bool Settings::Window::operator==(const Window& o) const {
    return width == o.width && height == o.height && hasPosition == o.hasPosition &&
           (!hasPosition || (x == o.x && y == o.y)) && fullscreen == o.fullscreen;
}

bool Settings::operator==(const Settings& o) const {
    return window == o.window && musicVolume == o.musicVolume && soundVolume == o.soundVolume &&
           keys == o.keys;
}

// Starts from the defaults and overwrites them line by line, so a setting that is absent or
// refused keeps its default, and one given twice ends with its last readable value.
Settings Settings::parse(const std::string& text, std::string& problem) {
    Settings s;
    problem.clear();
    if (text.size() > kLargestFile) {
        problem = "it is too large to be a settings file";
        return s;
    }
    std::istringstream in(text);
    std::string raw;
    std::string section;
    int lineNo = 0;
    int faults = 0;
    auto fault = [&](const std::string& why) {
        if (faults++ == 0) {
            problem = "line " + std::to_string(lineNo) + ": " + why;
        }
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        // Some editors put a UTF-8 byte order mark at the start of a file; left in, it would hide
        // the bracket of a heading on the first line.
        if (lineNo == 1 && raw.rfind("\xEF\xBB\xBF", 0) == 0) {
            raw.erase(0, 3);
        }
        const std::string line = trimmed(raw);
        if (line.empty() || line[0] == '#' || line[0] == ';') {
            continue;
        }
        if (line.front() == '[') {
            // A lone "[" does not end in "]", so size() - 2 is never taken of a one-character
            // line. "[ audio ]" gives "audio".
            section = line.back() == ']' ? trimmed(line.substr(1, line.size() - 2)) : "";
            if (section != "window" && section != "audio" && section != "keys") {
                fault(line.back() == ']' ? "no section [" + PrintableText::of(section) + "]"
                                         : "a section is written [name]");
                // Differs from the empty string, which means that no heading has come yet, so the
                // settings below a bad heading add no faults of their own.
                section = "?";
            }
            continue;
        }
        // The split is at the first equals sign, so a value may contain further ones.
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            fault("not a setting (name = value)");
            continue;
        }
        const std::string name = trimmed(line.substr(0, eq));
        const std::string value = trimmed(line.substr(eq + 1));
        std::string why;
        if (section == "window") {
            why = readWindow(s.window, name, value);
        } else if (section == "audio") {
            why = readAudio(s, name, value);
        } else if (section == "keys") {
            why = readKeys(s.keys, name, value);
        } else if (section.empty()) {
            why = "a setting before any section";
        } else {
            continue;  // the rest of a section that is none; its heading was the fault
        }
        if (!why.empty()) {
            fault(why);
        }
    }
    if (faults > 1) {
        problem += " (and " + std::to_string(faults - 1) + " more)";
    }
    return s;
}

// Writes the names, sections and yes/no words that the readers above accept; a change on one side
// needs the same change on the other.
std::string Settings::format() const {
    std::ostringstream out;
    out << "# Quelvaro's settings, written by the game whenever one of them changes. Edit it while the\n"
           "# game is not running: a line it cannot read is left out, and that setting keeps its default.\n"
           "\n[window]\n";
    // 0 means not chosen. Written out, it would be refused at the next load as below kMinWidth.
    if (window.width > 0) {
        out << "width = " << window.width << "\n";
    }
    if (window.height > 0) {
        out << "height = " << window.height << "\n";
    }
    if (window.hasPosition) {
        out << "x = " << window.x << "\ny = " << window.y << "\n";
    }
    out << "fullscreen = " << (window.fullscreen ? "yes" : "no") << "\n"
        << "\n[audio]\n# From 0 (silent) to 100.\nmusic = " << musicVolume << "\nsound = " << soundVolume
        << "\n"
        << "\n[keys]\n"
           "# Each action's keys and controller buttons, separated by commas, with Ctrl+, Alt+ or Shift+\n"
           "# in front where a modifier is held; quelvaro --help says what each action does.\n";
    // Each action gets its line, even one without keys, because a missing line would bring its
    // defaults back at the next load.
    for (const KeyBindings::Action& a : KeyBindings::actions()) {
        out << a.name << " = " << keys.keysText(a.action) << "\n";
    }
    return out.str();
}

void Settings::setFile(const std::string& path) {
    gFile = path;
    gKeepFile = false;
    gFolderReady = false;
}

const std::string& Settings::file() {
    return gFile;
}

std::string Settings::load() {
    // Reset first, so that every early return below leaves the defaults in force.
    current() = Settings();
    if (gFile.empty()) {
        return "";
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    if (!files.pathExists(gFile)) {
        return "";
    }
    // The size is asked before reading, so an oversized file is not pulled into memory.
    const std::optional<std::uint64_t> size = files.regularFileSize(gFile);
    if (size && *size > kLargestFile) {
        gKeepFile = true;
        return "the settings file " + gFile +
               " is too large to be one; the defaults are used and the file is left as it is";
    }
    // Without a size nothing is opened; that case ends like a file that cannot be opened or read.
    const std::optional<std::string> text =
        size && files.canOpenForReading(gFile) ? files.getStringFromFile(gFile) : std::nullopt;
    if (!text) {
        // From here save() refuses to write until setFile() is called again.
        gKeepFile = true;
        return "cannot read the settings file " + gFile +
               "; the defaults are used and the file is left as it is";
    }
    std::string problem;
    current() = parse(*text, problem);
    if (problem.empty()) {
        return "";
    }
    // gKeepFile stays false here, so the next save() rewrites the file from current() and the
    // lines that could not be read are lost.
    return "settings file " + gFile + ", " + problem + "; what it cannot tell keeps its default";
}

bool Settings::save() {
    if (gFile.empty() || gKeepFile) {
        return false;
    }
    engine::FileUtils& files = engine::FileUtils::getInstance();
    const auto slash = gFile.find_last_of('/');
    // A bare file name, or one directly under the root, has no folder to prepare.
    if (!gFolderReady && slash != std::string::npos && slash > 0) {
        if (!files.prepareWritableDirectory(gFile.substr(0, slash))) {
            return false;
        }
        // Set only after success, so a failed attempt is made again at the next save.
        gFolderReady = true;
    }
    return files.writeFileAtomically(gFile, current().format());
}
