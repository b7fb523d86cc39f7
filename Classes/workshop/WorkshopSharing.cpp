/*
 * Brings level files into the workshop and writes levels out as files. An import passes through
 * reading, a text check and the level check before anything is saved, and the first failure ends
 * it with a message. An export turns the typed path into a target, makes up a file name if that is
 * a folder, and writes only where nothing exists yet. The export folder is shared by the whole
 * program and is the base for relative paths.
 */
#include "workshop/WorkshopSharing.h"

#include "engine/FileUtils.h"
#include "levelsource/LevelSource.h"
#include "workshop/WorkshopFolder.h"

#include <cstdlib>

namespace {

std::string gExportFolder;

const std::size_t kLongestName = 48;

// Text a level source can be: UTF-8 without NUL bytes or other control characters than the line
// ends and the tab.
bool isText(const std::string& bytes) {
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x80) {
            if ((c < ' ' && c != '\n' && c != '\r' && c != '\t') || c == 0x7f) {
                return false;
            }
            ++i;
            continue;
        }
        // The bytes that follow a lead byte: 1 for U+0080.., 2 for U+0800.., 3 for U+10000..
        const std::size_t more = c >= 0xc2 && c < 0xe0   ? 1
                                 : c >= 0xe0 && c < 0xf0 ? 2
                                 : c >= 0xf0 && c < 0xf5 ? 3
                                                         : 0;
        // Zero marks a byte that cannot start a character, such as a stray 0x80 or 0xc0. The
        // second test catches a character cut off by the end: 0xc3 as the last of 5 bytes has i +
        // more = 5, which is refused.
        if (more == 0 || i + more >= bytes.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= more; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xc0) != 0x80) {
                return false;
            }
        }
        i += more + 1;
    }
    return true;
}

std::string baseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

void WorkshopSharing::setExportFolder(const std::string& folder) {
    // A closing slash is kept on the folder so that resolve can simply append a name. An empty
    // folder stays empty, as a slash alone would mean the root.
    gExportFolder = folder.empty() || folder.back() == '/' ? folder : folder + "/";
}

const std::string& WorkshopSharing::exportFolder() {
    return gExportFolder;
}

std::string WorkshopSharing::resolve(const std::string& typed) {
    if (typed.rfind("~/", 0) == 0) {
        const char* home = std::getenv("HOME");
        // Only the tilde is dropped, so the slash after it joins the home folder to the rest: with
        // HOME at /home/me, "~/a.txt" becomes "/home/me/a.txt".
        return (home != nullptr ? std::string(home) : std::string()) + typed.substr(1);
    }
    if (!typed.empty() && typed[0] == '/') {
        return typed;
    }
    return gExportFolder + typed;
}

std::string WorkshopSharing::fileNameFor(const std::string& title) {
    std::string name;
    bool gap = false;
    for (unsigned char c : title) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!keep) {
            // A gap is only noted here and written before the next kept character, so a dash never
            // starts or ends the name. "My Isle #2!" becomes "My-Isle-2.txt". Bytes of letters
            // beyond ASCII count as gaps too.
            gap = !name.empty();
            continue;
        }
        if (gap) {
            name += '-';
            gap = false;
        }
        name += static_cast<char>(c);
    }
    if (name.size() > kLongestName) {
        name.resize(kLongestName);
        // Cutting at 48 can leave a dash at the end, which is taken off again.
        while (!name.empty() && name.back() == '-') {
            name.pop_back();
        }
    }
    return (name.empty() ? std::string("level") : name) + ".txt";
}

bool WorkshopSharing::importFile(const std::string& path, std::string& name, std::string& message) {
    const std::string shown = baseName(path);
    std::string why;
    const std::optional<std::string> text =
        engine::FileUtils::getInstance().readFileUpTo(path, WorkshopFolder::kLargestSource, why);
    if (!text) {
        message = shown + ": " +
                  (why == "too large"    ? "too large to be a level source"
                   : why == "not a file" ? "not a file"
                                         : "cannot be read");
        return false;
    }
    if (!isText(*text)) {
        message = shown + ": not a level source (it is not text)";
        return false;
    }
    levels::LevelSource level;
    const std::string problem = WorkshopFolder::check(*text, level);
    if (!problem.empty()) {
        message = shown + ": " + problem;
        return false;
    }
    // A name is asked for only now, when the text has proved to be a level. The text is saved as
    // it was read, not written anew from the parsed level.
    name = WorkshopFolder::newName();
    if (name.empty() || !WorkshopFolder::save(name, *text)) {
        message = "The workshop's folder takes no more levels";
        return false;
    }
    message = "Imported \"" + level.title + "\"";
    return true;
}

bool WorkshopSharing::exportLevel(const std::string& typed, const std::string& title, const std::string& text,
                                  std::string& written, std::string& message) {
    auto& files = engine::FileUtils::getInstance();
    std::string target = resolve(typed);
    // An empty entry, a closing slash or an existing directory each mean a folder; other paths
    // name the file itself.
    const bool folder = typed.empty() || target.back() == '/' || files.isDirectory(target);
    if (folder) {
        const std::string dir = target.back() == '/' ? target : target + "/";
        const std::string base = fileNameFor(title);
        // Takes off the 4 characters of ".txt" so that the number goes before the ending: if
        // Isle.txt exists, Isle-2.txt is tried, then Isle-3.txt.
        const std::string stem = base.substr(0, base.size() - 4);
        target = dir + base;
        // Beside an earlier export of the same title, not over it.
        for (int n = 2; files.pathExists(target) && n < 1000; ++n) {
            target = dir + stem + "-" + std::to_string(n) + ".txt";
        }
    }
    // Covers both a file the player named and a folder where every number up to 999 is taken.
    if (files.pathExists(target)) {
        message = baseName(target) + " is there already: name another file";
        return false;
    }
    if (!files.writeFileAtomically(target, text)) {
        message = "Cannot write " + target;
        return false;
    }
    written = target;
    message = "Exported to " + target;
    return true;
}
