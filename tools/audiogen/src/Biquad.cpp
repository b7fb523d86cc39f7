/*
 * Turns a corner frequency and a q into second-order filter coefficients and runs samples through
 * them one at a time. The factories start from a filter with zero state and call the matching
 * setter, which derives raw coefficients from angle() and hands them to set(). Setters leave the
 * delayed samples alone, so a filter can be retuned between two calls of process().
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Audio.h"

namespace audiogen {

namespace {

struct Angle {
    double cosw;
    double alpha;
};

Angle angle(double freq, double q) {
    // Keep the corner safely below Nyquist so that sweeps never blow up.
    const double f = std::clamp(freq, 10.0, 0.45 * kSampleRate);
    const double w = 2.0 * std::numbers::pi * f / kSampleRate;
    // The floor on q keeps the division finite when q is zero or negative.
    return {std::cos(w), std::sin(w) / (2.0 * std::max(q, 0.05))};
}

}  // namespace

Biquad Biquad::lowpass(double freq, double q) {
    Biquad b;
    b.setLowpass(freq, q);
    return b;
}

Biquad Biquad::highpass(double freq, double q) {
    Biquad b;
    b.setHighpass(freq, q);
    return b;
}

Biquad Biquad::bandpass(double freq, double q) {
    Biquad b;
    b.setBandpass(freq, q);
    return b;
}

void Biquad::setLowpass(double freq, double q) {
    const Angle a = angle(freq, q);
    set((1 - a.cosw) / 2, 1 - a.cosw, (1 - a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::setHighpass(double freq, double q) {
    const Angle a = angle(freq, q);
    set((1 + a.cosw) / 2, -(1 + a.cosw), (1 + a.cosw) / 2, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

void Biquad::setBandpass(double freq, double q) {
    const Angle a = angle(freq, q);
    set(a.alpha, 0, -a.alpha, 1 + a.alpha, -2 * a.cosw, 1 - a.alpha);
}

// Dividing by a0 here spares process() a division per sample.
void Biquad::set(double b0, double b1, double b2, double a0, double a1, double a2) {
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = a1 / a0;
    a2_ = a2 / a0;
}

float Biquad::process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older sample must be saved before the newer one overwrites it.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}

}  // namespace audiogen
