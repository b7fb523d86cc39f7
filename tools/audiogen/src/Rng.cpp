/*
 * Hashes a stepped 64-bit counter, so each result depends on draw order.
 */
#include "Rng.h"

namespace audiogen {

std::uint64_t Rng::next() {
    state_ += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::uniform() {
    // 53 bits fit a double exactly, so 1.0 is never reached.
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0);
}

int Rng::below(int n) {
    if (n <= 1) {
        // Leaves the sequence unadvanced.
        return 0;
    }
    return static_cast<int>(next() % static_cast<std::uint64_t>(n));
}

}  // namespace audiogen
