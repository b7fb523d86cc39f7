/*
 * Looks up one level's solution in the hints file, loading it on each call and using the first
 * entry that bears the level's number. Units are checked as they are read and keep their file
 * order, so the caller gets either that full list or an empty one.
 */
#include "LevelLoader_p/LevelHints.h"

#include "LevelLoader_p/XmlFile.h"
#include "base/WorldSize.h"

#include <cstring>

std::string LevelHints::_hintsXml = "Levels/Hints.xml";

namespace {
// A cell coordinate written as a plain decimal number from 0 to `limit` - 1, nothing else.
bool readCoordinate(const pugi::xml_attribute& attribute, int limit, int& out) {
    const char* text = attribute.as_string();
    // Two characters at most keep the value within 99, so the sum below cannot overflow; "07"
    // still reads as 7.
    if (*text == '\0' || std::strlen(text) > 2) {
        return false;
    }
    int value = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        value = value * 10 + (*c - '0');
    }
    out = value;
    return value < limit;
}
}  // namespace

std::vector<LevelHints::Unit> LevelHints::forLevel(int level) {
    pugi::xml_document doc;
    if (!XmlFile::load(_hintsXml, doc)) {
        return {};
    }
    pugi::xml_node entry;
    for (pugi::xml_node n = doc.child("Hints").child("Level"); n; n = n.next_sibling("Level")) {
        // A missing "n" would read as 0 and match level 0.
        if (n.attribute("n") && n.attribute("n").as_int() == level) {
            entry = n;
            break;
        }
    }
    std::vector<Unit> units;
    bool taken[WorldSize::columns][WorldSize::rows] = {};
    for (pugi::xml_node u = entry.child("unit"); u; u = u.next_sibling("unit")) {
        const std::string kind = u.attribute("kind").as_string();
        Unit unit;
        // The order matters: `taken` is indexed only once both coordinates have passed their range
        // checks.
        if ((kind != "gold" && kind != "column") ||
            !readCoordinate(u.attribute("x"), WorldSize::columns, unit.x) ||
            !readCoordinate(u.attribute("y"), WorldSize::rows, unit.y) || taken[unit.x][unit.y]) {
            // Half a solution would send the player the wrong way: all of it or none.
            return {};
        }
        taken[unit.x][unit.y] = true;
        unit.gold = kind == "gold";
        units.push_back(unit);
    }
    return units;
}
