/*
 * Synthesizes a plucked string one sample at a time. The constructor tunes the loop and fills the
 * ring with low-passed noise; next() then reads a sample, filters it and writes it back for the
 * following trip.
 */
#include "Pluck.h"

#include <algorithm>
#include <cmath>

#include "Audio.h"
#include "Rng.h"

namespace audiogen {

Pluck::Pluck(double freq, double decaySeconds, double brightness, Rng& rng) {
    // The two-point average in the loop delays by half a sample; the all-pass makes up the rest.
    const double period = kSampleRate / std::max(freq, 20.0);
    const double rest = period - 0.5;
    // Subtracting 0.2 keeps the all-pass's share of the delay at 0.2 to 1.2 samples: a rest of
    // 99.6 gives n = 99, frac = 0.6 and a coefficient of 0.25.
    const int n = std::max(2, static_cast<int>(std::floor(rest - 0.2)));
    const double frac = rest - n;
    allpass_ = static_cast<float>((1.0 - frac) / (1.0 + frac));
    gain_ = static_cast<float>(std::pow(10.0, -3.0 * (period / kSampleRate) / std::max(decaySeconds, 0.01)));

    line_.resize(static_cast<std::size_t>(n));
    const float a = static_cast<float>(std::clamp(brightness, 0.02, 1.0));
    float lp = 0;
    double mean = 0;
    for (float& s : line_) {
        lp += a * (rng.noise() - lp);
        s = lp;
        mean += s;
    }
    mean /= n;
    float peak = 1e-6f;
    // The loop's average passes a constant offset unchanged, so the mean is removed here.
    for (float& s : line_) {
        s -= static_cast<float>(mean);
        peak = std::max(peak, std::abs(s));
    }
    for (float& s : line_) {
        s /= peak;
    }
}

float Pluck::next() {
    const float cur = line_[pos_];
    const float filtered = 0.5f * (cur + prev_);
    prev_ = cur;
    const float ap = allpass_ * filtered + apIn_ - allpass_ * apOut_;
    apIn_ = filtered;
    apOut_ = ap;
    line_[pos_] = ap * gain_;
    pos_ = pos_ + 1 == line_.size() ? 0 : pos_ + 1;
    return cur;
}

}  // namespace audiogen
