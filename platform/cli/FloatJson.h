#pragma once

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

// The JSON the programs print about the game (the simulator's reports, the launcher's node trees):
// keys in the order they are set, and numbers that are the game's own floats, each printed as the
// shortest text that reads back as the same float.
using FloatJson = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                       std::uint64_t, float>;

// A whole number prints as an integer (-0 as 0); a non-finite one prints as null, never as "nan".
inline FloatJson jsonNumber(float v) {
    if (std::isfinite(v) && std::nearbyint(v) == v && std::fabs(v) < 1e15f) {
        return static_cast<std::int64_t>(v);
    }
    return v;
}
