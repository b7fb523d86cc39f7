#include "CreatureSounds.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <vector>

#include "Audio.h"
#include "Biquad.h"
#include "Dsp.h"
#include "Rng.h"

namespace audiogen::CreatureSounds {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

struct Vowel {
    double f1, f2, f3;
};

constexpr Vowel kU{320, 800, 2300};
constexpr Vowel kO{500, 880, 2450};
constexpr Vowel kA{720, 1180, 2550};

Vowel blend(const Vowel& a, const Vowel& b, double x) {
    return {a.f1 + (b.f1 - a.f1) * x, a.f2 + (b.f2 - a.f2) * x, a.f3 + (b.f3 - a.f3) * x};
}

// What a voice does over its length x in [0, 1]: its pitch, its vowel and its loudness.
struct VoiceShape {
    std::function<double(double)> pitch;
    std::function<Vowel(double)> vowel;
    std::function<double(double)> level;
    double rough;  // pitch jitter, as a fraction
};

// A buzzing source (sawtooth plus breath) through three formant band-passes.
void addVoice(std::vector<float>& buf, double at, double dur, const VoiceShape& shape, double gain,
              Rng& rng) {
    const std::size_t start = dsp::toFrames(at);
    const std::size_t n = std::min(buf.size() - std::min(buf.size(), start), dsp::toFrames(dur));
    std::array<Biquad, 3> formants{Biquad::bandpass(500, 5), Biquad::bandpass(900, 7),
                                   Biquad::bandpass(2400, 9)};
    Biquad jitterLp = Biquad::lowpass(28, 0.7);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(i) / n;
        if (i % 32 == 0) {
            const Vowel v = shape.vowel(x);
            formants[0].setBandpass(v.f1, 5);
            formants[1].setBandpass(v.f2, 7);
            formants[2].setBandpass(v.f3, 9);
        }
        const double jitter = 1.0 + shape.rough * 6.0 * jitterLp.process(rng.noise());
        const double f = shape.pitch(x) * jitter;
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        const float src = dsp::sawBlep(phase, f / kSampleRate) + 0.08f * rng.noise();
        const float out = 1.0f * formants[0].process(src) + 0.7f * formants[1].process(src) +
                          0.25f * formants[2].process(src);
        buf[start + i] += static_cast<float>(gain * shape.level(x)) * out;
    }
}

double attackRelease(double x, double attack, double release) {
    return std::min({1.0, x / attack, (1.0 - x) / release});
}

void addBone(std::vector<float>& buf, double at, double f0, double gain, Rng& rng) {
    const std::array<Mode, 3> modes{{{f0, 1.0, 0.03}, {f0 * 2.76, 0.5, 0.018}, {f0 * 5.4, 0.25, 0.01}}};
    dsp::addModes(buf, at, modes, gain);
    dsp::addNoiseHit(buf, at, 3500, 1.2, 0.0003, 0.002, gain * 0.6, rng);
}

}  // namespace

Audio playerDying() {
    Rng rng(0x504c);
    std::vector<float> buf = dsp::silence(1.45);
    // G4, F#4, F4 and a long E4 that sags at the end, each opening from "u" to "a".
    const std::array<double, 4> notes{392.0, 370.0, 349.2, 329.6};
    for (std::size_t k = 0; k < notes.size(); ++k) {
        const bool last = k + 1 == notes.size();
        const double at = 0.01 + 0.25 * static_cast<double>(k);
        const double dur = last ? 1.38 - at : 0.22;
        const double f = notes[k] / 2.0;
        VoiceShape shape{
            [f, last, dur](double x) {
                const double t = x * dur;
                double p = f * (1.0 - 0.04 * std::exp(-t / 0.03));
                if (last) {
                    p *= (1.0 + 0.025 * std::sin(kTwoPi * 5.0 * t) * std::min(1.0, t / 0.2)) *
                         (1.0 - 0.12 * std::pow(x, 3.0));
                }
                return p;
            },
            [dur](double x) { return blend(kU, kA, std::min(1.0, x * dur / 0.08)); },
            [last](double x) { return attackRelease(x, last ? 0.03 : 0.08, last ? 0.25 : 0.15); }, 0.002};
        addVoice(buf, at, dur, shape, 0.8, rng);
    }
    // Held tones sound louder than clicks at the same peak; keep it level with the other effects.
    return dsp::finishEffect(std::move(buf), 0.005, 0.06, 0.6f);
}

