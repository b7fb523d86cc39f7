/*
 * Turns a level into source text by comparing what a layout line states now with what it stated
 * when read. noteAsRead stores the usual spelling of each header, map row, definition and
 * decoration line in its canonical field, so it has to run before the level is edited. write
 * builds the same spellings from the present level: where the two agree the line's own text goes
 * out, otherwise the new spelling does. Both sides share the helpers below, so a changed spelling
 * there reaches both at once. assignSymbols also relies on canonical, to find characters that
 * still mean what they did.
 */
#include "levelsource/LevelSourceWriter.h"

#include "levelsource/LevelSourceParser.h"

#include <algorithm>
#include <map>
#include <set>

namespace levels {

namespace {

using Role = SourceLine::Role;

// Characters a writer may give a definition, the likelier ones of each kind first, as the shipped
// levels spell them.
const char* preferredSymbols(ObjectKind kind) {
    // The lists overlap, 'b' serving both button kinds for instance, so assignSymbols still checks
    // each character against those taken. An empty list sends a kind straight on to kAnySymbol.
    switch (kind) {
        case ObjectKind::Door:
            return "DURL";
        case ObjectKind::Goal:
            return "G";
        case ObjectKind::Enemy:
            return "EFABC";
        case ObjectKind::Gate:
            return "ghcd";
        case ObjectKind::GateButton:
            return "bcdn";
        case ObjectKind::Totem:
            return "TtWu";
        case ObjectKind::TotemButton:
            return "btcv";
        case ObjectKind::Arrow:
            return "arcdef";
        default:
            return "";
    }
}
// assignSymbols claims characters from here and from the preferred lists without asking definable,
// so neither may hold a fixed or ground character: 'S', 'K', '.' and '~' must stay out.
const char kAnySymbol[] = "ABCDEFGHIJLMNPQRTUVWYZabcdefghijklmnopqrstuvwxyz0123456789!%&*+-:;<>?@^_";

// Key and index together identify a header line and are matched against the same pair in a
// SourceLine. The index is 0 except on "also" lines, which are counted from 0 among themselves.
struct Header {
    std::string key;
    int index = 0;
    std::string text;
};

// The header lines the level states now, in the usual order.
std::vector<Header> headersOf(const LevelSource& level) {
    std::vector<Header> out = {
        {"title", 0, "title: " + level.title},
        {"gold", 0, "gold: " + std::to_string(level.numChest)},
        {"columns", 0, "columns: " + std::to_string(level.numColumn)},
        {"world", 0, "world: " + std::to_string(level.xLevel) + " " + std::to_string(level.yLevel)},
        {"scored", 0, std::string("scored: ") + (level.scored ? "yes" : "no")},
    };
    // A chapter of 0 or less gets no line, and a header line for it in the layout is then dropped
    // by write.
    if (level.chapter > 0) {
        out.push_back({"chapter", 0, "chapter: " + std::to_string(level.chapter)});
    }
    // The first solution takes two lines, each further one a single "also" line. With three
    // solutions, solutions[1] is also 0 and solutions[2] is also 1, so removing solutions[1] moves
    // the last one up to also 0.
    if (!level.solutions.empty()) {
        const IntendedSolution& first = level.solutions.front();
        out.push_back({"solution", 0, "solution: " + LevelSourceWriter::placementText(first.placement)});
        out.push_back({"reaches", 0, "reaches: " + LevelSourceWriter::outcomeText(first)});
        for (std::size_t i = 1; i < level.solutions.size(); ++i) {
            const IntendedSolution& more = level.solutions[i];
            out.push_back({"also", static_cast<int>(i - 1),
                           "also: " + LevelSourceWriter::placementText(more.placement) + " reaches " +
                               LevelSourceWriter::outcomeText(more)});
        }
    }
    return out;
}

// The pointer leads into level.objects and holds only while that vector is not resized. If two
// objects share a cell, the first in the list is returned and is the one mapRow draws.
const LevelObject* objectAt(const LevelSource& level, int column, int row) {
    for (const LevelObject& o : level.objects) {
        if (o.column == column && o.row == row) {
            return &o;
        }
    }
    return nullptr;
}

// The row must lie in 0 to kRows - 1, since closed is indexed unchecked, by row and then column.
// An object's character covers the ground, so a closed cell shows as '~' only where no object
// stands.
std::string mapRow(const LevelSource& level, int row) {
    std::string out;
    for (int c = 0; c < kColumns; ++c) {
        const LevelObject* o = objectAt(level, c, row);
        const bool closed = level.closed[static_cast<std::size_t>(row)][static_cast<std::size_t>(c)];
        out += o != nullptr ? o->symbol : closed ? '~' : '.';
    }
    return out;
}

std::string decorationLine(const Decoration& d) {
    return "decor " + d.picture + " " + std::to_string(d.x) + " " + std::to_string(d.y);
}

// Each defined character once, with its definition, in the order the map first draws it.
std::vector<std::pair<char, std::string>> definitionsOf(const LevelSource& level) {
    // The first object with a character decides its definition and later ones are not compared
    // with it, which is why write runs symbolsHold beforehand.
    std::vector<std::pair<char, std::string>> out;
    for (const LevelObject& o : level.objects) {
        const std::string definition = LevelSourceWriter::definitionOf(level, o);
        if (definition.empty()) {
            continue;
        }
        const bool known =
            std::any_of(out.begin(), out.end(), [&](const auto& d) { return d.first == o.symbol; });
        if (!known) {
            out.push_back({o.symbol, std::string(1, o.symbol) + " = " + definition});
        }
    }
    return out;
}

// Whether the symbols of the objects can be written as they are: each defined character means one
// definition, and none is a fixed character or ground.
bool symbolsHold(const LevelSource& level) {
    // The check goes one way. 'E' standing for both "enemy up" and "enemy down" fails, but 'E' and
    // 'F' both standing for "enemy down" pass, so a source that uses two characters for one
    // definition keeps them. assignSymbols would merge the two.
    std::map<char, std::string> meaning;
    for (const LevelObject& o : level.objects) {
        const char fixed = LevelSourceParser::fixedSymbol(o.kind);
        if (fixed != 0) {
            if (o.symbol != fixed) {
                return false;
            }
            continue;
        }
        if (!LevelSourceParser::definable(o.symbol)) {
            return false;
        }
        const std::string definition = LevelSourceWriter::definitionOf(level, o);
        // emplace leaves an existing entry alone, so at->second is the definition of the first
        // object seen with this character.
        const auto [at, added] = meaning.emplace(o.symbol, definition);
        if (!added && at->second != definition) {
            return false;
        }
    }
    return true;
}

}  // namespace

const char* LevelSourceWriter::directionName(Direction direction) {
    switch (direction) {
        case Direction::Up:
            return "up";
        case Direction::Right:
            return "right";
        case Direction::Down:
            return "down";
        case Direction::Left:
            return "left";
    }
    // Reached only by a value outside the four directions.
    return "up";
}

std::string LevelSourceWriter::definitionOf(const LevelSource& level, const LevelObject& o) {
    // The text is also the identity of a definition: symbolsHold and assignSymbols compare these
    // strings to decide which objects may share a character. Whatever tells two objects of a kind
    // apart in the source has to show in it.
    const std::string group = std::to_string(o.group);
    const std::string direction = directionName(o.direction);
    switch (o.kind) {
        case ObjectKind::Door:
            return "door exit " + direction;
        case ObjectKind::Goal: {
            const auto& names = LevelSourceParser::treasureNames();
            // With eight names the ids 0 to 7 are spelled out, while a group of 8 gives "goal 8".
            const bool named = o.group >= 0 && o.group < static_cast<int>(names.size());
            return "goal " + (named ? names[static_cast<std::size_t>(o.group)] : group);
        }
        case ObjectKind::Enemy:
            return "enemy " + direction;
        case ObjectKind::Gate:
            return "gate " + group + (o.raised ? " up" : " down");
        case ObjectKind::GateButton:
            return "gate-button " + group;
        case ObjectKind::Totem: {
            // The totem's character hides the ground in the map, so its definition has to carry
            // the closed state of the cell. Moving a totem between open and closed ground
            // therefore changes its definition, and perhaps its character. The object must lie on
            // the map, as the cell is looked up unchecked.
            const bool closed =
                level.closed[static_cast<std::size_t>(o.row)][static_cast<std::size_t>(o.column)];
            return "totem " + group + " " + direction + (closed ? " closed" : "");
        }
        case ObjectKind::TotemButton:
            return "totem-button " + group;
        case ObjectKind::Arrow:
            return "arrow " + direction + (o.turnLeft ? " left" : " right");
        default:
            return "";
    }
}

std::string LevelSourceWriter::placementText(const std::vector<PlacedUnit>& placement) {
    if (placement.empty()) {
        return "none";
    }
    std::string out;
    // The units keep their list order, so the same units in another order give another text and
    // the line counts as changed.
    for (const PlacedUnit& u : placement) {
        out += (out.empty() ? "" : ", ") + std::string(u.gold ? "gold " : "column ") + std::to_string(u.x) +
               " " + std::to_string(u.y);
    }
    return out;
}

std::string LevelSourceWriter::outcomeText(const IntendedSolution& s) {
    // The target is a door number when door is set and a treasure id otherwise; an id without a
    // name is written as its number.
    if (s.door) {
        return "door " + std::to_string(s.target);
    }
    const auto& names = LevelSourceParser::treasureNames();
    const bool named = s.target >= 0 && s.target < static_cast<int>(names.size());
    return "goal " + (named ? names[static_cast<std::size_t>(s.target)] : std::to_string(s.target));
}

bool LevelSourceWriter::assignSymbols(LevelSource& level) {
    // The definitions the source was read with, by character.
    std::map<char, std::string> asRead;
    // These texts come from noteAsRead. A level without a layout leaves the map empty, and the
    // first pass below then claims nothing.
    for (const SourceLine& line : level.layout) {
        if (line.role == Role::Definition && line.key.size() == 1) {
            asRead[line.key[0]] = line.canonical;
        }
    }
    // Objects with equal definitions form one group and end up with one character. The member
    // pointers lead into level.objects, which must not be resized while the groups are in use.
    struct Group {
        std::string definition;
        ObjectKind kind;
        std::vector<LevelObject*> members;
        char symbol = 0;
    };
    std::vector<Group> groups;
    for (LevelObject& o : level.objects) {
        const char fixed = LevelSourceParser::fixedSymbol(o.kind);
        if (fixed != 0) {
            o.symbol = fixed;
            continue;
        }
        const std::string definition = definitionOf(level, o);
        auto g = std::find_if(groups.begin(), groups.end(),
                              [&](const Group& x) { return x.definition == definition; });
        if (g == groups.end()) {
            groups.push_back({definition, o.kind, {}, 0});
            // push_back may have moved the groups, so the iterator is taken afresh.
            g = groups.end() - 1;
        }
        g->members.push_back(&o);
    }
    std::set<char> taken;
    auto claim = [&](Group& g, char c) {
        g.symbol = c;
        taken.insert(c);
    };
    // First a character that still says what it said when read, then any character one of the
    // group's objects had, then a free one.
    for (Group& g : groups) {
        // Say two objects were read under "E = enemy down" and the first was then turned up. Its
        // definition no longer matches, so the second object's group claims 'E' here. In the next
        // pass the first object finds 'E' taken, and the preferred list gives it 'F'. This works
        // only because one pass covers all groups before the next begins.
        for (LevelObject* o : g.members) {
            const auto read = asRead.find(o->symbol);
            if (g.symbol == 0 && read != asRead.end() &&
                read->second == std::string(1, o->symbol) + " = " + g.definition &&
                taken.count(o->symbol) == 0) {
                claim(g, o->symbol);
            }
        }
    }
    for (Group& g : groups) {
        for (LevelObject* o : g.members) {
            // An object's character can be anything at this point, for example one that belongs to
            // a fixed kind, so definable has to accept it first.
            if (g.symbol == 0 && LevelSourceParser::definable(o->symbol) && taken.count(o->symbol) == 0) {
                claim(g, o->symbol);
            }
        }
    }
    for (Group& g : groups) {
        // The test of g.symbol skips groups served by an earlier pass and stops the search at the
        // first free character.
        for (const char* c = preferredSymbols(g.kind); g.symbol == 0 && *c != 0; ++c) {
            if (taken.count(*c) == 0) {
                claim(g, *c);
            }
        }
        for (const char* c = kAnySymbol; g.symbol == 0 && *c != 0; ++c) {
            if (taken.count(*c) == 0) {
                claim(g, *c);
            }
        }
        // Both lists are used up. The groups before this one have already passed their characters
        // on to their objects.
        if (g.symbol == 0) {
            return false;
        }
        // The objects are changed only now because the first two passes still read the characters
        // they had.
        for (LevelObject* o : g.members) {
            o->symbol = g.symbol;
        }
    }
    return true;
}

void LevelSourceWriter::noteAsRead(LevelSource& level) {
    const std::vector<Header> headers = headersOf(level);
    const auto definitions = definitionsOf(level);
    for (SourceLine& line : level.layout) {
        // Cleared first, so that a line nothing in the level matches ends up with an empty
        // canonical instead of one from an earlier call.
        line.canonical.clear();
        switch (line.role) {
            case Role::Header:
                for (const Header& h : headers) {
                    if (h.key == line.key && h.index == line.index) {
                        line.canonical = h.text;
                    }
                }
                break;
            case Role::MapRow:
                if (line.index >= 0 && line.index < kRows) {
                    line.canonical = mapRow(level, line.index);
                }
                break;
            case Role::Definition:
                for (const auto& [symbol, text] : definitions) {
                    if (line.key == std::string(1, symbol)) {
                        line.canonical = text;
                    }
                }
                break;
            case Role::Decoration:
                if (line.index >= 0 && line.index < static_cast<int>(level.decorations.size())) {
                    line.canonical = decorationLine(level.decorations[static_cast<std::size_t>(line.index)]);
                }
                break;
            default:
                break;
        }
    }
}

std::string LevelSourceWriter::write(const LevelSource& source) {
    // Characters are reassigned on this copy only, and the caller's objects keep theirs. That
    // happens just when the present ones cannot stand, so an unedited level is not given other
    // characters.
    LevelSource level = source;
    if (!symbolsHold(level)) {
        assignSymbols(level);
    }
    const std::vector<Header> headers = headersOf(level);
    const auto definitions = definitionsOf(level);

    // A file read with Windows line ends keeps them on the lines written anew.
    const bool crlf = !level.layout.empty() && !level.layout.front().text.empty() &&
                      level.layout.front().text.back() == '\r';
    // The first line of the layout decides for lines the source did not have. emit goes by the
    // line it replaces instead, so a file with mixed line ends keeps them line by line.
    const std::string cr = crlf ? "\r" : "";
    std::vector<std::string> out;
    // A line kept as read when what it states is the same, else its new spelling.
    auto emit = [&](const SourceLine& line, const std::string& now) {
        // The comparison is with canonical, not with the text. A line with unusual spacing whose
        // canonical is "gold: 3" stays as typed until the number changes; then "gold: 4" replaces
        // the whole line.
        if (now == line.canonical) {
            out.push_back(line.text);
        } else {
            const bool hadCr = !line.text.empty() && line.text.back() == '\r';
            out.push_back(now + (hadCr ? "\r" : ""));
        }
    };

    // Without a layout there is no spelling or order to keep, so the whole text is set out afresh,
    // with plain "\n" line ends.
    if (level.layout.empty()) {
        for (const Header& h : headers) {
            out.push_back(h.text);
        }
        out.push_back("");
        out.push_back("map:");
        for (int r = 0; r < kRows; ++r) {
            out.push_back(mapRow(level, r));
        }
        // This blank line ends the map, so it is written even when no definition follows.
        out.push_back("");
        for (const auto& d : definitions) {
            out.push_back(d.second);
        }
        if (!level.decorations.empty()) {
            if (!definitions.empty()) {
                out.push_back("");
            }
            for (const Decoration& d : level.decorations) {
                out.push_back(decorationLine(d));
            }
        }
        std::string text;
        for (const std::string& line : out) {
            text += line + "\n";
        }
        return text;
    }

    // Where lines that the source did not have go: headers after its last header, definitions
    // after its last definition (or the map), decorations after its last decoration (or the
    // definitions).
    std::size_t lastHeader = 0, lastDefinition = 0, lastDecoration = 0, mapEnd = 0;
    bool anyHeader = false, anyDefinition = false, anyDecoration = false, mapEnded = false;
    std::size_t mapStart = 0, lastRow = 0;
    for (std::size_t i = 0; i < level.layout.size(); ++i) {
        // Each index is overwritten as the scan goes on and so ends at the last line of its role.
        switch (level.layout[i].role) {
            case Role::Header:
                lastHeader = i;
                anyHeader = true;
                break;
            case Role::MapStart:
                mapStart = i;
                break;
            case Role::MapRow:
                lastRow = i;
                break;
            case Role::MapEnd:
                mapEnd = i;
                mapEnded = true;
                break;
            case Role::Definition:
                lastDefinition = i;
                anyDefinition = true;
                break;
            case Role::Decoration:
                lastDecoration = i;
                anyDecoration = true;
                break;
            default:
                break;
        }
    }
    const std::size_t headersAfter = anyHeader ? lastHeader : mapStart;
    const std::size_t definitionsAfter = anyDefinition ? lastDefinition : mapEnded ? mapEnd : lastRow;
    const std::size_t decorationsAfter = anyDecoration ? lastDecoration : definitionsAfter;

    // A header or definition goes out once: a second line for the same one is dropped, and the
    // restOf helpers add only what no line has written yet.
    std::set<std::pair<std::string, int>> headersWritten;
    std::set<char> definitionsWritten;
    std::size_t decorationsWritten = 0;
    auto restOfHeaders = [&] {
        for (const Header& h : headers) {
            if (headersWritten.insert({h.key, h.index}).second) {
                out.push_back(h.text + cr);
            }
        }
    };
    auto restOfDefinitions = [&] {
        bool first = true;
        for (const auto& [symbol, text] : definitions) {
            if (definitionsWritten.insert(symbol).second) {
                // Under the map's last row, a blank line first ends the map.
                if (first && !anyDefinition && !mapEnded) {
                    out.push_back(cr);
                }
                first = false;
                out.push_back(text + cr);
            }
        }
    };
    auto restOfDecorations = [&] {
        for (; decorationsWritten < level.decorations.size(); ++decorationsWritten) {
            out.push_back(decorationLine(level.decorations[decorationsWritten]) + cr);
        }
    };
    if (!anyHeader) {
        // No header at all: they go above the map.
        for (std::size_t i = 0; i < mapStart; ++i) {
            out.push_back(level.layout[i].text);
        }
        // The lines above the map have just been copied, so the loop below starts at mapStart in
        // this case and does not write them twice.
        restOfHeaders();
    }
    for (std::size_t i = anyHeader ? 0 : mapStart; i < level.layout.size(); ++i) {
        const SourceLine& line = level.layout[i];
        switch (line.role) {
            case Role::Header: {
                const auto h = std::find_if(headers.begin(), headers.end(), [&](const Header& x) {
                    return x.key == line.key && x.index == line.index;
                });
                // A header the level no longer states, such as an "also" line beyond the remaining
                // solutions, has no match and its line disappears.
                if (h != headers.end() && headersWritten.insert({h->key, h->index}).second) {
                    emit(line, h->text);
                }
                break;
            }
            case Role::MapRow:
                if (line.index >= 0 && line.index < kRows) {
                    emit(line, mapRow(level, line.index));
                }
                break;
            case Role::Definition: {
                const auto d = std::find_if(definitions.begin(), definitions.end(), [&](const auto& x) {
                    return line.key == std::string(1, x.first);
                });
                // Likewise, the line of a character that no object carries any more is left out.
                if (d != definitions.end() && definitionsWritten.insert(d->first).second) {
                    emit(line, d->second);
                }
                break;
            }
            case Role::Decoration:
                // Decorations are matched by position, not content. With lines for 0 to 2 and five
                // decorations, decorationsWritten reaches 3 and restOfDecorations adds numbers 3
                // and 4. Deleting the first of three moves the others up: the first two lines are
                // respelled and the third is dropped.
                if (line.index >= 0 && static_cast<std::size_t>(line.index) < level.decorations.size()) {
                    emit(line, decorationLine(level.decorations[static_cast<std::size_t>(line.index)]));
                    decorationsWritten =
                        std::max(decorationsWritten, static_cast<std::size_t>(line.index) + 1);
                }
                break;
            default:
                // The map's start and end lines, among others, hold nothing the level can change
                // and go out as read, with any '\r' they had.
                out.push_back(line.text);
                break;
        }
        // These checks stand after the switch so that new lines find their place even when line i
        // itself was dropped. With no decoration line, definitions and decorations share one
        // place, and this order puts the definitions first.
        if (i == headersAfter && anyHeader) {
            restOfHeaders();
        }
        if (i == definitionsAfter) {
            restOfDefinitions();
        }
        if (i == decorationsAfter) {
            restOfDecorations();
        }
    }
    std::string text;
    // Line breaks go between the lines, so an empty last line in the layout is what brings back
    // the final break.
    for (std::size_t i = 0; i < out.size(); ++i) {
        text += (i == 0 ? "" : "\n") + out[i];
    }
    // A source that ended with a line break still does when lines were added at its end.
    if (level.layout.back().text.empty() && !text.empty() && text.back() != '\n') {
        text += "\n";
    }
    return text;
}

}  // namespace levels
