/*
 * Keeps workshop levels as text files in one folder under the writable path, beside two XML files
 * holding each level's best stars and solver verdict. Reading parses the source at once, so a
 * broken level comes back with its problem instead of vanishing. Wins and verdicts are filed by
 * level name but stamped with a fingerprint of the source they were earned on, and lookups ignore
 * them once the text differs. Nothing is cached between calls: the folder and the XML files are
 * consulted anew.
 */
#include "workshop/WorkshopFolder.h"

#include "LevelLoader_p/XmlFile.h"
#include "engine/FileUtils.h"
#include "levelsource/LevelSourceParser.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>

const char* const WorkshopFolder::kWinsFile = "wins.xml";
const char* const WorkshopFolder::kVerdictsFile = "verdicts.xml";

namespace {

// The literal 4s in plainName and the name pattern in newName repeat this suffix, so they must
// change with it.
const char* const kSuffix = ".txt";

// The element of a level in one of the workshop's own files, made when `make`.
pugi::xml_node entryOf(pugi::xml_document& doc, const char* root, const std::string& name, bool make) {
    pugi::xml_node top = doc.child(root);
    if (!top && make) {
        top = doc.append_child(root);
    }
    for (pugi::xml_node n = top.child("Level"); n; n = n.next_sibling("Level")) {
        if (name == n.attribute("file").as_string()) {
            return n;
        }
    }
    if (!make) {
        return {};
    }
    pugi::xml_node n = top.append_child("Level");
    n.append_attribute("file") = name.c_str();
    return n;
}

// A name of the folder's own: a plain file name, no way out of the folder.
bool plainName(const std::string& name) {
    // The size test comes before the compare so that `size() - 4` cannot wrap below zero; "a.txt"
    // has 5 characters and passes.
    return !name.empty() && name[0] != '.' && name.find('/') == std::string::npos &&
           name.size() > std::string(kSuffix).size() && name.compare(name.size() - 4, 4, kSuffix) == 0;
}

}  // namespace

std::string WorkshopFolder::path() {
    auto& files = engine::FileUtils::getInstance();
    const std::string root = files.getWritablePath() + "Quelvaro/";
    const std::string folder = root + "workshop/";
    // The outer directory comes first because the workshop folder lies inside it. Only the second
    // call's result counts, and an empty string tells callers there is no folder.
    files.createDirectory(root, 0777);
    return files.createDirectory(folder, 0777) ? folder : std::string();
}

// The result is stored in the wins and verdicts files, so changing this calculation would orphan
// what is already recorded there.
std::string WorkshopFolder::fingerprint(const std::string& text) {
    std::uint64_t h = 1469598103934665603ull;
    // Unsigned bytes keep characters above 127 from being sign-extended into the upper bits; the
    // multiplication wraps modulo 2^64.
    for (unsigned char c : text) {
        h = (h ^ c) * 1099511628211ull;
    }
    // Sixteen zero-padded hex digits plus the terminating null.
    char out[17];
    std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
    return out;
}

std::string WorkshopFolder::check(const std::string& text, levels::LevelSource& level) {
    std::vector<levels::Diagnostic> problems;
    if (levels::LevelSourceParser("", problems).parse(text, level)) {
        return "";
    }
    const levels::Diagnostic& d = problems.front();
    return (d.line > 0 ? "line " + std::to_string(d.line) + ": " : std::string()) + d.message;
}

std::optional<WorkshopFolder::Entry> WorkshopFolder::read(const std::string& name) {
    const std::string folder = path();
    if (folder.empty() || !plainName(name)) {
        return std::nullopt;
    }
    std::string why;
    std::optional<std::string> text =
        engine::FileUtils::getInstance().readFileUpTo(folder + name, kLargestSource, why);
    Entry e;
    e.name = name;
    if (!text) {
        // An oversized file still yields an entry, with a problem and no text, while other read
        // failures yield none. The comparison depends on the exact wording readFileUpTo puts in
        // `why`.
        if (why != "too large") {
            return std::nullopt;
        }
        e.problem = "larger than any level source";
        return e;
    }
    e.text = *text;
    e.problem = check(e.text, e.level);
    e.readable = e.problem.empty();
    return e;
}

std::vector<WorkshopFolder::Entry> WorkshopFolder::levels() {
    std::vector<Entry> out;
    const std::string folder = path();
    if (folder.empty()) {
        return out;
    }
    for (const std::string& name : engine::FileUtils::getInstance().listFiles(folder, kSuffix)) {
        // The cap counts entries actually read, so files that read() turns down do not use it up.
        if (out.size() >= kMostLevels) {
            break;
        }
        if (std::optional<Entry> e = read(name)) {
            out.push_back(std::move(*e));
        }
    }
    return out;
}