Audio pirateDying() {
    Rng rng(0x6f6c64);
    std::vector<float> buf = dsp::silence(1.2);
    VoiceShape groan{
        [](double x) { return 165.0 * (1.0 - 0.42 * x * x) * (1.0 + 0.04 * std::exp(-x * 20.0)); },
        [](double x) { return x < 0.3 ? blend(kO, kA, x / 0.3) : blend(kA, kU, (x - 0.3) / 0.7); },
        [](double x) { return attackRelease(x, 0.05, 0.4); }, 0.012};
    addVoice(buf, 0.01, 0.62, groan, 0.9, rng);
    // He drops: a heavy, dull body and the floor boards.
    const std::array<Mode, 3> thud{{{68, 1.0, 0.09}, {140, 0.5, 0.05}, {310, 0.25, 0.03}}};
    dsp::addModes(buf, 0.68, thud, 0.55);
    dsp::addNoiseHit(buf, 0.68, 400, 0.7, 0.002, 0.03, 0.6, rng);
    // The gold he carried spills.
    const std::array<double, 3> coins{0.76, 0.84, 0.95};
    for (double at : coins) {
        dsp::addClink(buf, at, rng.range(3200, 5200), 0.08, 0.1 * rng.range(0.6, 1.0), rng);
    }
    return dsp::finishEffect(std::move(buf), 0.005, 0.08);
}

Audio skeletonDying(int variant) {
    const int v = std::clamp(variant, 1, 3);
    Rng rng(0x5e1e + static_cast<std::uint64_t>(v));
    std::vector<float> buf = dsp::silence(1.2);
    // The blow: a dry crack.
    dsp::addNoiseHit(buf, 0.003, 3000, 0.8, 0.0004, 0.006, 0.7, rng);
    addBone(buf, 0.003, 1800, 0.4, rng);
    // The skull lands with a hollow clonk.
    const double skullAt = 0.1 + 0.03 * v;
    const std::array<Mode, 3> skull{{{520 - 40.0 * v, 1.0, 0.05}, {1370, 0.5, 0.03}, {2600, 0.3, 0.02}}};
    dsp::addModes(buf, skullAt, skull, 0.4);
    dsp::addModes(buf, skullAt + 0.13, skull, 0.15);
    if (v == 3) {
        // The rib cage falls in one piece: a lower, rattling crash.
        for (int k = 0; k < 6; ++k) {
            addBone(buf, 0.2 + 0.018 * k + rng.range(0.0, 0.008), rng.range(380, 650), 0.25, rng);
        }
    }
    // Every bone falls once and bounces a few times, each bounce quicker and softer.
    const std::array<int, 3> counts{14, 18, 11};
    for (int b = 0; b < counts[static_cast<std::size_t>(v - 1)]; ++b) {
        double at = rng.range(0.04, 0.5);
        double gap = rng.range(0.06, 0.13);
        double gain = rng.range(0.15, 0.35);
        const double f0 = rng.range(950, 2600);
        const int bounces = 2 + rng.below(3);
        for (int k = 0; k < bounces && at < 1.05; ++k) {
            addBone(buf, at, f0 * rng.range(0.97, 1.03), gain, rng);
            at += gap;
            gap *= 0.62;
            gain *= 0.5;
        }
    }
    return dsp::finishEffect(std::move(buf), 0.002, 0.1);
}

}  // namespace audiogen::CreatureSounds
