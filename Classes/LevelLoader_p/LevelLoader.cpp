#include "LevelLoader_p/LevelLoader.h"

#include "LevelLoader_p/LevelBuilder.h"
#include "LevelLoader_p/ProgressFile.h"
#include "LevelLoader_p/XmlFile.h"
#include "base/Global.h"
#include "base/tagBaseCellType.h"

#include <algorithm>
#include <climits>
#include <string>

namespace {
// A level's gold and columns: more than a player could ever place, and far from overflow once the
// bonus is added.
constexpr int kMostUnits = 99;
// Positions are clamped to a band of two editor cells around the map before anything is computed
// from them: a position further out is outside the grid all the same, and every product of a cell
// number (pixels, thousandths of a pixel) stays far from overflow.
constexpr int kEditorMargin = 64;
// Decorations may stand off the map, but not beyond any screen.
constexpr int kDecorLimit = 10000;
constexpr int kWorldLimit = 100000;
// The map's grid.
constexpr int kColumns = WorldSize::columns;
constexpr int kRows = WorldSize::rows;

// A level has 130 cells and each of them holds one thing at most: no group of elements can place
// more, so a group is read up to its 130th element and the rest is ignored, as tiles past the 130th
// are. Decorations are bounded the same way; a level of the game has a handful.
template <class F>
void eachOf(const pugi::xml_node& level, const char* name, F&& read) {
    int n = 0;
    for (pugi::xml_node e = level.child(name); e && n < LevelLoader::kTileCount; e = e.next_sibling(name)) {
        read(e);
        ++n;
    }
}

// Gate and totem groups pick animation frames by multiplication; no level has more than a few.
constexpr int kGroupLimit = 1000;

int group(const pugi::xml_node& item, const char* name) {
    return std::clamp(item.attribute(name).as_int(), -kGroupLimit, kGroupLimit);
}

int clampedUnits(const pugi::xml_node& level, const char* name) {
    return std::clamp(level.attribute(name).as_int(), 0, kMostUnits);
}

int editorPixel(const pugi::xml_attribute& a, int cells, int cell) {
    return std::clamp(a.as_int(), -kEditorMargin, cells * cell + kEditorMargin);
}

// The same for the fractional positions of "other"; NaN counts as far off the map.
float editorPixelF(const pugi::xml_attribute& a, int cells, int cell) {
    const float v = a.as_float();
    const auto lo = static_cast<float>(-kEditorMargin);
    const auto hi = static_cast<float>(cells * cell + kEditorMargin);
    if (!(v >= lo)) {
        return lo;
    }
    return v > hi ? hi : v;
}
}  // namespace

LevelLoader::LevelLoader(LevelBuilder* into) : editorCellSize(32), builder(into) {}

int LevelLoader::load(int level, int& xLevel, int& yLevel) {
    pugi::xml_document doc;
    if (builder != nullptr) {
        builder->clearTiles();
    }
    XmlFile::load(Global::_levelsXml, doc);
    const pugi::xml_node node = XmlFile::findLevel(doc, level);
    found = static_cast<bool>(node);

    setOpen(level);
    const int gold = clampedUnits(node, "numChest") + getToChest(level);
    const int columns = clampedUnits(node, "numColumn");
    if (builder != nullptr) {
        builder->setUnits(gold, columns);
    }
    xLevel = worldCoordinate(node.attribute("xLevel"));
    yLevel = worldCoordinate(node.attribute("yLevel"));
    if (builder != nullptr) {
        loadContent(node, *builder);
    }
    return level;
}

void LevelLoader::loadOwn(const pugi::xml_node& level, bool scored, int& xLevel, int& yLevel) {
    found = static_cast<bool>(level);
    if (builder == nullptr) {
        return;
    }
    builder->clearTiles();
    builder->setScoredLevel(scored);
    builder->setUnits(clampedUnits(level, "numChest") + (scored ? 2 : 0), clampedUnits(level, "numColumn"));
    xLevel = worldCoordinate(level.attribute("xLevel"));
    yLevel = worldCoordinate(level.attribute("yLevel"));
    loadContent(level, *builder);
}