// Stored wins and verdicts are left alone here: they stop matching when the text changes, and
// match again if the same text returns before they are replaced.
bool WorkshopFolder::save(const std::string& name, const std::string& text) {
    const std::string folder = path();
    return !folder.empty() && plainName(name) &&
           engine::FileUtils::getInstance().writeFileAtomically(folder + name, text);
}

bool WorkshopFolder::remove(const std::string& name) {
    const std::string folder = path();
    if (folder.empty() || !plainName(name) || !engine::FileUtils::getInstance().removeFile(folder + name)) {
        return false;
    }
    // Done only after the file is gone, since newName can hand the same name out again.
    forget(name);
    return true;
}

std::string WorkshopFolder::newName() {
    const std::string folder = path();
    auto& files = engine::FileUtils::getInstance();
    // Takes the lowest free number, so gaps are refilled. Four digits is a minimum width: 7 gives
    // "level-0007.txt", 10000 gives "level-10000.txt". The name is not reserved until a file is
    // saved under it.
    for (int n = 1; n < 100000; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "level-%04d.txt", n);
        if (!files.pathExists(folder + name)) {
            return name;
        }
    }
    return "";
}

// Gives -1 when no win is recorded for exactly this text, which differs from a win with 0 stars.
int WorkshopFolder::starsOf(const std::string& name, const std::string& text) {
    pugi::xml_document doc;
    XmlFile::load(path() + kWinsFile, doc);
    const pugi::xml_node n = entryOf(doc, "Wins", name, false);
    if (!n || fingerprint(text) != n.attribute("source").as_string()) {
        return -1;
    }
    return std::clamp(n.attribute("stars").as_int(-1), -1, 3);
}

void WorkshopFolder::recordWin(const std::string& name, const std::string& text, int stars) {
    const std::string file = path() + kWinsFile;
    pugi::xml_document doc;
    XmlFile::load(file, doc);
    pugi::xml_node n = entryOf(doc, "Wins", name, true);
    const std::string source = fingerprint(text);
    // A win on other text counts as -1, so even 0 stars replaces it. On the same text with 2
    // stored, 1 or 2 changes nothing and 3 is written.
    const int best = source == n.attribute("source").as_string() ? n.attribute("stars").as_int(-1) : -1;
    if (stars <= best) {
        return;
    }
    // Removed before being appended because append_attribute would add a second attribute of the
    // same name.
    n.remove_attribute("source");
    n.remove_attribute("stars");
    n.append_attribute("source") = source.c_str();
    n.append_attribute("stars") = std::clamp(stars, 0, 3);
    XmlFile::save(doc, file);
}

std::optional<levels::LevelVerdict> WorkshopFolder::verdictOf(const std::string& name,
                                                              const std::string& text) {
    pugi::xml_document doc;
    XmlFile::load(path() + kVerdictsFile, doc);
    const pugi::xml_node n = entryOf(doc, "Verdicts", name, false);
    levels::LevelVerdict v;
    // An entry whose JSON cannot be read is treated like a missing one.
    if (!n || fingerprint(text) != n.attribute("source").as_string() ||
        !levels::LevelVerdict::fromJson(n.text().as_string(), v)) {
        return std::nullopt;
    }
    return v;
}

// Unlike recordWin, this overwrites unconditionally, so a level keeps only its latest verdict.
void WorkshopFolder::keepVerdict(const std::string& name, const std::string& text,
                                 const levels::LevelVerdict& verdict) {
    const std::string file = path() + kVerdictsFile;
    pugi::xml_document doc;
    XmlFile::load(file, doc);
    pugi::xml_node n = entryOf(doc, "Verdicts", name, true);
    n.remove_attribute("source");
    n.append_attribute("source") = fingerprint(text).c_str();
    n.text().set(verdict.toJson().c_str());
    XmlFile::save(doc, file);
}

void WorkshopFolder::forget(const std::string& name) {
    for (const auto& [file, root] : {std::pair{kWinsFile, "Wins"}, std::pair{kVerdictsFile, "Verdicts"}}) {
        pugi::xml_document doc;
        if (!XmlFile::load(path() + file, doc)) {
            continue;
        }
        // The file is rewritten only if it held an entry for this level.
        if (pugi::xml_node n = entryOf(doc, root, name, false)) {
            n.parent().remove_child(n);
            XmlFile::save(doc, path() + file);
        }
    }
}
