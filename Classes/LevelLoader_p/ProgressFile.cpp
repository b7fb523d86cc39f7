#include "LevelLoader_p/ProgressFile.h"

#include "LevelLoader_p/XmlFile.h"
#include "base/Global.h"
#include "engine/FileUtils.h"

#include <pugixml.hpp>

#include <iostream>
#include <iterator>
#include <sstream>
#include <utility>

const char* const ProgressFile::kProgressName = "Levels/LevelsOptions.xml";
const char* const ProgressFile::kTreasureName = "setup/treasure.xml";

namespace {
constexpr int kMostStars = 3;
constexpr int kTreasureSlots = 8;

// The "doors" mark of a level: the sides walked through, as words, in this order.
constexpr tagEntityGoType kSides[] = {GO_UP, GO_DOWN, GO_LEFT, GO_RIGHT};
constexpr const char* kSideNames[] = {"up", "down", "left", "right"};

unsigned readDoors(const pugi::xml_node& level) {
    std::istringstream words(level.attribute("doors").as_string());
    unsigned doors = 0;
    for (std::string word; words >> word;) {
        for (std::size_t i = 0; i < std::size(kSides); ++i) {
            if (word == kSideNames[i]) {
                doors |= ProgressFile::doorBit(kSides[i]);
            }
        }
    }
    return doors;
}

std::string doorsText(unsigned doors) {
    std::string text;
    for (std::size_t i = 0; i < std::size(kSides); ++i) {
        if ((doors & ProgressFile::doorBit(kSides[i])) != 0) {
            if (!text.empty()) {
                text += ' ';
            }
            text += kSideNames[i];
        }
    }
    return text;
}

// A file written by an older game, or by hand, may lack an attribute that a save writes: it is
// added at the end of the element's, so the file keeps the format every version reads.
pugi::xml_attribute attributeOf(pugi::xml_node node, const char* name) {
    const pugi::xml_attribute attribute = node.attribute(name);
    return attribute ? attribute : node.append_attribute(name);
}

// The entry of `level` in a progress document. A file written when the world had fewer levels ends
// before it: the entries it lacks are completed from the shipped copy, as a new player's file has
// them, after its last level. Empty when the document is no progress file or the shipped copy does
// not hold the level either; nothing is then to be saved.
pugi::xml_node levelEntry(pugi::xml_document& doc, int level) {
    pugi::xml_node root = doc.child("Levels");
    int count = 0;
    pugi::xml_node last;
    for (pugi::xml_node l = root.child("Level"); l; l = l.next_sibling("Level")) {
        ++count;
        last = l;
    }
    if (!root || level <= count) {
        return XmlFile::findLevel(doc, level);
    }
    pugi::xml_document shipped;
    XmlFile::load(ProgressFile::kProgressName, shipped);
    for (int n = count + 1; n <= level; ++n) {
        const pugi::xml_node entry = XmlFile::findLevel(shipped, n);
        if (!entry) {
            return {};
        }
        last = last ? root.insert_copy_after(entry, last) : root.prepend_copy(entry);
    }
    return last;
}
}  // namespace

ProgressFile::ProgressFile() : ProgressFile(Global::_levelOptionsXml, Global::_tresureXml) {}

ProgressFile::ProgressFile(std::string progress, std::string treasure)
    : progressPath(std::move(progress)), treasurePath(std::move(treasure)) {}

void ProgressFile::useFolder(const std::string& root) {
    Global::_levelOptionsXml = root + kProgressName;
    Global::_tresureXml = root + kTreasureName;
    // A save cut short by a kill leaves its temporary file beside the real one, which is whole.
    auto& files = engine::FileUtils::getInstance();
    files.removeAtomicWriteLeftovers(Global::_levelOptionsXml);
    files.removeAtomicWriteLeftovers(Global::_tresureXml);
}

void ProgressFile::installWhenAbsent(const std::string& relativeName, const std::string& target) {
    auto& files = engine::FileUtils::getInstance();
    if (files.pathExists(target)) {
        // Something the game cannot read (no permission, a directory, a link loop) may still be the
        // player's progress: it is left alone, and the game plays on without saving into it (every
        // writer first reads what it changes).
        if (!files.canOpenForReading(target)) {
            std::cerr << "quelvaro: cannot read " << target << "; this run will not save into it\n";
        }
        return;
    }
    const auto data = files.getFileData(relativeName);
    if (!data) {
        return;
    }
    // Written whole or not at all, so an interrupted first start cannot leave a torn file that
    // would then count as installed.
    files.writeFileAtomically(target, std::string(data->begin(), data->end()));
}

std::vector<ProgressFile::Level> ProgressFile::levels(int count) const {
    pugi::xml_document doc;
    XmlFile::load(progressPath, doc);
    std::vector<Level> out;
    pugi::xml_node node = doc.child("Levels").child("Level");
    for (int i = 1; i <= count; ++i) {
        if (i > 1) {
            node = node.next_sibling("Level");
        }
        out.push_back({i == 1 || std::string(node.attribute("open").as_string()) == "1",
                       node.attribute("scores").as_int(), readDoors(node)});
    }
    return out;
}

bool ProgressFile::readable() const {
    pugi::xml_document doc;
    return XmlFile::load(progressPath, doc) && doc.child("Levels");
}

int ProgressFile::score(int level) const {
    pugi::xml_document doc;
    XmlFile::load(progressPath, doc);
    return XmlFile::findLevel(doc, level).attribute("scores").as_int();
}

