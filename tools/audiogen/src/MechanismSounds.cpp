#include "MechanismSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "Audio.h"
#include "Biquad.h"
#include "Dsp.h"
#include "Pluck.h"
#include "Rng.h"

namespace audiogen::MechanismSounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A block of hard wood struck: a low body, a couple of higher modes and a dry click.
void addWoodKnock(std::vector<float>& buf, double at, double f0, double gain, Rng& rng) {
    const std::array<Mode, 4> modes{
        {{f0, 1.0, 0.07}, {f0 * 2.43, 0.55, 0.04}, {f0 * 5.1, 0.3, 0.018}, {f0 * 8.7, 0.15, 0.008}}};
    dsp::addModes(buf, at, modes, gain);
    dsp::addNoiseHit(buf, at, 2200, 0.8, 0.0005, 0.004, gain * 0.9, rng);
}

void addMetalClick(std::vector<float>& buf, double at, double f0, double gain, Rng& rng) {
    const std::array<Mode, 3> modes{{{f0, 1.0, 0.012}, {f0 * 1.61, 0.6, 0.009}, {f0 * 2.47, 0.4, 0.006}}};
    dsp::addModes(buf, at, modes, gain);
    dsp::addNoiseHit(buf, at, 5000, 1.0, 0.0003, 0.0015, gain * 0.7, rng);
}

// Low-passed noise swelling and falling: the mass of something heavy moving.
void addRumble(std::vector<float>& buf, double at, double dur, double cutoff, double gain, Rng& rng) {
    Biquad lp = Biquad::lowpass(cutoff, 0.7);
    const std::size_t start = dsp::toFrames(at);
    const std::size_t n = std::min(buf.size() - std::min(buf.size(), start), dsp::toFrames(dur));
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        buf[start + i] += static_cast<float>(gain * std::sin(std::numbers::pi * x)) * lp.process(rng.noise());
    }
}

}  // namespace

Audio woodColumn(int variant) {
    struct Shape {
        double rise;   // seconds of grinding
        double rate0;  // creak rate at the start, Hz
        double rate1;  // and at the top
        double body;   // pitch of the final knock
        std::array<double, 3> wood;
    };
    const std::array<Shape, 3> shapes{{{0.55, 60, 150, 150, {330, 790, 1650}},
                                       {0.45, 80, 200, 170, {390, 920, 2050}},
                                       {0.62, 45, 110, 128, {285, 700, 1480}}}};
    const int v = std::clamp(variant, 1, 3);
    const Shape& s = shapes[static_cast<std::size_t>(v - 1)];
    Rng rng(0xC01 + static_cast<std::uint64_t>(v));
    std::vector<float> buf = dsp::silence(s.rise + 0.3);
    // The column rubs against the floor's edge: creaks speed up and climb as it rises.
    dsp::addCreak(buf, 0.0, s.rise, s.rate0, s.rate1, s.wood, 7.0, 1.4, 6.0, rng);
    addRumble(buf, 0.0, s.rise, 180, 0.35, rng);
    // The grain of the wood rasping past the edge, brightening with speed.
    Biquad grain = Biquad::bandpass(s.wood[1], 2.0);
    const std::size_t n = dsp::toFrames(s.rise);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        if (i % 32 == 0) {
            grain.setBandpass(s.wood[1] * (0.8 + 0.9 * x), 2.0);
        }
        buf[i] += static_cast<float>(0.04 * std::sin(std::numbers::pi * x)) * grain.process(rng.noise());
    }
    if (v == 3) {
        // It catches halfway and jerks on.
        addWoodKnock(buf, s.rise * 0.45, s.body * 1.6, 0.15, rng);
    }
    addWoodKnock(buf, s.rise, s.body, 0.5, rng);
    addWoodKnock(buf, s.rise + 0.05, s.body * 1.07, 0.12, rng);
    return dsp::finishEffect(std::move(buf), 0.01, 0.06);
}

Audio lever(int variant) {
    const int v = std::clamp(variant, 1, 3);
    Rng rng(0x1e7e + static_cast<std::uint64_t>(v));
    const std::array<double, 3> length{0.5, 1.0, 0.3};
    std::vector<float> buf = dsp::silence(length[static_cast<std::size_t>(v - 1)]);
    double clunk = 0.2;
    if (v == 1) {
        for (int k = 0; k < 3; ++k) {
            addMetalClick(buf, 0.015 + 0.05 * k, 2800 + 150 * k, 0.25, rng);
        }
    } else if (v == 2) {
        // A stiff lever pulled slowly over many teeth, then the gate's weight thumps home.
        const std::array<double, 2> iron{940, 2150};
        dsp::addCreak(buf, 0.0, 0.45, 24, 40, iron, 12.0, 1.1, 10.0, rng);
        double at = 0.03;
        for (int k = 0; k < 7; ++k) {
            addMetalClick(buf, at, 2600 + 90 * k, 0.22, rng);
            at += 0.075 - 0.006 * k;
        }
        clunk = 0.6;
        addRumble(buf, 0.62, 0.33, 140, 0.5, rng);
    } else {
        addMetalClick(buf, 0.01, 3100, 0.3, rng);
        clunk = 0.05;
    }
    const std::array<Mode, 5> body{
        {{320, 0.9, 0.06}, {760, 0.5, 0.05}, {1510, 0.4, 0.03}, {2870, 0.2, 0.02}, {92, 0.8, 0.08}}};
    dsp::addModes(buf, clunk, body, v == 2 ? 0.6 : 0.45);
    dsp::addNoiseHit(buf, clunk, 1800, 0.8, 0.0005, 0.005, 0.4, rng);
    return dsp::finishEffect(std::move(buf), 0.003, 0.05);
}

