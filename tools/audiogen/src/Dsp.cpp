/*
 * Synthesises short sounds by mixing them into mono float buffers, then finishes the mix as Audio.
 * The caller sizes the buffer first, for example with silence(); the add functions sum onto what
 * is there, do nothing when the start lies past the end, and cut the tail rather than grow the
 * buffer. finishEffect() comes last, because it fades and scales the whole mix and takes the
 * buffer over. Functions given an Rng draw from it as they run, so the order of calls affects the
 * sound.
 */
#include "Dsp.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "Audio.h"
#include "Biquad.h"
#include "Rng.h"

namespace audiogen::dsp {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
}

// Rounds to the nearest frame, so 0.001 s (44.1 frames) gives 44; a negative time gives 0.
std::size_t toFrames(double seconds) {
    return static_cast<std::size_t>(std::max(0.0, std::round(seconds * kSampleRate)));
}

std::vector<float> silence(double seconds) {
    return std::vector<float>(toFrames(seconds), 0.0f);
}

// Note 69 is 440 Hz and twelve steps double it, so 81 gives 880 Hz.
double midiToFreq(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

void fadeEdges(std::vector<float>& buf, double inSeconds, double outSeconds) {
    const std::size_t n = buf.size();
    // Each fade is capped at the buffer length; in a very short buffer the two overlap and their
    // gains multiply.
    const std::size_t fin = std::min(n, toFrames(inSeconds));
    const std::size_t fout = std::min(n, toFrames(outSeconds));
    for (std::size_t i = 0; i < fin; ++i) {
        buf[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fin));
    }
    for (std::size_t i = 0; i < fout; ++i) {
        // i counts back from the last sample, which ends exactly at zero.
        buf[n - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / fout));
    }
}

void normalize(std::vector<float>& buf, float peak) {
    float m = 0;
    for (float s : buf) {
        m = std::max(m, std::abs(s));
    }
    // Silence stays as it is, which avoids a division by zero.
    if (m > 0) {
        for (float& s : buf) {
            s *= peak / m;
        }
    }
}

void normalize(std::vector<std::vector<float>>& channels, float peak) {
    float m = 0;
    for (const auto& c : channels) {
        for (float s : c) {
            m = std::max(m, std::abs(s));
        }
    }
    // One factor from the peak of all channels together keeps their balance.
    if (m > 0) {
        for (auto& c : channels) {
            for (float& s : c) {
                s *= peak / m;
            }
        }
    }
}

void addModes(std::vector<float>& buf, double at, std::span<const Mode> modes, double gain) {
    const std::size_t start = toFrames(at);
    if (start >= buf.size()) {
        return;
    }
    const double onset = 0.001 * kSampleRate;
    for (const Mode& m : modes) {
        // Partials from 20727 Hz up are skipped, which keeps out those that would alias past 22050
        // Hz.
        if (m.freq >= 0.47 * kSampleRate) {
            continue;
        }
        // A recursive sine oscillator with a decay factor: cheap and exact enough for short hits.
        const double w = kTwoPi * m.freq / kSampleRate;
        // Multiplying env by r once per frame brings it down to 1/e after m.decay seconds.
        const double r = std::exp(-1.0 / (m.decay * kSampleRate));
        // After seven decay times the level is down to e^-7, about 0.0009, so little is lost by
        // stopping there.
        const std::size_t len = std::min(buf.size() - start, toFrames(m.decay * 7.0));
        double env = 1.0;
        double s1 = 0.0;
        // s1 and s2 hold the sine at frames 0 and -1. The first step gives k * 0 + sin(w) =
        // sin(w), and each later one advances the angle by w without calling sin().
        double s2 = -std::sin(w);
        const double k = 2.0 * std::cos(w);
        for (std::size_t i = 0; i < len; ++i) {
            const double s = k * s1 - s2;
            s2 = s1;
            s1 = s;
            const double ramp = i < onset ? i / onset : 1.0;
            buf[start + i] += static_cast<float>(gain * m.amp * env * ramp * s);
            env *= r;
        }
    }
}

void addNoiseHit(std::vector<float>& buf, double at, double freq, double q, double attack, double decay,
                 double gain, Rng& rng) {
    const std::size_t start = toFrames(at);
    if (start >= buf.size()) {
        return;
    }
    Biquad bp = Biquad::bandpass(freq, q);
    const std::size_t len = std::min(buf.size() - start, toFrames(attack + decay * 7.0));
    const double a = std::max(attack * kSampleRate, 1.0);
    for (std::size_t i = 0; i < len; ++i) {
        // Rises linearly over a frames, then decays exponentially; a is at least 1, so an attack
        // of zero does not divide by zero.
        const double env = i < a ? i / a : std::exp(-(i - a) / (decay * kSampleRate));
        buf[start + i] += static_cast<float>(gain * env) * bp.process(rng.noise());
    }
}

