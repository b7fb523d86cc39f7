#include "ItemSounds.h"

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

namespace audiogen::ItemSounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A brass-like note: a band-limited sawtooth whose low-pass opens with the attack, with a little
// scoop into pitch and a delayed vibrato.
void addBrass(std::vector<float>& buf, double at, double dur, double freq, double gain) {
    const std::size_t start = dsp::toFrames(at);
    const std::size_t len = std::min(buf.size() - std::min(buf.size(), start), dsp::toFrames(dur + 0.08));
    Biquad lp = Biquad::lowpass(800, 0.8);
    double phase = 0;
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double scoop = 1.0 - 0.03 * std::exp(-t / 0.02);
        const double vib = 1.0 + 0.006 * std::min(1.0, t / 0.25) * std::sin(kTwoPi * 5.5 * t);
        const double f = freq * scoop * vib;
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        const double attack = std::min(1.0, t / 0.015);
        const double release = t < dur ? 1.0 : std::max(0.0, 1.0 - (t - dur) / 0.08);
        const double env = attack * release * (0.75 + 0.25 * std::exp(-t / 0.08));
        if (i % 32 == 0) {
            lp.setLowpass(freq * (1.5 + 4.0 * env), 0.9);
        }
        buf[start + i] += static_cast<float>(gain * env) * lp.process(dsp::sawBlep(phase, f / kSampleRate));
    }
}

}  // namespace

Audio keyPickUp() {
    Rng rng(0x4b6579);
    std::vector<float> buf = dsp::silence(0.62);
    dsp::addClink(buf, 0.004, 2350, 0.09, 0.5, rng);
    dsp::addClink(buf, 0.070, 2630, 0.08, 0.38, rng);
    dsp::addClink(buf, 0.115, 2480, 0.06, 0.18, rng);
    // The "got it" chime: a fifth up, the way collectables announce themselves.
    dsp::addBell(buf, 0.11, 1318.5, 0.16, 0.22);
    dsp::addBell(buf, 0.19, 1975.5, 0.22, 0.26);
    return dsp::finishEffect(std::move(buf), 0.002, 0.05);
}

Audio saberPickUp(int variant) {
    Rng rng(0x5361620 + static_cast<std::uint64_t>(variant));
    std::vector<float> buf = dsp::silence(0.85);
    const bool sheath = variant == 2;
    // The swish: noise whose band climbs as the blade comes free.
    const double swishLen = sheath ? 0.22 : 0.13;
    const double f0 = sheath ? 2900 : 2500;
    Biquad bp = Biquad::bandpass(1500, 1.2);
    const std::size_t n = dsp::toFrames(swishLen);
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        if (i % 16 == 0) {
            bp.setBandpass(1200 + 6000 * x * x, sheath ? 2.5 : 1.4);
        }
        double env = std::sin(std::numbers::pi * x);
        if (sheath) {
            // Metal scraping along the scabbard's mouth.
            env *= 0.6 + 0.4 * std::sin(kTwoPi * 38.0 * x * swishLen);
        }
        buf[i] += static_cast<float>(0.5 * env) * bp.process(rng.noise());
    }
    // The ring: pairs of close partials beat slowly, as a long blade does.
    const double at = swishLen * 0.8;
    const std::array<Mode, 8> modes{{{f0, 0.9, 0.30},
                                     {f0 + 4.0, 0.6, 0.28},
                                     {f0 * 1.414, 0.55, 0.22},
                                     {f0 * 1.414 + 6.0, 0.4, 0.2},
                                     {f0 * 2.17, 0.4, 0.16},
                                     {f0 * 2.98, 0.3, 0.11},
                                     {f0 * 3.61, 0.2, 0.08},
                                     {f0 * 0.5, 0.25, 0.12}}};
    dsp::addModes(buf, at, modes, 0.35);
    dsp::addNoiseHit(buf, at, 7000, 1.0, 0.0005, 0.004, 0.4, rng);
    return dsp::finishEffect(std::move(buf), 0.003, 0.08);
}