Audio totemLaunch(int variant) {
    struct Shape {
        double string;  // bowstring pitch
        double whoosh;  // seconds of flight noise
        double band0;   // whoosh band at the start and the end (Doppler)
        double band1;
        bool clack;      // the stone mechanism is heard
        double flutter;  // Hz at which loose fletching flaps in the air, 0 for none
    };
    const std::array<Shape, 4> shapes{{{118, 0.36, 2600, 750, true, 0},
                                       {96, 0.44, 2200, 600, false, 0},
                                       {142, 0.28, 3200, 900, true, 0},
                                       {108, 0.40, 2800, 650, false, 48}}};
    const int v = std::clamp(variant, 1, 4);
    const Shape& s = shapes[static_cast<std::size_t>(v - 1)];
    Rng rng(0x707e + static_cast<std::uint64_t>(v));
    std::vector<float> buf = dsp::silence(0.52);
    if (s.clack) {
        const std::array<Mode, 3> stone{{{265, 0.8, 0.03}, {615, 0.45, 0.02}, {1430, 0.3, 0.012}}};
        dsp::addModes(buf, 0.004, stone, 0.35);
        dsp::addNoiseHit(buf, 0.004, 2000, 0.9, 0.0005, 0.004, 0.3, rng);
    }
    const double loose = s.clack ? 0.02 : 0.005;
    // The twang: a stiff, short plucked string with a quick thump.
    Pluck string(s.string, 0.35, 0.8, rng);
    const std::size_t from = dsp::toFrames(loose);
    for (std::size_t i = from; i < buf.size(); ++i) {
        const double t = static_cast<double>(i - from) / kSampleRate;
        buf[i] += static_cast<float>(0.45 * std::exp(-t / 0.09)) * string.next();
    }
    // The whoosh rises fast and falls in pitch as the arrow flies away.
    Biquad bp = Biquad::bandpass(s.band0, 1.6);
    const std::size_t w0 = dsp::toFrames(loose + 0.01);
    const std::size_t wn = dsp::toFrames(s.whoosh);
    for (std::size_t i = 0; i < wn && w0 + i < buf.size(); ++i) {
        const double x = static_cast<double>(i) / wn;
        if (i % 16 == 0) {
            bp.setBandpass(s.band0 * std::pow(s.band1 / s.band0, x), 3.0);
        }
        const double env = std::pow(x / 0.2, 2.0) * (x < 0.2 ? 1.0 : 0.0) +
                           (x >= 0.2 ? std::pow(1.0 - (x - 0.2) / 0.8, 1.5) : 0.0);
        const double flap = 0.6 + 0.4 * std::sin(kTwoPi * s.flutter * static_cast<double>(i) / kSampleRate);
        buf[w0 + i] += static_cast<float>(0.9 * env * flap) * bp.process(rng.noise());
    }
    return dsp::finishEffect(std::move(buf), 0.003, 0.06);
}

Audio arrowHit(int variant) {
    struct Shape {
        double wood;    // pitch of the struck board
        double shaft;   // pitch of the quivering shaft
        double wobble;  // how fast it swings
        double quiver;  // how long it quivers
    };
    const std::array<Shape, 3> shapes{{{210, 190, 27, 0.13}, {175, 150, 22, 0.08}, {245, 235, 31, 0.16}}};
    const int v = std::clamp(variant, 1, 3);
    const Shape& s = shapes[static_cast<std::size_t>(v - 1)];
    Rng rng(0xA770 + static_cast<std::uint64_t>(v));
    std::vector<float> buf = dsp::silence(0.45);
    dsp::addNoiseHit(buf, 0.002, 4500, 0.7, 0.0003, 0.003, 0.5, rng);
    addWoodKnock(buf, 0.002, s.wood, v == 2 ? 0.6 : 0.45, rng);
    if (v == 3) {
        // A glancing hit: the tip skids and bites a moment later.
        addWoodKnock(buf, 0.03, s.wood * 1.2, 0.25, rng);
    }
    // The shaft swings in the board: a buzzing tone chopped by its own wobble.
    const std::size_t from = dsp::toFrames(0.006);
    for (std::size_t i = from; i < buf.size(); ++i) {
        const double t = static_cast<double>(i - from) / kSampleRate;
        const double env = std::min(1.0, t / 0.004) * std::exp(-t / s.quiver);
        const double chop = 0.55 + 0.45 * std::cos(kTwoPi * s.wobble * t);
        const double f = s.shaft * (1.0 - 0.05 * t);
        const double tone = std::sin(kTwoPi * f * t) + 0.35 * std::sin(kTwoPi * 2.0 * f * t) +
                            0.15 * std::sin(kTwoPi * 3.0 * f * t);
        buf[i] += static_cast<float>(0.22 * env * chop * tone);
    }
    return dsp::finishEffect(std::move(buf), 0.002, 0.05);
}

}  // namespace audiogen::MechanismSounds
