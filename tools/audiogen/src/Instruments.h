#pragma once

#include <vector>

namespace audiogen {

class Rng;

// The band. Each renders one note, dry and mono, starting at its first sample and as long as it
// rings: `seconds` is how long the note is held, velocity in (0, 1].
namespace Instruments {

// A tin whistle: nearly pure tone, a breathy chiff at the start and a late vibrato.
std::vector<float> whistle(double freq, double seconds, double velocity, Rng& rng);
// Two slightly detuned reeds, the wet sound of a musette accordion.
std::vector<float> accordion(double freq, double seconds, double velocity);
// A pair of plucked strings tuned a hair apart, damped when the note ends.
std::vector<float> mandolin(double freq, double seconds, double velocity, Rng& rng);
// A softer, rounder plucked string for the chords.
std::vector<float> guitar(double freq, double seconds, double velocity, Rng& rng);
// A plucked bass string with some sine underneath for weight.
std::vector<float> bass(double freq, double seconds, double velocity, Rng& rng);
// A frame drum: the low open stroke or the light tap of the tipper.
std::vector<float> drum(bool low, double velocity, Rng& rng);
// A tambourine shake: a burst of jingles, bright and short.
std::vector<float> tambourine(double velocity, Rng& rng);

}  // namespace Instruments

}  // namespace audiogen