Audio chestOfGold() {
    Rng rng(0x53756e64);
    std::vector<float> buf = dsp::silence(1.3);
    // The lid's hinge creaks as it swings up, then the lid knocks against the back.
    const std::array<double, 3> hinge{560, 1250, 2300};
    dsp::addCreak(buf, 0.0, 0.24, 55, 30, hinge, 9.0, 0.85, 6.0, rng);
    const std::array<Mode, 3> lid{{{180, 0.9, 0.05}, {430, 0.5, 0.035}, {980, 0.3, 0.02}}};
    dsp::addModes(buf, 0.25, lid, 0.35);
    dsp::addNoiseHit(buf, 0.25, 1400, 1.0, 0.0005, 0.006, 0.3, rng);
    // Coins pour out: dense at first, thinning out as the heap settles.
    constexpr int kCoins = 26;
    for (int k = 0; k < kCoins; ++k) {
        const double x = static_cast<double>(k) / kCoins;
        const double at = 0.28 + 0.85 * std::pow(x, 1.5) + rng.range(-0.01, 0.01);
        const double gain = 0.22 * (1.0 - 0.6 * x) * rng.range(0.5, 1.0);
        dsp::addClink(buf, at, rng.range(2900, 6200), rng.range(0.06, 0.16), gain, rng);
    }
    return dsp::finishEffect(std::move(buf), 0.003, 0.08);
}

Audio treasureFound() {
    Rng rng(0x536f6b72);
    std::vector<float> buf = dsp::silence(1.5);
    // G major arpeggio, climbing.
    const std::array<double, 6> notes{784.0, 987.8, 1174.7, 1568.0, 1975.5, 2349.3};
    for (std::size_t i = 0; i < notes.size(); ++i) {
        dsp::addBell(buf, 0.005 + 0.065 * static_cast<double>(i), notes[i], 0.45, 0.22);
    }
    // A soft chord swells under the bells and shimmers.
    const std::array<double, 3> chord{392.0, 493.9, 587.3};
    const std::size_t from = dsp::toFrames(0.2);
    for (std::size_t i = from; i < buf.size(); ++i) {
        const double t = static_cast<double>(i - from) / kSampleRate;
        const double env = std::min(1.0, t / 0.25) * std::exp(-t / 0.6);
        const double trem = 0.8 + 0.2 * std::sin(kTwoPi * 7.0 * t);
        double s = 0;
        for (double f : chord) {
            s += std::sin(kTwoPi * f * t) + 0.3 * std::sin(kTwoPi * 2.0 * f * t);
        }
        buf[i] += static_cast<float>(0.07 * env * trem * s);
    }
    for (int k = 0; k < 34; ++k) {
        const double at = rng.range(0.15, 1.25);
        const std::array<Mode, 1> spark{{{rng.range(4200, 9000), 1.0, rng.range(0.02, 0.05)}}};
        dsp::addModes(buf, at, spark, rng.range(0.04, 0.1) * (1.3 - at / 1.25));
    }
    return dsp::finishEffect(std::move(buf), 0.003, 0.12);
}

Audio levelFinished() {
    Rng rng(0x4c76);
    std::vector<float> buf = dsp::silence(1.45);
    // Three quick pick-up notes and a held high note: D5 D5 D5 A5, with a third under the last.
    addBrass(buf, 0.005, 0.10, 587.3, 0.30);
    addBrass(buf, 0.135, 0.10, 587.3, 0.30);
    addBrass(buf, 0.265, 0.10, 659.3, 0.30);
    addBrass(buf, 0.40, 0.80, 880.0, 0.34);
    addBrass(buf, 0.40, 0.80, 740.0, 0.20);
    // A strummed D chord lands with the held note.
    const std::array<double, 4> strum{146.8, 220.0, 293.7, 370.0};
    for (std::size_t s = 0; s < strum.size(); ++s) {
        Pluck string(strum[s], 1.2, 0.6, rng);
        const std::size_t start = dsp::toFrames(0.40 + 0.012 * static_cast<double>(s));
        for (std::size_t i = start; i < buf.size(); ++i) {
            buf[i] += 0.12f * string.next();
        }
    }
    // A cymbal-like wash for the landing.
    dsp::addNoiseHit(buf, 0.40, 8000, 0.7, 0.003, 0.25, 0.08, rng);
    // Held tones sound louder than clicks at the same peak; keep it level with the other effects.
    return dsp::finishEffect(std::move(buf), 0.003, 0.2, 0.6f);
}

}  // namespace audiogen::ItemSounds
