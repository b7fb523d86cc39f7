#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace audiogen {

class Rng;
struct Audio;

// One decaying partial of a struck object.
struct Mode {
    double freq;
    double amp;
    double decay;  // seconds to fall by 1/e
};

// Small building blocks shared by the effects and the instruments.
namespace dsp {

std::vector<float> silence(double seconds);
std::size_t toFrames(double seconds);
double midiToFreq(double midi);

// Raised-cosine fades at both ends, so that a sound starts and stops without a click.
void fadeEdges(std::vector<float>& buf, double inSeconds, double outSeconds);
// Scales so that the largest magnitude is peak.
void normalize(std::vector<float>& buf, float peak);
void normalize(std::vector<std::vector<float>>& channels, float peak);

// Adds a struck object at time `at`: a sum of exponentially decaying sines with a 1 ms onset.
void addModes(std::vector<float>& buf, double at, std::span<const Mode> modes, double gain);

// A small metal object (a key, a coin): bright, clearly inharmonic partials that die away quickly.
void addClink(std::vector<float>& buf, double at, double f0, double decay, double gain, Rng& rng);

// Adds noise that has been band-passed around freq, shaped by an attack/exponential-decay envelope.
void addNoiseHit(std::vector<float>& buf, double at, double freq, double q, double attack, double decay,
                 double gain, Rng& rng);

// Adds an FM bell (inharmonic modulator ratio) whose brightness fades faster than its level.
void addBell(std::vector<float>& buf, double at, double freq, double decay, double gain);

// Adds the creak of wood or metal rubbing: stick-slip pulses at a rate going from rate0 to rate1
// Hz, rung through a bank of resonances whose pitch moves by the factor `sweep` over the sound.
void addCreak(std::vector<float>& buf, double at, double dur, double rate0, double rate1,
              std::span<const double> resonances, double q, double sweep, double gain, Rng& rng);

// Band-limited sawtooth by polyBLEP; phase in [0, 1), dt = freq / rate.
float sawBlep(double phase, double dt);

// The last step of every effect: fades at both ends, then scaled to the given peak.
Audio finishEffect(std::vector<float> buf, double fadeIn, double fadeOut, float peak = 0.8f);

}  // namespace dsp

}  // namespace audiogen
