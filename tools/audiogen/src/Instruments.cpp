/*
 * Renders single notes and strokes, each into a new buffer that is returned dry. Held instruments
 * make the buffer as long as the hold plus a short release and shape it with gate(). Mandolin,
 * guitar and bass share pluckedNote() and differ in its settings, with a sine added for the bass;
 * drum and tambourine have fixed lengths. Pitched oscillators add up phase frame by frame, and
 * randomness comes from the caller's Rng, so notes drawing on the same one depend on their order.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "Audio.h"
#include "Biquad.h"
#include "Dsp.h"
#include "Pluck.h"
#include "Rng.h"

namespace audiogen::Instruments {

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Gate for held instruments: attack, hold for `seconds`, then a release; zero at both ends.
double gate(double t, double seconds, double attack, double release) {
    if (t < attack) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    }
    if (t < seconds) {
        return 1.0;
    }
    // With a hold of 0.5 s and a release of 0.05 s, t = 0.525 gives r = 0.5 and a gain of 0.5.
    const double r = (t - seconds) / release;
    return r >= 1.0 ? 0.0 : 0.5 + 0.5 * std::cos(std::numbers::pi * r);
}

// A string that rings freely while held and is then damped by a finger.
std::vector<float> pluckedNote(double freq, double seconds, double velocity, double decay, double brightness,
                               double detune, Rng& rng) {
    constexpr double kDamp = 0.07;
    // The extra 0.07 s leaves room for the damping after the hold.
    std::vector<float> out = dsp::silence(seconds + kDamp);
    // Softer notes also get less brightness: a velocity of 0.5 passes on 0.8 of it.
    Pluck a(freq * (1.0 + detune), decay, brightness * (0.6 + 0.4 * velocity), rng);
    Pluck b(freq * (1.0 - detune), decay, brightness * (0.6 + 0.4 * velocity), rng);
    const bool pair = detune != 0.0;
    const std::size_t onset = dsp::toFrames(0.0015);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = gate(t, seconds, 0.0015, kDamp);
        // A straight ramp over the first 66 frames replaces the raised cosine of gate().
        if (i < onset) {
            env = static_cast<double>(i) / onset;
        }
        // Halving the sum keeps a pair at about the level of one string.
        const float s = pair ? 0.5f * (a.next() + b.next()) : a.next();
        out[i] = static_cast<float>(velocity * env) * s;
    }
    return out;
}

}  // namespace

std::vector<float> whistle(double freq, double seconds, double velocity, Rng& rng) {
    constexpr double kRelease = 0.05;
    std::vector<float> out = dsp::silence(seconds + kRelease);
    Biquad breath = Biquad::bandpass(freq * 2.0, 2.0);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The note starts 1.2 % flat and slides up to pitch with a time constant of 12 ms.
        const double scoop = 1.0 - 0.012 * std::exp(-t / 0.012);
        // Vibrato is absent for the first 0.18 s, then deepens over 0.15 s; at 0.255 s it has half
        // its depth.
        const double vibDepth = 0.0045 * std::clamp((t - 0.18) / 0.15, 0.0, 1.0);
        const double f = freq * scoop * (1.0 + vibDepth * std::sin(kTwoPi * 5.3 * t));
        // The frequency changes per frame, so phase has to be accumulated; computing it as f * t
        // would bend the pitch further as t grows.
        phase += f / kSampleRate;
        phase -= std::floor(phase);
        const double p = kTwoPi * phase;
        const double tone = std::sin(p) + 0.12 * std::sin(2 * p) + 0.05 * std::sin(3 * p);
        // The breath share falls from 0.29 to a steady 0.04, so noise is strongest at the start.
        const double chiff = 0.04 + 0.25 * std::exp(-t / 0.02);
        const double env = gate(t, seconds, 0.02, kRelease);
        out[i] = static_cast<float>(velocity * env * (tone + chiff * 4.0 * breath.process(rng.noise())));
    }
    return out;
}

std::vector<float> accordion(double freq, double seconds, double velocity) {
    constexpr double kRelease = 0.04;
    std::vector<float> out = dsp::silence(seconds + kRelease);
    // The cutoff follows the pitch, 3500 Hz for a 500 Hz note, but stops at 3800 Hz so that high
    // notes do not turn shrill.
    Biquad tone = Biquad::lowpass(std::min(3800.0, freq * 7.0), 0.7);
    // The two reeds of a musette beat a few times a second against each other.
    const double beat = 3.2 + freq * 0.004;
    // At 440 Hz the beat is 4.96 Hz, which puts the reeds at 442.48 and 437.52 Hz.
    const double fa = freq + beat * 0.5;
    const double fb = freq - beat * 0.5;
    // Different starting phases keep the three sawtooths from jumping together at the onset.
    double pa = 0.0;
    double pb = 0.37;
    double pc = 0.71;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        pa += fa / kSampleRate;
        pb += fb / kSampleRate;
        // The third sawtooth runs an octave below the note.
        pc += freq * 0.5 / kSampleRate;
        // sawBlep() expects a phase in [0, 1), hence the wrap before each use.
        pa -= std::floor(pa);
        pb -= std::floor(pb);
        pc -= std::floor(pc);
        const double reeds = dsp::sawBlep(pa, fa / kSampleRate) + dsp::sawBlep(pb, fb / kSampleRate) +
                             0.35 * dsp::sawBlep(pc, freq * 0.5 / kSampleRate);
        const double env = gate(t, seconds, 0.018, kRelease);
        out[i] = static_cast<float>(0.4 * velocity * env) * tone.process(static_cast<float>(reeds));
    }
    return out;
}

std::vector<float> mandolin(double freq, double seconds, double velocity, Rng& rng) {
    // The nonzero detune makes pluckedNote() sound both strings: 440 Hz becomes about 440.4 and
    // 439.6 Hz.
    return pluckedNote(freq, seconds, velocity, 1.1, 0.75, 0.0009, rng);
}

std::vector<float> guitar(double freq, double seconds, double velocity, Rng& rng) {
    return pluckedNote(freq, seconds, velocity, 0.9, 0.4, 0.0, rng);
}

std::vector<float> bass(double freq, double seconds, double velocity, Rng& rng) {
    std::vector<float> out = pluckedNote(freq, seconds, velocity, 1.6, 0.28, 0.0, rng);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The sine has its own faster fade, so it adds weight mainly to the start of the note. Its
        // gate uses the same 0.07 s release as pluckedNote(), so both end together.
        const double env = gate(t, seconds, 0.004, 0.07) * std::exp(-t / 0.45);
        out[i] += static_cast<float>(0.7 * velocity * env * std::sin(kTwoPi * freq * t));
    }
    return out;
}

std::vector<float> drum(bool low, double velocity, Rng& rng) {
    const double length = low ? 0.35 : 0.12;
    std::vector<float> out = dsp::silence(length);
    Biquad skin = low ? Biquad::lowpass(900, 0.7) : Biquad::bandpass(1600, 1.0);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops after the stroke: from 107 towards 62 Hz when low, from 230 towards 190
        // Hz for the tap.
        const double f = low ? 62.0 + 45.0 * std::exp(-t / 0.035) : 190.0 + 40.0 * std::exp(-t / 0.01);
        // No wrap is needed here, as only sin() reads the phase and the stroke is short.
        phase += f / kSampleRate;
        const double body = std::sin(kTwoPi * phase) * std::exp(-t / (low ? 0.16 : 0.045));
        const double slap = skin.process(rng.noise()) * std::exp(-t / (low ? 0.015 : 0.018));
        const double onset = std::min(1.0, t / 0.0008);
        // The last 20 ms ramp down to zero, because the low body would still be at about 0.11 of
        // its level when the buffer ends.
        const double tail = std::min(1.0, (length - t) / 0.02);
        out[i] = static_cast<float>(velocity * onset * tail * (body + (low ? 0.6 : 1.2) * slap));
    }
    return out;
}

std::vector<float> tambourine(double velocity, Rng& rng) {
    std::vector<float> out = dsp::silence(0.16);
    // A handful of small cymbals, each struck a moment apart as the frame shakes.
    for (int k = 0; k < 5; ++k) {
        dsp::addClink(out, 0.002 + rng.range(0.0, 0.012), rng.range(5200, 8200), rng.range(0.02, 0.035),
                      0.25 * velocity, rng);
    }
    // A single noise wash under the separate jingles ties them into one burst.
    Biquad hiss = Biquad::highpass(6000, 0.7);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        out[i] += static_cast<float>(0.3 * velocity * std::min(1.0, t / 0.003) * std::exp(-t / 0.03)) *
                  hiss.process(rng.noise());
    }
    // A jingle may ring for up to 0.035 * 7 = 0.245 s, longer than the 0.16 s buffer, so the fade
    // hides the cut.
    dsp::fadeEdges(out, 0.0005, 0.02);
    return out;
}

}  // namespace audiogen::Instruments
