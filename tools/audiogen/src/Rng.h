#pragma once

#include <cstdint>

namespace audiogen {

// A small seeded generator (splitmix64), so that every sound comes out the same on every run.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next();
    // Uniform in [0, 1).
    double uniform();
    double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
    // White noise sample in [-1, 1).
    float noise() { return static_cast<float>(range(-1.0, 1.0)); }
    // Uniform integer in [0, n).
    int below(int n);

  private:
    std::uint64_t state_;
};

}  // namespace audiogen
