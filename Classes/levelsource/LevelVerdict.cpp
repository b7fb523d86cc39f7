/*
 * Carries a LevelVerdict to JSON text and back, and sums it up in a short phrase. toJson and
 * fromJson must agree on the key names, since a key that is missing on reading quietly becomes a
 * default. Reading is lenient about single values but refuses text that is not an object with
 * "solvable".
 */
#include "levelsource/LevelVerdict.h"

#include <nlohmann/json.hpp>

namespace levels {

namespace {

using Json = nlohmann::json;

// One gold unit at 3, 2 gives [{"cell":[3,2],"kind":"gold"}]. Starting from Json::array() makes an
// empty list come out as [] and not as null.
Json unitsJson(const std::vector<PlacedUnit>& units) {
    Json out = Json::array();
    for (const PlacedUnit& u : units) {
        out.push_back({{"kind", u.gold ? "gold" : "column"}, {"cell", {u.x, u.y}}});
    }
    return out;
}

// Units as the verdict program wrote them; anything else leaves the list empty and says so.
bool unitsFrom(const Json& j, std::vector<PlacedUnit>& out) {
    out.clear();
    if (!j.is_array()) {
        return false;
    }
    for (const Json& u : j) {
        // The order matters: on a const value, operator[] needs a key that exists, so contains is
        // asked first, and the size before the elements.
        if (!u.is_object() || !u.contains("kind") || !u.contains("cell") || !u["cell"].is_array() ||
            u["cell"].size() != 2 || !u["cell"][0].is_number_integer() || !u["cell"][1].is_number_integer()) {
            out.clear();
            return false;
        }
        const int x = u["cell"][0].get<int>();
        const int y = u["cell"][1].get<int>();
        if (x < 0 || x >= kColumns || y < 0 || y >= kRows) {
            out.clear();
            return false;
        }
        // A kind other than "gold" is taken as a column.
        out.push_back({u["kind"] == "gold", x, y});
    }
    return true;
}

// T comes from the fallback, so callers pass std::string("door") or 0L to choose the type read. A
// missing key gives the fallback, and so does a value get cannot convert, such as null for a
// number.
template <class T>
T field(const Json& j, const char* key, T fallback) {
    const auto at = j.find(key);
    if (at == j.end()) {
        return fallback;
    }
    try {
        return at->get<T>();
    } catch (const Json::exception&) {
        return fallback;
    }
}

}  // namespace

std::string LevelVerdict::toJson() const {
    Json j;
    j["solvable"] = solvable;
    j["min_units"] = minUnits;
    j["count_min"] = countMin;
    j["max_stars"] = maxStars;
    j["random"] = randomShare;
    j["fragile"] = fragile;
    Json list = Json::array();
    for (const Unfair& u : unfair) {
        list.push_back({{"placed", unitsJson(u.placement)}, {"reaches", u.reaches}});
    }
    j["unfair"] = list;
    j["go_alone"] = goAlone;
    j["go_alone_wins"] = goAloneWins;
    j["walk_in"] = walkIn;
    j["solution"] = unitsJson(solution);
    j["solution_reaches"] = solutionDoor ? "door" : "goal";
    j["solution_treasure"] = solutionTreasure;
    j["intended"] = hasIntended;
    j["intended_works"] = intendedWorks;
    j["intended_problem"] = intendedProblem;
    // null means no shortcut, while [] is a shortcut with no units; unitsFrom refuses the first
    // and accepts the second, so hasShortcut survives the round trip.
    j["shortcut"] = hasShortcut ? unitsJson(shortcut) : Json(nullptr);
    j["runs"] = runs;
    j["ms"] = milliseconds;
    return j.dump();
}

bool LevelVerdict::fromJson(const std::string& text, LevelVerdict& out) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    // out stays untouched whenever false is returned.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object() || !j.contains("solvable")) {
        return false;
    }
    LevelVerdict v;
    v.solvable = field(j, "solvable", false);
    v.minUnits = field(j, "min_units", -1);
    v.countMin = field(j, "count_min", 0);
    v.maxStars = field(j, "max_stars", -1);
    v.randomShare = field(j, "random", 0.0);
    v.fragile = field(j, "fragile", 0);
    if (j.contains("unfair") && j["unfair"].is_array()) {
        for (const Json& u : j["unfair"]) {
            Unfair one;
            // An entry whose units cannot be read is skipped, and the others are kept.
            if (u.is_object() && u.contains("placed") && unitsFrom(u["placed"], one.placement)) {
                one.reaches = field(u, "reaches", std::string());
                v.unfair.push_back(one);
            }
        }
    }
    v.goAlone = field(j, "go_alone", std::string());
    v.goAloneWins = field(j, "go_alone_wins", false);
    v.walkIn = field(j, "walk_in", std::string());
    if (j.contains("solution")) {
        unitsFrom(j["solution"], v.solution);
    }
    // Only "goal" clears the flag; a missing or different value counts as a door.
    v.solutionDoor = field(j, "solution_reaches", std::string("door")) != "goal";
    v.solutionTreasure = field(j, "solution_treasure", -1);
    v.hasIntended = field(j, "intended", false);
    v.intendedWorks = field(j, "intended_works", false);
    v.intendedProblem = field(j, "intended_problem", std::string());
    v.hasShortcut = j.contains("shortcut") && unitsFrom(j["shortcut"], v.shortcut);
    v.runs = field(j, "runs", 0L);
    v.milliseconds = field(j, "ms", 0.0);
    out = v;
    return true;
}

std::string LevelVerdict::summary() const {
    // The first finding that applies decides. With minUnits 2, an unfair entry and a shortcut, the
    // result is "Winnable with 2 units, unfair": the shortcut is named only when nothing is
    // unfair.
    if (!walkIn.empty()) {
        return "The walk in fails";
    }
    if (goAloneWins) {
        return "GO alone wins";
    }
    if (!solvable) {
        return "Not winnable";
    }
    std::string out = "Winnable with " + std::to_string(minUnits) + (minUnits == 1 ? " unit" : " units");
    if (!unfair.empty()) {
        out += ", unfair";
    } else if (hasShortcut) {
        out += ", shortcut";
    }
    return out;
}

}  // namespace levels
