#pragma once

#include "SimOptions.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A set of units to place, order-free: each unit is one code, cell·2 + kind (0 gold, 1 column) with
// cell = x·10 + y, and the codes are kept sorted. Two plans are the same set exactly when their codes
// are equal, and sets compare smallest first, then by their codes.
class Plan {
  public:
    static std::uint16_t code(int x, int y, bool column) {
        return static_cast<std::uint16_t>((x * 10 + y) * 2 + (column ? 1 : 0));
    }
    static int cellOf(std::uint16_t code) { return code / 2; }
    static bool isColumn(std::uint16_t code) { return (code & 1) != 0; }

    Plan() = default;
    explicit Plan(std::vector<std::uint16_t> codes);

    // This plan with one more unit.
    Plan with(std::uint16_t unit) const;
    bool hasCell(int cell) const;
    int gold() const;
    int columns() const;
    std::size_t size() const { return codes.size(); }
    bool empty() const { return codes.empty(); }

    std::vector<SimOptions::Placement> placements() const;
    // As quelvaro-sim names cells: [{"kind":"gold","cell":[7,6]},...].
    std::string json() const;
    // "gold 7 6, column 5 4", or "nothing", as a level source states a solution.
    std::string text() const;

    bool operator==(const Plan& other) const { return codes == other.codes; }
    bool operator<(const Plan& other) const;

    struct Hash {
        std::size_t operator()(const Plan& p) const;
    };

    std::vector<std::uint16_t> codes;
};
