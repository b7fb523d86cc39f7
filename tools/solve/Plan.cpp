/*
 * Builds and compares sets of placements held as one vector of unit codes. The constructor sorts
 * the codes and with() inserts at the right place, so equality, order and hash can go through two
 * vectors element by element. The output methods undo the packing of cell and kind for the
 * simulator, for JSON and for a level source.
 */
#include "Plan.h"

#include <algorithm>

Plan::Plan(std::vector<std::uint16_t> units) : codes(std::move(units)) {
    std::sort(codes.begin(), codes.end());
}

Plan Plan::with(std::uint16_t unit) const {
    Plan p;
    p.codes.reserve(codes.size() + 1);
    p.codes = codes;
    // Keeps the order without a new sort: column 5 4 (code 109) added to {152}, which is gold 7 6,
    // gives {109, 152}. A unit already present goes in a second time.
    p.codes.insert(std::upper_bound(p.codes.begin(), p.codes.end(), unit), unit);
    return p;
}

bool Plan::hasCell(int cell) const {
    // Matches the cell whatever the kind, so gold and a column on one cell both count.
    return std::any_of(codes.begin(), codes.end(), [cell](std::uint16_t c) { return cellOf(c) == cell; });
}

int Plan::gold() const {
    return static_cast<int>(
        std::count_if(codes.begin(), codes.end(), [](std::uint16_t c) { return !isColumn(c); }));
}

int Plan::columns() const {
    return static_cast<int>(codes.size()) - gold();
}

std::vector<SimOptions::Placement> Plan::placements() const {
    std::vector<SimOptions::Placement> out;
    out.reserve(codes.size());
    for (std::uint16_t c : codes) {
        out.push_back({isColumn(c) ? ITEM_COLUMN : ITEM_GOLD, cellOf(c) / 10, cellOf(c) % 10});
    }
    return out;
}

std::string Plan::json() const {
    std::string out = "[";
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int cell = cellOf(codes[i]);
        out += i ? "," : "";
        out += std::string("{\"kind\":\"") + (isColumn(codes[i]) ? "column" : "gold") + "\",\"cell\":[" +
               std::to_string(cell / 10) + "," + std::to_string(cell % 10) + "]}";
    }
    return out + "]";
}

std::string Plan::text() const {
    if (codes.empty()) {
        return "nothing";
    }
    std::string out;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const int cell = cellOf(codes[i]);
        out += i ? ", " : "";
        out += std::string(isColumn(codes[i]) ? "column " : "gold ") + std::to_string(cell / 10) + " " +
               std::to_string(cell % 10);
    }
    return out;
}

bool Plan::operator<(const Plan& other) const {
    // Size decides before the codes do: {200} comes before {2, 4}.
    if (codes.size() != other.codes.size()) {
        return codes.size() < other.codes.size();
    }
    return codes < other.codes;
}

std::size_t Plan::Hash::operator()(const Plan& p) const {
    std::size_t h = 1469598103934665603ull;
    for (std::uint16_t c : p.codes) {
        h = (h ^ c) * 1099511628211ull;
    }
    return h;
}
