/*
 * Turns what a search found into a report. The constructor reads the LevelSearch and fills the
 * fields; json, text and tableRow only format those, so they no longer need the search. Its loops
 * rest on solutions() coming smallest first, which makes the first match also a smallest one. It
 * belongs after the search is done, since next levels, samples and run counts are filled in as
 * answers arrive. Solutions that are not robust are counted as fragile, and otherwise serve only
 * as evidence in needsEveryUnit.
 */
#include "LevelReport.h"

#include "LevelSearch.h"
#include "Simulator.h"

#include <algorithm>
#include <cstdio>
#include <unordered_map>

namespace {

using Ends = std::unordered_map<Plan, LevelSearch::End, Plan::Hash>;

// Whether no part of the plan, however small, nothing included, comes to the same end. A part that
// does is met by the search: its run, or the run of the part of it that run felt, is the same run
// at the search's class, so it is among the sets that succeeded there.
bool needsEveryUnit(const Plan& plan, const LevelSearch::End& end, const Ends& won) {
    const std::size_t n = plan.size();
    // The bits of mask pick the part, and the bound leaves out the full set. With three units the
    // masks go from 0, the empty set, to 6; mask 7 would be the plan itself, which matches its own
    // end. The work doubles with each unit.
    for (std::size_t mask = 0; mask + 1 < (std::size_t{1} << n); ++mask) {
        std::vector<std::uint16_t> part;
        for (std::size_t i = 0; i < n; ++i) {
            if ((mask >> i) & 1) {
                part.push_back(plan.codes[i]);
            }
        }
        const auto at = won.find(Plan(std::move(part)));
        // sameEnd ignores the gold left, so a part that goes through the same door counts even if
        // it keeps more gold.
        if (at != won.end() && LevelSearch::sameEnd(at->second, end)) {
            return false;
        }
    }
    return true;
}

// n choose k, as a double: the counts of the table outgrow 64 bits on large open levels.
double choose(int n, int k) {
    if (k < 0 || k > n) {
        return 0;
    }
    // Multiplying before dividing keeps a whole binomial number at each step: 5 choose 2 goes 1,
    // 4, 10.
    double out = 1;
    for (int i = 1; i <= k; ++i) {
        out = out * (n - k + i) / i;
    }
    return out;
}

}  // namespace

