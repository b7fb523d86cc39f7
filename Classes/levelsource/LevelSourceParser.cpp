/*
 * Reads a level's text into a LevelSource in one pass over its lines: headers first, then the map
 * after "map:", then the legend after the blank line that ends the map. Map rows and definitions
 * are only collected during the pass, because the legend follows the picture it explains. buildMap
 * then joins the two and runs checkLevel, and checkSolutions comes last because it looks up
 * finished objects and unit counts. Problems are gathered through fail() instead of stopping the
 * pass, so one run can report several mistakes. Only a parse that added no problem hands the level
 * on to LevelSourceWriter::noteAsRead.
 */
#include "levelsource/LevelSourceParser.h"

#include "base/GroupMarks.h"
#include "levelsource/LevelSourceWriter.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <set>
#include <sstream>

namespace levels {

// One legend line "C = kind ..." in parsed form. buildMap copies `object` for each cell that draws
// the symbol and sets `used`, so one definition can serve several cells, and one that is never
// drawn can be reported.
struct LevelSourceParser::Definition {
    char symbol = 0;
    int line = 0;
    LevelObject object;  // its cell is filled in where the map draws it
    // Set by a trailing "closed", which parseDefinition accepts for totems only. It is needed
    // because the symbol takes the place in the map where '.' or '~' would have told the ground.
    bool onClosedGround = false;
    bool used = false;
};

namespace {

// `name` carries its own article, because parseDefinition puts it straight after "always means".
struct FixedSymbol {
    char symbol;
    ObjectKind kind;
    const char* name;
};

// Characters that mean the same in every level and need no definition line.
constexpr FixedSymbol kFixedSymbols[] = {
    {'S', ObjectKind::Start, "the start cell"}, {'K', ObjectKind::Key, "a key"},
    {'/', ObjectKind::Saber, "a saber"},        {'$', ObjectKind::Gold, "gold"},
    {'|', ObjectKind::Column, "a column"},      {'O', ObjectKind::Hole, "a hole"},
    {'X', ObjectKind::Skeleton, "a skeleton"},
};
// What the game takes of a level's units and world position when it loads it.
constexpr int kMostUnits = 99;
constexpr int kWorldLimit = 100000;
// The two ground characters. They set the `closed` grid and make no object, so they can never be
// defined as symbols.
constexpr char kOpen = '.';
constexpr char kClosed = '~';

// Null for ground and for any character left to the legend; callers use this to tell fixed symbols
// from defined ones.
const FixedSymbol* fixedEntry(char c) {
    for (const FixedSymbol& f : kFixedSymbols) {
        if (f.symbol == c) {
            return &f;
        }
    }
    return nullptr;
}

// '\r' counts as blank because parse() splits at '\n' only; with CRLF line ends it would otherwise
// stick to the last word of each line.
std::string trim(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    // An all-blank text has to leave here: substr with npos as its start would throw.
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = s.find_last_not_of(" \t\r");
    return std::string(s.substr(first, last - first + 1));
}

// Without a '#', find gives npos and the whole text is kept. The cut is made at the first '#'
// wherever it stands, so no header value, not even a title, can contain one.
std::string withoutComment(std::string_view s) {
    return trim(s.substr(0, s.find('#')));
}

std::vector<std::string> splitWords(const std::string& s) {
    std::vector<std::string> words;
    std::istringstream in(s);
    for (std::string w; in >> w;) {
        words.push_back(w);
    }
    return words;
}

// Takes the whole string or nothing: "12" gives 12, while "12a", "+5", an empty string and a
// number too big for int give no value. A leading minus is accepted, so callers check the range
// themselves.
std::optional<int> toInt(const std::string& s) {
    int value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end || s.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<Direction> toDirection(const std::string& s) {
    if (s == "up") {
        return Direction::Up;
    }
    if (s == "right") {
        return Direction::Right;
    }
    if (s == "down") {
        return Direction::Down;
    }
    if (s == "left") {
        return Direction::Left;
    }
    return std::nullopt;
}

// Cells are named as the game counts them: x from the left, y from the bottom.
std::string cellName(int column, int row) {
    // Turns the row counted from the top into y counted from the bottom: of 10 rows, row 0 is
    // named y 9 and row 9 is named y 0.
    return "cell (" + std::to_string(column) + ", " + std::to_string(kRows - 1 - row) + ")";
}

std::string quoted(char c) {
    return std::string("'") + c + "'";
}

const char* kindName(ObjectKind kind) {
    // The switch has no default, so a compiler that checks enum switches can point out a kind
    // added later. The text after it serves only values outside the enum.
    switch (kind) {
        case ObjectKind::Start:
            return "start cell";
        case ObjectKind::Key:
            return "key";
        case ObjectKind::Saber:
            return "saber";
        case ObjectKind::Gold:
            return "gold";
        case ObjectKind::Column:
            return "column";
        case ObjectKind::Hole:
            return "hole";
        case ObjectKind::Skeleton:
            return "skeleton";
        case ObjectKind::Door:
            return "door";
        case ObjectKind::Goal:
            return "goal";
        case ObjectKind::Enemy:
            return "enemy pirate";
        case ObjectKind::Gate:
            return "gate";
        case ObjectKind::GateButton:
            return "gate button";
        case ObjectKind::Totem:
            return "totem";
        case ObjectKind::TotemButton:
            return "totem button";
        case ObjectKind::Arrow:
            return "arrow cell";
    }
    return "object";
}

std::string withArticle(const std::string& noun) {
    const bool vowel = std::string("aeiou").find(noun[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + noun;
}

}  // namespace

// The position in the list is the treasure id, from "cup" as 0 to "crown" as 7, so reordering it
// changes what existing sources mean. Its size also bounds the chapter number. The messages below
// spell out the names, 0-7 and 1 to 8 by hand and must change with it.
const std::vector<std::string>& LevelSourceParser::treasureNames() {
    static const std::vector<std::string> names = {"cup",  "shest", "diamond", "egg",
                                                   "harp", "lamp",  "staf",    "crown"};
    return names;
}

// Gives 0 for kinds that need a definition line, such as a door; this is the same 0 that
// LevelObject::symbol uses for "none chosen yet".
char LevelSourceParser::fixedSymbol(ObjectKind kind) {
    for (const FixedSymbol& f : kFixedSymbols) {
        if (f.kind == kind) {
            return f.symbol;
        }
    }
    return 0;
}

// Allows printable ASCII apart from the blank, the ground characters and the fixed symbols. '#' is
// left out because withoutComment would cut the whole definition line away before it is read.
bool LevelSourceParser::definable(char c) {
    return c > ' ' && c < 127 && c != kOpen && c != kClosed && c != '#' && fixedEntry(c) == nullptr;
}

// Problems already in the list are left in place; parse() judges its own success by how much the
// list grew.
LevelSourceParser::LevelSourceParser(std::string file, std::vector<Diagnostic>& problems)
    : file_(std::move(file)), problems_(problems) {}

// Defined here because destroying definitions_ needs the complete Definition type, which this
// source file supplies.
LevelSourceParser::~LevelSourceParser() = default;

void LevelSourceParser::fail(int line, const std::string& message) {
    problems_.push_back({file_, line, message});
}

// Clears the working state of an earlier call first, so one parser can read several texts. Returns
// true only if this call added no problem. On false, `level` holds whatever was read up to then
// and is not fit for use as a checked level.
bool LevelSourceParser::parse(std::string_view text, LevelSource& level) {
    problemsAtStart_ = problems_.size();
    level = LevelSource{};
    level.file = file_;
    mapLine_ = 0;
    rows_.clear();
    definitions_.clear();
    rejected_.clear();
    headersSeen_.clear();
    solution_ = IntendedSolution{};
    solutionLine_ = reachesLine_ = 0;
    also_.clear();

    // The section only moves forward. A second "map:" is therefore read as a legend line and
    // refused there.
    enum class Section { Header, Map, Legend } section = Section::Header;
    int line = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        const size_t end = std::min(text.find('\n', pos), text.size());
        const std::string_view raw = text.substr(pos, end - pos);
        // Steps over the '\n'. After the last line this gives size + 1, which ends the loop.
        pos = end + 1;
        ++line;
        // What the line states, so that the writer can give it back as it was.
        SourceLine& kept = level.layout.emplace_back();
        kept.text = std::string(raw);
        // Map rows are taken before comments are stripped, so "# note" inside the map counts as a
        // row and a remark after a row lengthens it. A blank line directly after "map:" ends the
        // map with no rows, which buildMap then reports.
        if (section == Section::Map) {
            const std::string row = trim(raw);
            if (row.empty()) {
                section = Section::Legend;
                kept.role = SourceLine::Role::MapEnd;
            } else {
                // Leading blanks are part of the picture only if someone drew them; a row is taken as typed.
                std::string typed(raw.substr(0, raw.find_last_not_of(" \t\r") + 1));
                kept.role = SourceLine::Role::MapRow;
                kept.index = static_cast<int>(rows_.size());
                rows_.emplace_back(line, typed);
            }
            continue;
        }
        const std::string content = withoutComment(raw);
        if (content.empty()) {
            continue;
        }
        if (section == Section::Header) {
            if (content == "map:") {
                section = Section::Map;
                mapLine_ = line;
                kept.role = SourceLine::Role::MapStart;
            } else {
                kept.role = SourceLine::Role::Header;
                kept.key = trim(std::string_view(content).substr(0, content.find(':')));
                // Read before parseHeader appends to also_, so the first "also" line gets 0 and
                // the next accepted one 1. Decorations are numbered the same way below. A refused
                // line leaves its number to the next one, but such a parse fails as a whole.
                kept.index = kept.key == "also" ? static_cast<int>(also_.size()) : 0;
                parseHeader(line, content, level);
            }
        } else {
            const std::vector<std::string> words = splitWords(content);
            if (words[0] == "decor") {
                kept.role = SourceLine::Role::Decoration;
                kept.index = static_cast<int>(level.decorations.size());
            } else if (words.size() >= 2 && words[0].size() == 1 && words[1] == "=") {
                kept.role = SourceLine::Role::Definition;
                kept.key = words[0];
            }
            parseLegendLine(line, content, level);
        }
    }

    for (const char* header : {"title", "gold", "columns", "world", "scored"}) {
        if (std::find(headersSeen_.begin(), headersSeen_.end(), header) == headersSeen_.end()) {
            fail(1, std::string("the header line '") + header + ": ...' is missing");
        }
    }
    // Lines count from 1, so 0 means that "map:" was never met. `line` is by now the number of the
    // last line.
    if (mapLine_ == 0) {
        fail(line, "there is no 'map:' line, so the level has no map");
    } else {
        buildMap(level);
    }
    // Cells and counts only mean something on a level that reads well otherwise.
    if (problems_.size() == problemsAtStart_) {
        checkSolutions(level);
    }
    const bool ok = problems_.size() == problemsAtStart_;
    if (ok) {
        // Comes last, when objects, decorations and solutions are final, since the writer later
        // compares the level with what was read.
        LevelSourceWriter::noteAsRead(level);
    }
    return ok;
}

void LevelSourceParser::parseHeader(int line, const std::string& content, LevelSource& level) {
    // Splits at the first colon, so a title may hold more of them: "title: Isle: north" has the
    // value "Isle: north".
    const auto colon = content.find(':');
    if (colon == std::string::npos) {
        fail(line, "expected a header line 'name: value' or the line 'map:', found '" + content + "'");
        return;
    }
    const std::string key = trim(std::string_view(content).substr(0, colon));
    const std::string value = trim(std::string_view(content).substr(colon + 1));
    // Handled ahead of the duplicate check because this header may be repeated; it is also never
    // entered in headersSeen_.
    if (key == "also") {
        // "also: PLACEMENT reaches OUTCOME", one line for each further outcome the level is meant for.
        const auto split = value.rfind(" reaches ");
        IntendedSolution more;
        more.line = line;
        // The offset 9 below is the length of " reaches " with both blanks. "gold 3 4 reaches door
        // 5" splits into the placement "gold 3 4" and the outcome "door 5". The outcome is read
        // only if the placement was accepted, so a bad line gives one problem, not two.
        if (split == std::string::npos) {
            fail(line, "'also' reads 'also: PLACEMENT reaches door N' or '... reaches goal TREASURE'");
        } else if (parsePlacement(line, trim(std::string_view(value).substr(0, split)), more.placement) &&
                   parseOutcome(line, trim(std::string_view(value).substr(split + 9)), more)) {
            also_.push_back(more);
        }
        return;
    }
    if (std::find(headersSeen_.begin(), headersSeen_.end(), key) != headersSeen_.end()) {
        fail(line, "the header '" + key + "' is given twice");
        return;
    }
    const std::vector<std::string> words = splitWords(value);
    // The game bounds both the same way when it loads a level.
    auto count = [&](int& out, const char* what) {
        // Anything but exactly one word gives no number and ends in the same message as a bad
        // number. `out` is then left as it was.
        const auto n = words.size() == 1 ? toInt(words[0]) : std::nullopt;
        if (!n || *n < 0 || *n > kMostUnits) {
            fail(line, std::string("'") + key + "' takes one whole number of " + what + ", from 0 to " +
                           std::to_string(kMostUnits));
            return;
        }
        out = *n;
    };
    if (key == "title") {
        if (value.empty()) {
            fail(line, "the title is empty");
        }
        // Takes the whole value, not `words`, so that blanks inside the title survive.
        level.title = value;
    } else if (key == "gold") {
        count(level.numChest, "gold pieces");
    } else if (key == "columns") {
        count(level.numColumn, "columns");
    } else if (key == "world") {
        const auto x = words.size() == 2 ? toInt(words[0]) : std::nullopt;
        const auto y = words.size() == 2 ? toInt(words[1]) : std::nullopt;
        if (!x || !y || *x < -kWorldLimit || *x > kWorldLimit || *y < -kWorldLimit || *y > kWorldLimit) {
            fail(line, "'world' takes the level's world position as two whole numbers: x y, each from -" +
                           std::to_string(kWorldLimit) + " to " + std::to_string(kWorldLimit));
        } else {
            level.xLevel = *x;
            level.yLevel = *y;
            level.worldLine = line;
        }
    } else if (key == "chapter") {
        // One chapter per treasure.
        const auto n = words.size() == 1 ? toInt(words[0]) : std::nullopt;
        if (!n || *n < 1 || *n > static_cast<int>(treasureNames().size())) {
            fail(line, "'chapter' takes the chapter's number, 1 to 8 (one chapter per treasure)");
        } else {
            level.chapter = *n;
            level.chapterLine = line;
        }
    } else if (key == "scored") {
        if (value == "yes" || value == "no") {
            level.scored = value == "yes";
        } else {
            fail(line, "'scored' is 'yes' or 'no'");
        }
    } else if (key == "solution") {
        // The line number doubles as the sign that the header was given, and is set even if the
        // value is refused. The result of parsePlacement can be ignored here, because its problem
        // already fails the parse and keeps checkSolutions from running; the same goes for
        // "reaches".
        solutionLine_ = line;
        parsePlacement(line, value, solution_.placement);
    } else if (key == "reaches") {
        reachesLine_ = line;
        parseOutcome(line, value, solution_);
    } else {
        fail(line, "unknown header '" + key +
                       "' (known: title, gold, columns, world, scored, chapter, solution, reaches, also)");
        return;
    }
    // Also reached after a refused value, so that a header with a bad value is not reported as
    // missing as well.
    headersSeen_.push_back(key);
}

// Fills `out` in the order written: "gold 3 4, column 5 0" gives a gold at (3, 4), then a column
// at (5, 0). It stops at the first bad unit with one problem, and `out` may then hold the units
// before it. Whether a cell is free is left to checkSolutions, since the map has not been read
// yet.
bool LevelSourceParser::parsePlacement(int line, const std::string& text, std::vector<PlacedUnit>& out) {
    out.clear();
    if (text == "none") {
        return true;
    }
    const char* const usage =
        "a placement reads 'none' or units 'gold X Y' and 'column X Y' separated by commas, with X 0-12 "
        "from the left and Y 0-9 from the bottom";
    std::string_view rest = text;
    while (true) {
        const auto comma = rest.find(',');
        // For the last unit `comma` is npos and substr takes all that is left. A comma at the very
        // end leaves an empty unit, which is refused.
        const std::vector<std::string> words = splitWords(trim(rest.substr(0, comma)));
        const auto x = words.size() == 3 ? toInt(words[1]) : std::nullopt;
        const auto y = words.size() == 3 ? toInt(words[2]) : std::nullopt;
        // x and y are tested first: they have values only when there are exactly three words, so
        // words[0] is not touched on an empty unit.
        if (!x || !y || (words[0] != "gold" && words[0] != "column")) {
            fail(line, usage);
            return false;
        }
        if (*x < 0 || *x >= kColumns || *y < 0 || *y >= kRows) {
            fail(line, "the " + words[0] + " at (" + words[1] + ", " + words[2] + ") lies outside the map");
            return false;
        }
        out.push_back({words[0] == "gold", *x, *y});
        if (comma == std::string_view::npos) {
            return true;
        }
        rest = rest.substr(comma + 1);
    }
}

// Changes `out` only on success. A goal can be named or numbered: "goal lamp" and "goal 5" both
// give target 5. For a door only N >= 1 is checked, not whether such a level exists.
bool LevelSourceParser::parseOutcome(int line, const std::string& text, IntendedSolution& out) {
    const std::vector<std::string> words = splitWords(text);
    if (words.size() == 2 && words[0] == "door") {
        const auto n = toInt(words[1]);
        if (n && *n >= 1) {
            out.door = true;
            out.target = *n;
            return true;
        }
    } else if (words.size() == 2 && words[0] == "goal") {
        const auto& names = treasureNames();
        const auto name = std::find(names.begin(), names.end(), words[1]);
        const auto id = toInt(words[1]);
        if (name != names.end() || (id && *id >= 0 && *id < static_cast<int>(names.size()))) {
            out.door = false;
            out.target = name != names.end() ? static_cast<int>(name - names.begin()) : *id;
            return true;
        }
    }
    fail(line,
         "an outcome reads 'door N' (the level the door leads into) or 'goal TREASURE' (an id 0-7 or "
         "one of cup, shest, diamond, egg, harp, lamp, staf, crown)");
    return false;
}

// parse() calls this only when nothing else was wrong, so the objects and the ground grid are
// complete. Every solution is checked even after one fails, but they are stored all together or
// not at all.
void LevelSourceParser::checkSolutions(LevelSource& level) {
    // True when exactly one of the two headers was given; neither means anything without the
    // other.
    if ((solutionLine_ != 0) != (reachesLine_ != 0)) {
        fail(solutionLine_ != 0 ? solutionLine_ : reachesLine_,
             solutionLine_ != 0 ? "'solution' needs a line 'reaches: door N' or 'reaches: goal TREASURE'"
                                : "'reaches' needs a line 'solution: ...' (or 'solution: none')");
        return;
    }
    if (solutionLine_ == 0 && !also_.empty()) {
        fail(also_.front().line, "'also' adds to a 'solution' and its 'reaches', which are missing");
        return;
    }
    // Stating no solution is allowed; level.solutions then stays empty.
    if (solutionLine_ == 0) {
        return;
    }
    solution_.line = solutionLine_;
    // The main solution goes first and the "also" lines follow in source order, as
    // LevelSource::solutions promises.
    std::vector<IntendedSolution> all = {solution_};
    all.insert(all.end(), also_.begin(), also_.end());
    // A scored level gives two gold on top of its own: "gold: 3" allows 5 when scored and 3 when
    // not.
    const int goldAllowed = level.numChest + (level.scored ? 2 : 0);
    bool ok = true;
    for (const IntendedSolution& s : all) {
        int gold = 0;
        int columns = 0;
        for (size_t i = 0; i < s.placement.size(); ++i) {
            const PlacedUnit& u = s.placement[i];
            // Placements count y from the bottom, objects and ground count rows from the top: y 4
            // of 10 rows is row 5.
            const int row = kRows - 1 - u.y;
            const std::string what =
                std::string(u.gold ? "the gold" : "the column") + " at " + cellName(u.x, row);
            (u.gold ? gold : columns) += 1;
            // The game takes a unit wherever no item lies: on an arrow cell, under an enemy pirate.
            const auto object =
                std::find_if(level.objects.begin(), level.objects.end(), [&](const LevelObject& o) {
                    return o.column == u.x && o.row == row && o.kind != ObjectKind::Enemy &&
                           o.kind != ObjectKind::Arrow;
                });
            std::string problem;
            // The object is looked at before the ground, so a unit on a totem that stands on
            // closed ground is reported for the totem.
            if (object != level.objects.end()) {
                problem = what + " would stand on " + withArticle(kindName(object->kind));
            } else if (level.closed[static_cast<size_t>(row)][static_cast<size_t>(u.x)]) {
                problem = what + " would stand on closed ground";
            }
            // Compares with earlier units only, so a pair on one cell is reported once, at the
            // later unit. The test of `problem` limits each unit to one message.
            for (size_t j = 0; j < i && problem.empty(); ++j) {
                if (s.placement[j].x == u.x && s.placement[j].y == u.y) {
                    problem = "two units on " + cellName(u.x, row);
                }
            }
            if (!problem.empty()) {
                fail(s.line, problem);
                ok = false;
            }
        }
        if (gold > goldAllowed) {
            fail(s.line, "the placement uses " + std::to_string(gold) + " gold; the level gives " +
                             std::to_string(goldAllowed) +
                             (level.scored ? " (its 'gold' and 2 for a scored level)" : ""));
            ok = false;
        }
        if (columns > level.numColumn) {
            fail(s.line, "the placement uses " + std::to_string(columns) + " columns; the level gives " +
                             std::to_string(level.numColumn));
            ok = false;
        }
        // Any door satisfies a door outcome, because a door definition gives only its exit side
        // and not the level it leads into. A goal has to hold the very treasure asked for.
        const bool hasTarget =
            std::any_of(level.objects.begin(), level.objects.end(), [&](const LevelObject& o) {
                return s.door ? o.kind == ObjectKind::Door
                              : o.kind == ObjectKind::Goal && o.group == s.target;
            });
        if (!hasTarget) {
            fail(s.line, s.door ? std::string("the level has no door to reach")
                                : "the level has no goal holding treasure " + std::to_string(s.target));
            ok = false;
        }
    }
    if (ok) {
        level.solutions = std::move(all);
    }
}

void LevelSourceParser::parseLegendLine(int line, const std::string& content, LevelSource& level) {
    const std::vector<std::string> words = splitWords(content);
    if (words[0] == "decor") {
        parseDecoration(line, words, level);
        return;
    }
    // The same test as in parse(), where it sets the line's role in the layout; change both
    // together. The "=" needs blanks around it: "D=door" is a single word and is refused.
    if (words.size() >= 2 && words[0].size() == 1 && words[1] == "=") {
        parseDefinition(line, words[0][0], std::vector<std::string>(words.begin() + 2, words.end()));
        return;
    }
    fail(line, "expected a definition 'C = kind ...' or 'decor PICTURE X Y', found '" + content + "'");
}

// `words` begins with the kind, the symbol and "=" already removed. A symbol goes into
// definitions_ only when every check has passed; each refusal returns after one problem.
void LevelSourceParser::parseDefinition(int line, char symbol, const std::vector<std::string>& words) {
    if (symbol == kOpen || symbol == kClosed) {
        fail(line, quoted(symbol) + " is ground and cannot be defined");
        return;
    }
    if (const FixedSymbol* fixed = fixedEntry(symbol)) {
        fail(line, quoted(symbol) + " always means " + fixed->name + "; define another character");
        return;
    }
    // Only accepted definitions are compared, so a symbol whose first definition was refused can
    // be defined again without a second complaint.
    for (const Definition& d : definitions_) {
        if (d.symbol == symbol) {
            fail(line, quoted(symbol) + " is already defined on line " + std::to_string(d.line));
            return;
        }
    }
    // A definition refused below is still a definition: the map does not report the character again.
    rejected_.push_back(symbol);
    if (words.empty()) {
        fail(line, "the definition of " + quoted(symbol) + " names no kind");
        return;
    }

    Definition def;
    def.symbol = symbol;
    def.line = line;
    std::vector<std::string> args(words.begin() + 1, words.end());
    // Taken off before the kinds count their arguments: "totem 2 left closed" leaves "2" and
    // "left". Other kinds get this far too, and are refused for it after their own arguments are
    // checked.
    if (!args.empty() && args.back() == "closed") {
        def.onClosedGround = true;
        args.pop_back();
    }
    LevelObject& o = def.object;
    const std::string& kind = words[0];
    // Stores the group and tells whether it was valid, so it can stand inside the conditions
    // below. Groups start at 1; 0 remains the value of objects without a group.
    auto group = [&](const std::string& s) {
        const auto n = toInt(s);
        if (n && *n >= 1) {
            o.group = *n;
            return true;
        }
        return false;
    };
    bool ok = false;
    std::string usage;
    if (kind == "door") {
        o.kind = ObjectKind::Door;
        const auto dir = args.size() == 2 && args[0] == "exit" ? toDirection(args[1]) : std::nullopt;
        ok = dir.has_value();
        // Up is only a filler when no direction was read; `ok` is false then and the definition is
        // dropped. The other kinds with a direction do the same.
        o.direction = dir.value_or(Direction::Up);
        usage = "door exit up|right|down|left";
    } else if (kind == "goal") {
        o.kind = ObjectKind::Goal;
        usage = "goal TREASURE (an id 0-7 or one of cup, shest, diamond, egg, harp, lamp, staf, crown)";
        if (args.size() == 1) {
            const auto& names = treasureNames();
            const auto name = std::find(names.begin(), names.end(), args[0]);
            const auto id = toInt(args[0]);
            if (name != names.end()) {
                o.group = static_cast<int>(name - names.begin());
                ok = true;
            } else if (id && *id >= 0 && *id < static_cast<int>(names.size())) {
                o.group = *id;
                ok = true;
            }
        }
    } else if (kind == "enemy") {
        o.kind = ObjectKind::Enemy;
        const auto dir = args.size() == 1 ? toDirection(args[0]) : std::nullopt;
        ok = dir.has_value();
        o.direction = dir.value_or(Direction::Up);
        usage = "enemy up|right|down|left (the heading it starts with)";
    } else if (kind == "gate") {
        o.kind = ObjectKind::Gate;
        // The count is tested first, so that args[0] and args[1] are read only when they exist.
        ok = args.size() == 2 && group(args[0]) && (args[1] == "up" || args[1] == "down");
        o.raised = ok && args[1] == "up";
        usage = "gate GROUP up|down (up: raised, blocking the way)";
    } else if (kind == "gate-button") {
        o.kind = ObjectKind::GateButton;
        ok = args.size() == 1 && group(args[0]);
        usage = "gate-button GROUP";
    } else if (kind == "totem") {
        o.kind = ObjectKind::Totem;
        const auto dir = args.size() == 2 && group(args[0]) ? toDirection(args[1]) : std::nullopt;
        ok = dir.has_value();
        o.direction = dir.value_or(Direction::Up);
        usage = "totem GROUP up|right|down|left [closed] (the direction it shoots in)";
    } else if (kind == "totem-button") {
        o.kind = ObjectKind::TotemButton;
        ok = args.size() == 1 && group(args[0]);
        usage = "totem-button GROUP";
    } else if (kind == "arrow") {
        o.kind = ObjectKind::Arrow;
        // The second word is the turn and must be right or left; only then is the first read as
        // the heading. "arrow up left" gives direction Up with turnLeft set.
        const auto dir = args.size() == 2 && (args[1] == "right" || args[1] == "left") ? toDirection(args[0])
                                                                                       : std::nullopt;
        ok = dir.has_value();
        o.direction = dir.value_or(Direction::Up);
        o.turnLeft = ok && args[1] == "left";
        usage = "arrow up|right|down|left right|left (the heading that triggers it, then the turn)";
    } else {
        fail(line, "unknown kind '" + kind +
                       "' (known: door, goal, enemy, gate, gate-button, totem, totem-button, arrow)");
        return;
    }
    if (!ok) {
        fail(line, "the definition of " + quoted(symbol) + " should read '" + std::string(1, symbol) + " = " +
                       usage + "'");
        return;
    }
    // Only a totem may stand on closed ground: it blocks the way itself then, and the ground decides
    // who passes. Anything else there could never be reached.
    if (def.onClosedGround && o.kind != ObjectKind::Totem) {
        fail(line, withArticle(kindName(o.kind)) + " cannot stand on closed ground");
        return;
    }
    // All checks passed, so the entry made above is withdrawn. It is still the last one, as
    // nothing else is added in between.
    rejected_.pop_back();
    definitions_.push_back(def);
}

void LevelSourceParser::parseDecoration(int line, const std::vector<std::string>& words, LevelSource& level) {
    const auto x = words.size() == 4 ? toInt(words[2]) : std::nullopt;
    const auto y = words.size() == 4 ? toInt(words[3]) : std::nullopt;
    if (!x || !y) {
        fail(line, "a decoration reads 'decor PICTURE X Y' with X, Y whole pixels of the 480 x 320 layout");
        return;
    }
    // The far edges count as inside: x may be 480 and y may be 320.
    if (*x < 0 || *x > 480 || *y < 0 || *y > 320) {
        fail(line, "the decoration's point lies outside the 480 x 320 layout");
        return;
    }
    level.decorations.push_back({words[1], *x, *y, line});
}

// Joins the collected rows with the definitions. Rows of a wrong number or length end it before
// any cell is read, because the loops below index all cells without further checks; checkLevel is
// then skipped too.
void LevelSourceParser::buildMap(LevelSource& level) {
    if (static_cast<int>(rows_.size()) != kRows) {
        fail(mapLine_, "the map has " + std::to_string(rows_.size()) +
                           " rows; a level is 10 rows of 13 cells, ended by a blank line");
        return;
    }
    bool sized = true;
    for (const auto& [line, row] : rows_) {
        // A cell is one byte: a tab counts as one cell, and a character outside ASCII in UTF-8 as
        // several. Every wrong row is reported before giving up.
        if (static_cast<int>(row.size()) != kColumns) {
            fail(line, "this map row has " + std::to_string(row.size()) + " cells; every row has 13");
            sized = false;
        }
    }
    if (!sized) {
        return;
    }

    for (int r = 0; r < kRows; ++r) {
        const auto& [line, row] = rows_[r];
        for (int c = 0; c < kColumns; ++c) {
            const char ch = row[c];
            if (ch == kOpen || ch == kClosed) {
                level.closed[r][c] = ch == kClosed;
                continue;
            }
            LevelObject object;
            if (const FixedSymbol* fixed = fixedEntry(ch)) {
                object.kind = fixed->kind;
            } else {
                auto def = std::find_if(definitions_.begin(), definitions_.end(),
                                        [ch](const Definition& d) { return d.symbol == ch; });
                if (def == definitions_.end()) {
                    // The definition of this character was refused and reported already. The cell
                    // stays empty, which does no harm since the parse fails anyway.
                    if (rejected_.find(ch) != std::string::npos) {
                        continue;
                    }
                    fail(line, "unknown map character " + quoted(ch) + " at " + cellName(c, r) +
                                   " (no line '" + std::string(1, ch) + " = ...' defines it)");
                    continue;
                }
                def->used = true;
                // A copy, since each cell needs its own column, row and line. The line set below
                // is that of the map row, not of the definition.
                object = def->object;
                // Cells with a fixed symbol skip this and keep the open ground that parse() reset
                // the grid to.
                level.closed[r][c] = def->onClosedGround;
            }
            object.column = c;
            object.row = r;
            object.line = line;
            object.symbol = ch;
            // Appending row by row and left to right gives the map order that LevelSource::objects
            // promises.
            level.objects.push_back(object);
        }
    }
    for (const Definition& d : definitions_) {
        if (!d.used) {
            fail(d.line, quoted(d.symbol) + " is defined but not drawn on the map");
        }
    }
    checkLevel(level);
}

// Holds the checks that need the whole map at once. It only reads the level, so `first` can point
// into level.objects throughout.
void LevelSourceParser::checkLevel(LevelSource& level) {
    const LevelObject* first = nullptr;
    bool hasWayOut = false;
    for (const LevelObject& o : level.objects) {
        if (o.kind == ObjectKind::Start) {
            // Each further start cell is reported against the first one in map order.
            if (first) {
                fail(o.line, "a second start cell at " + cellName(o.column, o.row) +
                                 " (the first is on line " + std::to_string(first->line) + ")");
            } else {
                first = &o;
            }
        }
        hasWayOut = hasWayOut || o.kind == ObjectKind::Door || o.kind == ObjectKind::Goal;
    }
    if (!first) {
        fail(mapLine_, "the map has no start cell 'S'");
    }
    // A refused definition may well have been the door; it has been reported already.
    if (!hasWayOut && rejected_.empty()) {
        fail(mapLine_, "the level has neither a door nor a goal, so it can never be left");
    }
    // A button whose group has nothing to switch still clicks in the game; in a level it is a mistake.
    auto hasGroup = [&](ObjectKind kind, int group) {
        return std::any_of(level.objects.begin(), level.objects.end(),
                           [&](const LevelObject& o) { return o.kind == kind && o.group == group; });
    };
    for (const LevelObject& o : level.objects) {
        // Only buttons are checked for a partner; a gate or totem that no button works is
        // accepted.
        if (o.kind == ObjectKind::GateButton && !hasGroup(ObjectKind::Gate, o.group)) {
            fail(o.line, "the gate button at " + cellName(o.column, o.row) + " has no gate of group " +
                             std::to_string(o.group) + " to switch");
        }
        if (o.kind == ObjectKind::TotemButton && !hasGroup(ObjectKind::Totem, o.group)) {
            fail(o.line, "the totem button at " + cellName(o.column, o.row) + " has no totem of group " +
                             std::to_string(o.group) + " to fire");
        }
    }
    // A button must not look as if it worked both a gate and a totem.
    std::set<int> totemGroups;
    for (const LevelObject& o : level.objects) {
        // insert() tells whether the group is new, so each totem group is checked once, at its
        // first totem in map order, however many totems share it.
        if (o.kind != ObjectKind::Totem || !totemGroups.insert(o.group).second) {
            continue;
        }
        // Compares the marks themselves, so the check follows GroupMarks if the marks are assigned
        // differently, whereas the rule about the sum in the message is plain text and would have
        // to be changed by hand. Gate groups above GroupMarks::count are not compared.
        for (int gate = 1; gate <= GroupMarks::count; ++gate) {
            if (GroupMarks::ofGate(gate) == GroupMarks::ofTotem(o.group) &&
                hasGroup(ObjectKind::Gate, gate)) {
                fail(o.line, "totem group " + std::to_string(o.group) +
                                 " would show the same mark as gate group " + std::to_string(gate) +
                                 " (a gate group and a totem group whose numbers add up to " +
                                 std::to_string(GroupMarks::count + 1) +
                                 " look alike); number the groups of each kind from 1");
            }
        }
    }
}

}  // namespace levels
