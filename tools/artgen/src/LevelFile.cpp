/*
 * Turns the XML level file into LevelSketch records for the preview pictures. One pass over the
 * Level elements fills in each sketch's world place, chapter, ground cells and then its markers.
 * Every marker goes through the same grid check, so objects outside the 13 by 10 cells are dropped
 * without an error. Levels stay in file order, which LevelPreviewArt relies on: picture N is drawn
 * from entry N - 1.
 */
#include "LevelFile.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace artgen {

namespace {

constexpr int editorCell = 32;
// Far beyond any world, and far from overflow when a neighbour is looked up.
constexpr int worldLimit = 100000;

bool inGrid(int x, int y) {
    return x >= 0 && x < 13 && y >= 0 && y < 10;
}

void addMarker(LevelSketch& level, LevelSketch::Kind kind, int x, int y, int group) {
    if (inGrid(x, y)) {
        level.markers.push_back({kind, x, y, group});
    }
}

// Editor pixels, y from the top, to a cell counted from the bottom.
void cellOf(const pugi::xml_node& n, int& x, int& y) {
    // Integer division drops the position within the cell: x = 70 gives column 2, and y = 70 gives
    // row 9 - 2 = 7. A y of 320 or more gives a negative row, which addMarker rejects.
    x = n.attribute("x").as_int() / editorCell;
    y = 9 - n.attribute("y").as_int() / editorCell;
}

}  // namespace

bool LevelFile::read(const std::string& path, std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_file(path.c_str());
    if (!result) {
        error = path + ": " + result.description();
        return false;
    }
    // Cleared only after a successful parse, so a failed read leaves the earlier levels in place.
    levels_.clear();
    // A chapter ends with the level of its goal, so the next level opens the next one.
    int chapter = 1;
    for (pugi::xml_node l = doc.child("Levels").child("Level"); l; l = l.next_sibling("Level")) {
        LevelSketch level;
        level.worldX = std::clamp(l.attribute("xLevel").as_int(), -worldLimit, worldLimit);
        level.worldY = std::clamp(l.attribute("yLevel").as_int(), -worldLimit, worldLimit);
        level.chapter = chapter;
        // The count rises after this level has taken its number: with a goal in level 3, levels 1
        // to 3 are chapter 1 and level 4 starts chapter 2.
        if (l.child("goal")) {
            ++chapter;
        }
        int k = 0;
        // Tiles run down each column from the top, column by column: k = 13 is column 1, row 9 - 3
        // = 6. The limit of 130 keeps the indices inside the array; cells without a tile stay
        // false.
        for (pugi::xml_node t = l.child("tile"); t && k < 130; t = t.next_sibling("tile"), ++k) {
            level.closed[static_cast<std::size_t>(k / 10)][static_cast<std::size_t>(9 - k % 10)] =
                t.attribute("id").as_int() != 0;
        }
        for (pugi::xml_node o = l.child("other"); o; o = o.next_sibling("other")) {
            int x = static_cast<int>(std::strtof(o.attribute("x").value(), nullptr) / 32.0f);
            int y = 9 - static_cast<int>(std::strtof(o.attribute("y").value(), nullptr) / 32.0f);
            const char* s = o.attribute("str").value();
            using K = LevelSketch::Kind;
            if (std::strcmp(s, "BeginCell") == 0 || std::strcmp(s, "BeginCellColumn") == 0) {
                addMarker(level, K::Start, x, y, 0);
            } else if (std::strcmp(s, "Door_4") == 0) {
                addMarker(level, K::Door, x, y, 0);
            } else if (std::strcmp(s, "Key_1") == 0) {
                addMarker(level, K::Key, x, y, 0);
            } else if (std::strcmp(s, "Chest_5") == 0) {
                addMarker(level, K::Gold, x, y, 0);
            } else if (std::strcmp(s, "Saber_1") == 0) {
                addMarker(level, K::Saber, x, y, 0);
            } else if (std::strcmp(s, "Enemy_Skeleton_5") == 0) {
                addMarker(level, K::Skeleton, x, y, 0);
            } else if (std::strcmp(s, "Hole_2") == 0) {
                addMarker(level, K::Hole, x, y, 0);
            } else if (std::strcmp(s, "column_2_down") == 0) {
                addMarker(level, K::Column, x, y, 0);
            }
        }
        struct Group {
            const char* element;
            LevelSketch::Kind kind;
        };
        for (const Group& g :
             {Group{"goal", LevelSketch::Kind::Goal}, Group{"gate", LevelSketch::Kind::Gate},
              Group{"gateButton", LevelSketch::Kind::GateButton},
              Group{"EnemyPirate", LevelSketch::Kind::Enemy}, Group{"Totem", LevelSketch::Kind::Totem},
              Group{"TotemButton", LevelSketch::Kind::TotemButton},
              Group{"ArrowCell", LevelSketch::Kind::ArrowCell}}) {
            for (pugi::xml_node n = l.child(g.element); n; n = n.next_sibling(g.element)) {
                int x = 0;
                int y = 0;
                cellOf(n, x, y);
                // The index picks the marker's group colour, so a gate and its button match when
                // theirs are equal. Without the attribute it is 0.
                addMarker(level, g.kind, x, y, n.attribute("index").as_int());
            }
        }
        levels_.push_back(std::move(level));
    }
    return true;
}

}  // namespace artgen