void LevelLoader::loadContent(const pugi::xml_node& level, LevelBuilder& to) {
    const int cell = editorCellSize;
    auto column = [cell](const pugi::xml_node& n) {
        return editorPixel(n.attribute("x"), kColumns, cell) / cell;
    };
    auto row = [cell](const pugi::xml_node& n) {
        return kRows - 1 - editorPixel(n.attribute("y"), kRows, cell) / cell;
    };

    int tileCount = 0;
    eachOf(level, "tile", [&](const pugi::xml_node& t) {
        to.addTile(t.attribute("id").as_int());
        ++tileCount;
    });
    // Cells a short list leaves out are closed ground, never the ground of the previous level.
    for (; tileCount < kTileCount; ++tileCount) {
        to.addTile(CELL_CLOSE);
    }
    to.tilesToMap();

    const int mapCell = Global::_cellSize;
    eachOf(level, "decor", [&](const pugi::xml_node& d) {
        const int dx = std::clamp(d.attribute("x").as_int(), -kDecorLimit, kDecorLimit);
        const int dy = std::clamp(d.attribute("y").as_int(), -kDecorLimit, kDecorLimit);
        const int px =
            static_cast<int>(Global::correctW(static_cast<float>(dx)) - static_cast<float>(mapCell / 2));
        const int py =
            static_cast<int>(static_cast<float>(10 * mapCell) - Global::correctH(static_cast<float>(dy))) -
            mapCell / 2;
        to.addDecor(px, py, d.attribute("str").as_string());
    });
    const float editorCell = static_cast<float>(cell);
    eachOf(level, "other", [&](const pugi::xml_node& o) {
        const int x = static_cast<int>(editorPixelF(o.attribute("x"), kColumns, cell) / editorCell);
        const int r = static_cast<int>(editorPixelF(o.attribute("y"), kRows, cell) / editorCell);
        to.addOtherObject(x, r, o.attribute("str").as_string());
    });
    eachOf(level, "gate", [&](const pugi::xml_node& g) {
        to.addGate(column(g), row(g), group(g, "index"), g.attribute("up").as_int() == 1);
    });
    eachOf(level, "gateButton",
           [&](const pugi::xml_node& b) { to.addGateButton(column(b), row(b), group(b, "index")); });
    eachOf(level, "EnemyPirate", [&](const pugi::xml_node& e) {
        to.addEnemyPirate(column(e), row(e), e.attribute("index").as_int());
    });
    eachOf(level, "TotemButton",
           [&](const pugi::xml_node& b) { to.addTotemButton(column(b), row(b), group(b, "index")); });
    eachOf(level, "Totem", [&](const pugi::xml_node& t) {
        to.addTotem(column(t), row(t), group(t, "index"), group(t, "indexGo"));
    });
    eachOf(level, "ArrowCell", [&](const pugi::xml_node& a) {
        to.addArrow(a.attribute("str").as_string(), PointInt(column(a), row(a)),
                    a.attribute("index").as_int());
    });
    eachOf(level, "goal",
           [&](const pugi::xml_node& g) { to.addGoal(column(g), row(g), g.attribute("index").as_int()); });
    to.drawTiles();
}

int LevelLoader::load(int xLevel, int yLevel) {
    int ee = 0;
    const int number = find(xLevel, yLevel, ee);
    found = false;
    if (number != 0) {
        int x = 0;
        int y = 0;
        load(ee + 1, x, y);
    }
    return number;
}

int LevelLoader::find(int xLevel, int yLevel, int& ee) {
    pugi::xml_document doc;
    XmlFile::load(Global::_levelsXml, doc);
    pugi::xml_node candidate = doc.child("Levels").child("Level");
    // Level 1 is never a candidate: the search starts with its next sibling.
    for (int i = 0; i < kSearchCandidates; ++i) {
        // Past the last level the node is empty and reads as world position (0, 0).
        candidate = candidate.next_sibling("Level");
        if (worldCoordinate(candidate.attribute("xLevel")) == xLevel &&
            worldCoordinate(candidate.attribute("yLevel")) == yLevel) {
            // The caller loads level ee + 1.
            ee = std::min(candidate.attribute("ee").as_int(), INT_MAX - 1);
            return i + 2;
        }
    }
    return 0;
}