bool ProgressFile::firstPlay() const {
    pugi::xml_document doc;
    XmlFile::load(progressPath, doc);
    return std::string(XmlFile::findLevel(doc, 2).attribute("open").as_string()) == "0";
}

bool ProgressFile::openLevel(int level) const {
    pugi::xml_document doc;
    const bool parsed = XmlFile::load(progressPath, doc);
    if (std::string(XmlFile::findLevel(doc, level).attribute("open").as_string()) == "1") {
        return false;
    }
    if (const pugi::xml_node entry = parsed ? levelEntry(doc, level) : pugi::xml_node()) {
        attributeOf(entry, "open").set_value("1");
        XmlFile::save(doc, progressPath);
    }
    return true;
}

bool ProgressFile::recordRating(int level, int rating) const {
    pugi::xml_document doc;
    if (!XmlFile::load(progressPath, doc)) {
        return false;
    }
    if (XmlFile::findLevel(doc, level).attribute("scores").as_int() >= rating) {
        return false;
    }
    const pugi::xml_node node = levelEntry(doc, level);
    if (!node) {
        return false;
    }
    attributeOf(node, "scores").set_value(rating);
    attributeOf(node, "open").set_value("1");
    return XmlFile::save(doc, progressPath);
}

bool ProgressFile::recordDoor(int level, tagEntityGoType side) const {
    pugi::xml_document doc;
    if (!XmlFile::load(progressPath, doc)) {
        return false;
    }
    const unsigned before = readDoors(XmlFile::findLevel(doc, level));
    if ((before & doorBit(side)) != 0) {
        return false;
    }
    // No mark (a file from before doors were noted) means no door walked yet.
    const pugi::xml_node node = levelEntry(doc, level);
    if (!node) {
        return false;
    }
    attributeOf(node, "doors").set_value(doorsText(before | doorBit(side)).c_str());
    return XmlFile::save(doc, progressPath);
}

int ProgressFile::ratingFor(int gold, bool scored) {
    if (gold < 0) {
        return 0;
    }
    int v = gold + 1;
    if (v > kMostStars || !scored) {
        v = kMostStars;
    }
    return v;
}

bool ProgressFile::scoredLevel(int level) {
    // The marks are the game's, not the player's: they are read from the shipped copy.
    pugi::xml_document doc;
    XmlFile::load(kProgressName, doc);
    return std::string(XmlFile::findLevel(doc, level).attribute("scoreLevel").as_string()) != "No";
}

bool ProgressFile::ratingAsked() const {
    pugi::xml_document doc;
    XmlFile::load(progressPath, doc);
    return std::string(doc.child("Levels").child("Rate").attribute("open").as_string()) == "0";
}

void ProgressFile::markRated() const {
    pugi::xml_document doc;
    if (!XmlFile::load(progressPath, doc)) {
        return;
    }
    pugi::xml_node root = doc.child("Levels");
    if (!root || std::string(root.child("Rate").attribute("open").as_string()) == "1") {
        return;
    }
    pugi::xml_node rate = root.child("Rate");
    attributeOf(rate ? rate : root.append_child("Rate"), "open").set_value("1");
    XmlFile::save(doc, progressPath);
}

std::vector<ProgressFile::Treasure> ProgressFile::treasures() const {
    pugi::xml_document doc;
    XmlFile::load(treasurePath, doc);
    // A file with the same id many times over would otherwise be drawn as many times.
    bool seen[kTreasureSlots] = {};
    std::vector<Treasure> out;
    for (pugi::xml_node t = doc.child("Treasures").child("treasure"); t; t = t.next_sibling("treasure")) {
        const int id = t.attribute("id").as_int();
        // An id the game has no treasure for is left out.
        if (id < 0 || id >= kTreasureSlots || seen[id]) {
            continue;
        }
        seen[id] = true;
        out.push_back({id, t.attribute("name").as_string(), t.attribute("open").as_int() == 1});
    }
    return out;
}

std::vector<int> ProgressFile::foundTreasures() const {
    pugi::xml_document doc;
    XmlFile::load(treasurePath, doc);
    std::vector<int> found;
    for (pugi::xml_node t = doc.child("Treasures").child("treasure"); t; t = t.next_sibling("treasure")) {
        if (t.attribute("open").as_int() == 1) {
            found.push_back(t.attribute("id").as_int());
        }
    }
    return found;
}

std::string ProgressFile::markTreasureFound(int id) const {
    pugi::xml_document doc;
    if (!XmlFile::load(treasurePath, doc)) {
        return {};
    }
    pugi::xml_node root = doc.child("Treasures");
    std::string name;
    bool found = false;
    for (pugi::xml_node t = root.child("treasure"); t; t = t.next_sibling("treasure")) {
        if (t.attribute("id") && t.attribute("id").as_int() == id) {
            name = t.attribute("name").as_string();
            attributeOf(t, "open").set_value("1");
            found = true;
        }
    }
    if (!found && root) {
        // A file without the treasure's entry gets the shipped copy's, so that the win is kept.
        pugi::xml_document shipped;
        XmlFile::load(kTreasureName, shipped);
        for (pugi::xml_node t = shipped.child("Treasures").child("treasure"); t && !found;
             t = t.next_sibling("treasure")) {
            if (t.attribute("id") && t.attribute("id").as_int() == id) {
                pugi::xml_node added = root.append_copy(t);
                name = added.attribute("name").as_string();
                attributeOf(added, "open").set_value("1");
                found = true;
            }
        }
    }
    if (found) {
        XmlFile::save(doc, treasurePath);
    }
    return name;
}