LevelReport::LevelReport(const LevelSearch& search, int listCount) {
    level = search.level();
    const WorkerProtocol::Facts& facts = search.facts();
    // Plan 0 is the empty plan, which LevelSearch puts first, so this is what GO alone comes to at
    // the first class.
    noplace =
        Simulator::Result::outcomeName(static_cast<Simulator::Outcome>(search.freshResult(0, 0).outcome));
    openCells = static_cast<int>(WorkerProtocol::unpack(facts.freeCells).count());
    units = facts.gold + facts.columns;
    listed = listCount > 0;
    runs = search.runs();
    ms = search.milliseconds();
    // Without samples the share stays at -1, which tableRow prints as a dash, and nothing is
    // divided by zero.
    if (search.sampled() > 0) {
        randomShare = static_cast<double>(search.sampledSolved()) / search.sampled();
    }
    for (const LevelSearch::Solution& s : search.solutions()) {
        if (!s.robust) {
            ++fragile;
            continue;
        }
        const int size = static_cast<int>(s.plan.size());
        // The first robust solution fixes the minimum, since none after it is smaller.
        if (!solvable) {
            solvable = true;
            minUnits = size;
        }
        if (size == minUnits) {
            ++countMin;
            // countMin goes on counting past listCount; only the plans kept by name are capped.
            if (static_cast<int>(minimal.size()) < listCount) {
                minimal.push_back(s.plan);
            }
        }
        const bool door = s.primary.outcome == Simulator::kDoor;
        if (door) {
            // One star for the door and one for each gold left, up to three: goldLeft 0 gives 1,
            // goldLeft 1 gives 2, goldLeft 5 gives 3. An unscored level gives three whatever is
            // left.
            int stars = s.primary.goldLeft + 1;
            if (stars > 3 || facts.scored == 0) {
                stars = 3;
            }
            // Smallest first, so the first set with the most stars is the smallest one.
            if (stars > maxStars) {
                maxStars = stars;
                best = s.plan;
            }
        }
    }
    if (solvable) {
        // m units on m of the open cells, g of them gold and the rest columns, as the counters allow.
        double placements = 0;
        // With 10 open cells, 2 gold, 1 column and minUnits 2: g = 0 needs two columns and is
        // skipped, g = 1 gives 45 * 2 = 90 and g = 2 gives 45 * 1 = 45, so 135 placements. With 3
        // minimal solutions, tries becomes 45.
        for (int g = 0; g <= minUnits; ++g) {
            if (g <= facts.gold && minUnits - g <= facts.columns) {
                placements += choose(openCells, minUnits) * choose(minUnits, g);
            }
        }
        // countMin is at least 1 here, as the solution that set minUnits was counted too.
        tries = placements / countMin;
    }
    if (facts.scored != 0) {
        // Fragile solutions go in as well: a part only has to reach the same end at the search's
        // class to show that a unit is spare.
        Ends won;
        for (const LevelSearch::Solution& s : search.solutions()) {
            won.emplace(s.plan, s.primary);
        }
        // Smallest first, so the first with the fewest stars is the smallest one.
        for (const LevelSearch::Solution& s : search.solutions()) {
            if (!s.robust || s.primary.outcome != Simulator::kDoor) {
                continue;
            }
            const int stars = std::min(3, s.primary.goldLeft + 1);
            // The star test comes first, so the costly walk through the parts is made only for a
            // solution that would lower leastStars.
            if ((leastStars < 0 || stars < leastStars) && needsEveryUnit(s.plan, s.primary, won)) {
                leastStars = stars;
                hungriest = s.plan;
            }
        }
    }
    // One smallest solution for each door (told apart by their cells) and each treasure.
    std::vector<std::pair<int, int>> doorsSeen;
    for (const LevelSearch::Solution& s : search.solutions()) {
        if (!s.robust) {
            continue;
        }
        if (s.primary.outcome == Simulator::kDoor) {
            const std::pair<int, int> cell(s.primary.doorX, s.primary.doorY);
            bool seen = false;
            for (const auto& d : doorsSeen) {
                seen = seen || d == cell;
            }
            if (!seen) {
                doorsSeen.push_back(cell);
                // The next level comes from a separate run the search makes for each door, and is
                // -1 if that left it unknown.
                outcomes.push_back({true, search.nextLevelOf(cell.first, cell.second), -1, s.plan});
            }
        } else {
            bool seen = false;
            for (const Reached& r : outcomes) {
                seen = seen || (!r.door && r.treasure == s.primary.treasure);
            }
            if (!seen) {
                outcomes.push_back({false, -1, s.primary.treasure, s.plan});
            }
        }
    }
}

