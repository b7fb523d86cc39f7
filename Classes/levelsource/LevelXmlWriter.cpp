/*
 * Builds three XML documents from the same list of level sources: the levels themselves, a
 * progress table and the hints. Each writer first resets the document it is given and then hangs
 * its elements under one new root, so nothing from an earlier call survives; saving is left to the
 * caller. A level is known by its place in the list, which becomes a 0-based attribute in the
 * level document and a 1-based number in the hints. In the level document the order of elements
 * matters: tiles, decorations, single-cell pictures, then the other objects group by group.
 */
#include "levelsource/LevelXmlWriter.h"

#include <pugixml.hpp>

#include <cstddef>
#include <string>

namespace levels {

namespace {

// The picture names by which the level file names its single-cell objects.
const char* otherName(ObjectKind kind) {
    // Null tells writeLevel that the object is not an "other" element and belongs to one of its
    // later groups. A new kind needs an entry here or in those groups, or it does not get into the
    // file.
    switch (kind) {
        case ObjectKind::Start:
            return "BeginCellColumn";
        case ObjectKind::Gold:
            return "Chest_5";
        case ObjectKind::Column:
            return "column_2_down";
        case ObjectKind::Door:
            return "Door_4";
        case ObjectKind::Key:
            return "Key_1";
        case ObjectKind::Hole:
            return "Hole_2";
        case ObjectKind::Saber:
            return "Saber_1";
        case ObjectKind::Skeleton:
            return "Enemy_Skeleton_5";
        default:
            return nullptr;
    }
}

// The number written is the enumerator's own value, so reordering Direction would change what the
// file says.
int code(Direction d) {
    return static_cast<int>(d);
}

// Cell elements are read back with integer division, so the cell's corner lands in the cell.
pugi::xml_node cellElement(pugi::xml_node level, const char* name, const LevelObject& o) {
    pugi::xml_node e = level.append_child(name);
    // Column 3 is written as 96, and 96 / 32 gives 3 again.
    e.append_attribute("x") = o.column * LevelXmlWriter::kEditorCell;
    e.append_attribute("y") = o.row * LevelXmlWriter::kEditorCell;
    return e;
}

// A comment may not hold "--" nor end in "-".
std::string commentText(std::string text) {
    // Searching on from the same place breaks up longer runs as well: "a---b" becomes "a- -b". The
    // space added after the text takes care of a title that ends in a dash.
    for (size_t at = text.find("--"); at != std::string::npos; at = text.find("--", at)) {
        text.replace(at, 2, "- ");
    }
    return " " + text + " ";
}

void writeLevel(const LevelSource& source, int index, pugi::xml_node root) {
    // The comment counts from 1 for human readers while "ee" counts from 0: index 4 gives a
    // comment starting with "5: " and ee="4".
    root.append_child(pugi::node_comment)
        .set_value(commentText(std::to_string(index + 1) + ": " + source.title).c_str());
    pugi::xml_node level = root.append_child("Level");
    level.append_attribute("numChest") = source.numChest;
    level.append_attribute("numColumn") = source.numColumn;
    level.append_attribute("xLevel") = source.xLevel;
    level.append_attribute("yLevel") = source.yLevel;
    level.append_attribute("ee") = index;

    // Column by column from the left, each from the top row down.
    for (int c = 0; c < kColumns; ++c) {
        // A tile carries no coordinates, so its place in the sequence is all that tells its cell:
        // tile number c * kRows + r is row r of column c. Swapping the two loops would transpose
        // the map.
        for (int r = 0; r < kRows; ++r) {
            level.append_child("tile").append_attribute("id") = source.closed[r][c] ? 1 : 0;
        }
    }
    for (const Decoration& d : source.decorations) {
        pugi::xml_node e = level.append_child("decor");
        e.append_attribute("x") = d.x;
        e.append_attribute("y") = d.y;
        e.append_attribute("str") = d.picture.c_str();
    }
    // Single-cell objects are read back with a truncating float division: the cell's centre is safe
    // from rounding either way.
    for (const LevelObject& o : source.objects) {
        if (const char* name = otherName(o.kind)) {
            pugi::xml_node e = level.append_child("other");
            // Column 3 gives 96 + 16 = 112; divided by 32 that is 3.5, which truncates to 3.
            e.append_attribute("x") =
                o.column * LevelXmlWriter::kEditorCell + LevelXmlWriter::kEditorCell / 2;
            e.append_attribute("y") = o.row * LevelXmlWriter::kEditorCell + LevelXmlWriter::kEditorCell / 2;
            e.append_attribute("str") = name;
        }
    }
    // The remaining groups in the order the game reads them.
    const ObjectKind order[] = {ObjectKind::Gate,  ObjectKind::GateButton,  ObjectKind::Enemy,
                                ObjectKind::Totem, ObjectKind::TotemButton, ObjectKind::Arrow,
                                ObjectKind::Goal};
    // The object list is walked once per kind, so the kinds come in the order above while objects
    // of one kind keep the order of the source.
    for (ObjectKind kind : order) {
        for (const LevelObject& o : source.objects) {
            if (o.kind != kind) {
                continue;
            }
            // What "index" means depends on the element: the group for gates, totems, their
            // buttons and goals, but the direction for enemies and arrows. A totem needs both, so
            // its direction goes into "indexGo".
            switch (kind) {
                case ObjectKind::Gate: {
                    pugi::xml_node e = cellElement(level, "gate", o);
                    e.append_attribute("index") = o.group;
                    e.append_attribute("up") = o.raised ? 1 : 0;
                    break;
                }
                case ObjectKind::GateButton:
                    cellElement(level, "gateButton", o).append_attribute("index") = o.group;
                    break;
                case ObjectKind::Enemy:
                    cellElement(level, "EnemyPirate", o).append_attribute("index") = code(o.direction);
                    break;
                case ObjectKind::Totem: {
                    pugi::xml_node e = cellElement(level, "Totem", o);
                    e.append_attribute("index") = o.group;
                    e.append_attribute("indexGo") = code(o.direction);
                    break;
                }
                case ObjectKind::TotemButton:
                    cellElement(level, "TotemButton", o).append_attribute("index") = o.group;
                    break;
                case ObjectKind::Arrow: {
                    pugi::xml_node e = cellElement(level, "ArrowCell", o);
                    e.append_attribute("index") = code(o.direction);
                    e.append_attribute("str") = o.turnLeft ? "ArrowCellLeft" : "ArrowCell";
                    break;
                }
                case ObjectKind::Goal: {
                    pugi::xml_node e = cellElement(level, "goal", o);
                    e.append_attribute("index") = o.group;
                    e.append_attribute("str") = "goal_1";
                    break;
                }
                default:
                    break;
            }
        }
    }
}

}  // namespace

void LevelXmlWriter::writeLevels(const std::vector<LevelSource>& levels, pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node root = doc.append_child("Levels");
    for (size_t i = 0; i < levels.size(); ++i) {
        writeLevel(levels[i], static_cast<int>(i), root);
    }
}

void LevelXmlWriter::writeProgress(const std::vector<LevelSource>& levels, pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node root = doc.append_child("Levels");
    // The count is fixed, whatever the number of sources: with 3 sources, entries 0 to 2 take
    // their own scored flag and the rest say "Yes". The size is tested before levels[i] is read,
    // which keeps the index within the list. Sources past the limit get no entry.
    for (int i = 0; i < kProgressLevels; ++i) {
        pugi::xml_node level = root.append_child("Level");
        // A fresh game starts with the first level alone open.
        level.append_attribute("open") = i == 0 ? "1" : "0";
        level.append_attribute("scores") = "0";
        // Levels still to be written count as scored, like most levels of the game.
        const bool scored = i >= static_cast<int>(levels.size()) || levels[i].scored;
        level.append_attribute("scoreLevel") = scored ? "Yes" : "No";
    }
    root.append_child("Rate").append_attribute("open") = "0";
}

void LevelXmlWriter::writeHints(const std::vector<LevelSource>& levels, pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node root = doc.append_child("Hints");
    for (std::size_t i = 0; i < levels.size(); ++i) {
        pugi::xml_node level = root.append_child("Level");
        level.append_attribute("n") = static_cast<int>(i) + 1;
        // A level without a solution still gets its empty element, so there is one entry per
        // level; leaving here also keeps front() from being called on an empty list.
        if (levels[i].solutions.empty()) {
            continue;
        }
        // Further solutions of the level are not written, only the first one stated.
        for (const PlacedUnit& u : levels[i].solutions.front().placement) {
            pugi::xml_node unit = level.append_child("unit");
            unit.append_attribute("kind") = u.gold ? "gold" : "column";
            unit.append_attribute("x") = u.x;
            unit.append_attribute("y") = u.y;
        }
    }
}

}  // namespace levels