void addBell(std::vector<float>& buf, double at, double freq, double decay, double gain) {
    const std::size_t start = toFrames(at);
    if (start >= buf.size()) {
        return;
    }
    const std::size_t len = std::min(buf.size() - start, toFrames(decay * 6.0));
    const double onset = 0.002 * kSampleRate;
    for (std::size_t i = 0; i < len; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // With a decay of 1 s, after 0.3 s the index has dropped to 0.37 of its start while the
        // level is still at 0.74, so the tone grows purer as it rings.
        const double index = 2.2 * std::exp(-t / (0.3 * decay));
        const double mod = index * std::sin(kTwoPi * freq * 3.5 * t);
        const double env = std::exp(-t / decay) * (i < onset ? i / onset : 1.0);
        buf[start + i] += static_cast<float>(gain * env * std::sin(kTwoPi * freq * t + mod));
    }
}

void addCreak(std::vector<float>& buf, double at, double dur, double rate0, double rate1,
              std::span<const double> resonances, double q, double sweep, double gain, Rng& rng) {
    const std::size_t start = toFrames(at);
    if (start >= buf.size() || resonances.empty()) {
        return;
    }
    std::vector<Biquad> bank;
    for (double f : resonances) {
        bank.push_back(Biquad::bandpass(f, q));
    }
    const std::size_t active = toFrames(dur);
    // Let the resonances ring out after the last pulse.
    const std::size_t len = std::min(buf.size() - start, active + toFrames(0.08));
    // phase counts towards the next pulse. Each wrap past 1 sets excite, which scales a noise
    // burst feeding the whole bank and shrinks to about a third within ten frames.
    double phase = 0;
    double excite = 0;
    double nextRate = rate0;
    for (std::size_t i = 0; i < len; ++i) {
        const double x = std::min(1.0, static_cast<double>(i) / active);
        // Retuning about every 0.7 ms saves trigonometry per frame, and the filters keep ringing
        // because their state carries over.
        if (i % 32 == 0) {
            const double factor = 1.0 + (sweep - 1.0) * x;
            for (std::size_t b = 0; b < bank.size(); ++b) {
                // Starts from the given resonance each time, so the factor does not compound: a
                // sweep of 1.5 gives 1.25 halfway through.
                bank[b].setBandpass(resonances[b] * factor, q);
            }
        }
        if (i < active) {
            phase += nextRate / kSampleRate;
            if (phase >= 1.0) {
                phase -= 1.0;
                const double env = std::pow(std::sin(std::numbers::pi * x), 0.6);
                excite = env * rng.range(0.55, 1.0);
                // Stick-slip is never quite regular.
                nextRate = (rate0 + (rate1 - rate0) * x) * rng.range(0.82, 1.18);
            }
        }
        const float in = static_cast<float>(excite * rng.noise());
        excite *= 0.9;
        float out = 0;
        for (std::size_t b = 0; b < bank.size(); ++b) {
            // Later resonances count for less: 1, 1/2, 1/3 and so on, so their order in the span
            // matters.
            out += bank[b].process(in) / static_cast<float>(b + 1);
        }
        buf[start + i] += static_cast<float>(gain) * out;
    }
}

void addClink(std::vector<float>& buf, double at, double f0, double decay, double gain, Rng& rng) {
    const std::array<Mode, 4> modes{{{f0, 1.0, decay},
                                     {f0 * 1.593, 0.7, decay * 0.8},
                                     {f0 * 2.318, 0.45, decay * 0.6},
                                     {f0 * 3.374, 0.25, decay * 0.4}}};
    addModes(buf, at, modes, gain);
    addNoiseHit(buf, at, std::min(f0 * 2.0, 12000.0), 1.5, 0.0005, 0.002, gain * 0.8, rng);
}

Audio finishEffect(std::vector<float> buf, double fadeIn, double fadeOut, float peak) {
    // Fading first means the peak is measured on what is left, so a loud sample inside a fade does
    // not hold the level down.
    fadeEdges(buf, fadeIn, fadeOut);
    normalize(buf, peak);
    return Audio::mono(std::move(buf));
}

float sawBlep(double phase, double dt) {
    double v = 2.0 * phase - 1.0;
    // The plain ramp jumps from 1 to -1 at the wrap. Within one frame on either side a quadratic
    // bends it so that both ends meet: at phase 0 the value is -1 + 1 = 0, and just below phase 1
    // it approaches 1 - 1 = 0.
    if (phase < dt) {
        const double t = phase / dt;
        v -= t + t - t * t - 1.0;
    } else if (phase > 1.0 - dt) {
        const double t = (phase - 1.0) / dt;
        v -= t * t + t + t + 1.0;
    }
    return static_cast<float>(v);
}

}  // namespace audiogen::dsp