std::string LevelReport::json() const {
    std::string out =
        "{\"level\":" + std::to_string(level) + ",\"solvable\":" + (solvable ? "true" : "false");
    // What was not found is written as null, so a reader of the JSON never meets the -1 the fields
    // use for it.
    out += ",\"min_units\":" + (solvable ? std::to_string(minUnits) : "null");
    out += ",\"count_min\":" + std::to_string(countMin);
    out += ",\"max_stars\":" + (maxStars >= 0 ? std::to_string(maxStars) : "null");
    out += ",\"best\":" + (maxStars >= 0 ? best.json() : "null");
    out += ",\"outcomes\":[";
    for (std::size_t i = 0; i < outcomes.size(); ++i) {
        const Reached& r = outcomes[i];
        out += i ? "," : "";
        if (r.door) {
            out += "{\"outcome\":\"door\",\"next_level\":" +
                   (r.nextLevel >= 0 ? std::to_string(r.nextLevel) : "null");
        } else {
            out += "{\"outcome\":\"goal\",\"treasure\":" + std::to_string(r.treasure);
        }
        out += ",\"placed\":" + r.plan.json() + "}";
    }
    out += "],\"noplace\":\"" + noplace + "\",\"fragile\":" + std::to_string(fragile);
    // Adding 0.5 before the cast rounds to the nearest millisecond: 12.6 becomes 13, where the
    // cast alone gives 12.
    out += ",\"runs\":" + std::to_string(runs) + ",\"ms\":" + std::to_string(static_cast<long>(ms + 0.5));
    // The key is there whenever a list was asked for, as an empty array if the level is not
    // solvable.
    if (listed) {
        out += ",\"list\":[";
        for (std::size_t i = 0; i < minimal.size(); ++i) {
            out += (i ? "," : "") + minimal[i].json();
        }
        out += "]";
    }
    out += ",\"least_stars\":" + (leastStars >= 0 ? std::to_string(leastStars) : "null");
    out += ",\"hungriest\":" + (leastStars >= 0 ? hungriest.json() : "null");
    return out + "}";
}

std::string LevelReport::text() const {
    std::string out = "level " + std::to_string(level) + ": ";
    if (!solvable) {
        out += "not solvable";
    } else {
        out += "solvable with " + std::to_string(minUnits) + (minUnits == 1 ? " unit (" : " units (") +
               std::to_string(countMin) + (countMin == 1 ? " minimal solution)" : " minimal solutions)");
        if (maxStars >= 0) {
            out += "; " + std::to_string(maxStars) + (maxStars == 1 ? " star" : " stars") + " with " +
                   best.text();
        }
    }
    out += "\n";
    for (const Reached& r : outcomes) {
        if (r.door) {
            // 0 is a known answer, a door that leads nowhere, while a negative value is an unknown
            // one. The JSON tells them apart as 0 and null.
            out += "  door into " + (r.nextLevel > 0
                                         ? "level " + std::to_string(r.nextLevel)
                                         : std::string(r.nextLevel == 0 ? "no level" : "an unknown level"));
        } else {
            out += "  goal with treasure " + std::to_string(r.treasure);
        }
        out += ": " + r.plan.text() + "\n";
    }
    for (const Plan& p : minimal) {
        out += "  minimal: " + p.text() + "\n";
    }
    if (leastStars >= 0 && leastStars < 3) {
        out += "  gold-hungry: " + hungriest.text() + " needs every unit and earns " +
               std::to_string(leastStars) + (leastStars == 1 ? " star\n" : " stars\n");
    }
    // snprintf stops at the buffer's size and still ends the string, so an overlong line would
    // lose its tail, the newline included.
    char tail[160];
    std::snprintf(tail, sizeof tail, "  GO alone: %s; fragile: %d; %ld runs, %.0f ms\n", noplace.c_str(),
                  fragile, runs, ms);
    return out + tail;
}

std::string LevelReport::tableHeader() {
    return "level  open  units  min  minimal  random  stars     tries  least\n";
}

std::string LevelReport::tableRow() const {
    char row[128];
    const std::string min = solvable ? std::to_string(minUnits) : "-";
    const std::string share = randomShare < 0 ? "-" : [this] {
        char b[16];
        std::snprintf(b, sizeof b, "%.1f%%", randomShare * 100);
        return std::string(b);
    }();
    const std::string stars = maxStars >= 0 ? std::to_string(maxStars) : "-";
    char odds[32] = "-";
    if (tries >= 0) {
        std::snprintf(odds, sizeof odds, "%.0f", tries);
    }
    const std::string least = leastStars >= 0 ? std::to_string(leastStars) : "-";
    // The widths follow the columns of tableHeader, so the two have to change together.
    std::snprintf(row, sizeof row, "%5d  %4d  %5d  %3s  %7d  %6s  %5s  %8s  %5s\n", level, openCells, units,
                  min.c_str(), countMin, share.c_str(), stars.c_str(), odds, least.c_str());
    return row;
}