int LevelLoader::levelAt(int xLevel, int yLevel) {
    int ee = 0;
    if (find(xLevel, yLevel, ee) == 0) {
        return 0;
    }
    return ee >= 0 && ee < countLevels() ? ee + 1 : 0;
}

int LevelLoader::worldCoordinate(const pugi::xml_attribute& attribute) {
    return std::clamp(attribute.as_int(), -kWorldLimit, kWorldLimit);
}

std::vector<std::vector<LevelLoader::Door>> LevelLoader::worldDoors(const pugi::xml_document& doc,
                                                                    int count) {
    struct Place {
        int x;
        int y;
    };
    std::vector<Place> places;
    std::vector<pugi::xml_node> nodes;
    for (pugi::xml_node l = doc.child("Levels").child("Level"); l; l = l.next_sibling("Level")) {
        nodes.push_back(l);
        places.push_back({worldCoordinate(l.attribute("xLevel")), worldCoordinate(l.attribute("yLevel"))});
    }
    // As find() searches: from the second level on, the first at the position wins.
    const auto levelAt = [&places](int x, int y) {
        const std::size_t last = std::min(places.size(), static_cast<std::size_t>(kSearchCandidates) + 1);
        for (std::size_t i = 1; i < last; ++i) {
            if (places[i].x == x && places[i].y == y) {
                return static_cast<int>(i) + 1;
            }
        }
        return 0;
    };
    std::vector<std::vector<Door>> out(static_cast<std::size_t>(std::max(count, 0)));
    for (std::size_t i = 0; i < out.size() && i < nodes.size(); ++i) {
        for (pugi::xml_node o = nodes[i].child("other"); o; o = o.next_sibling("other")) {
            if (std::string(o.attribute("str").as_string()) != "Door_4") {
                continue;
            }
            // The cell the level's own loading puts the door on.
            Door door;
            door.x = static_cast<int>(editorPixelF(o.attribute("x"), kColumns, 32) / 32.0f);
            door.y = 9 - static_cast<int>(editorPixelF(o.attribute("y"), kRows, 32) / 32.0f);
            struct Edge {
                bool on;
                tagEntityGoType side;
                int dx;
                int dy;
            };
            // A door in a corner stands on two edges; the one with a level behind it is the way on.
            const Edge edges[] = {{door.x == kColumns - 1, GO_RIGHT, 1, 0},
                                  {door.x == 0, GO_LEFT, -1, 0},
                                  {door.y == kRows - 1, GO_UP, 0, 1},
                                  {door.y == 0, GO_DOWN, 0, -1}};
            bool onBorder = false;
            for (const Edge& e : edges) {
                if (!e.on) {
                    continue;
                }
                const int target = levelAt(places[i].x + e.dx, places[i].y + e.dy);
                if (!onBorder || (door.target == 0 && target != 0)) {
                    door.side = e.side;
                    door.target = target;
                }
                onBorder = true;
            }
            if (onBorder) {
                out[i].push_back(door);
            }
        }
    }
    return out;
}

int LevelLoader::countLevels() {
    pugi::xml_document doc;
    XmlFile::load(Global::_levelsXml, doc);
    int n = 0;
    for (pugi::xml_node l = doc.child("Levels").child("Level"); l; l = l.next_sibling("Level")) {
        ++n;
    }
    return n;
}

void LevelLoader::setOpen(int level) {
    if (!ProgressFile().openLevel(level)) {
        return;
    }
    if (builder != nullptr) {
        builder->levelOpened(level);
    }
}

int LevelLoader::getToChest(int level) {
    const bool scored = ProgressFile::scoredLevel(level);
    if (builder != nullptr) {
        builder->setScoredLevel(scored);
    }
    return scored ? 2 : 0;
}
