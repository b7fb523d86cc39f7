#pragma once

#include <cstdint>
#include <string>

namespace audiogen {

enum class Voice { Whistle, Accordion, Mandolin };
enum class Comp { Plucked, Accordion };

// One pass through the tune (A A B B): who plays the melody, at what octave, and how the chords go.
struct Pass {
    Voice lead;
    int leadOctave;  // semitone shift applied to the written melody
    Voice second;    // doubles the B parts more softly
    int secondOctave;
    Comp comp;
    double drums;  // drum level, 0 for none
    bool tambourine;
};

// A tune as written: two eight-bar strains with chords, in 6/8 (two dotted-quarter beats a bar) or
// 3/4 (three quarter beats). Both meters count six eighths a bar.
//
// Melody text: notes like "F#4:2" (name, octave, length in eighths, 1 if left out), "r" rests, bars
// between "|". Chord text: one chord a bar, or one per beat, bars between "|"; a chord is a root with
// an optional "m" or "7" ("A7", "Bm").
struct Tune {
    std::string title;
    bool compound;  // 6/8 if true, 3/4 otherwise
    double bpm;     // beats a minute: dotted quarters in 6/8, quarters in 3/4
    std::string melodyA;
    std::string chordsA;
    std::string melodyB;
    std::string chordsB;
    // Replaces the last bar of B the first time round, leading back into B instead of A.
    std::string firstEndingB;
    Pass passes[2];
    int sharps;  // key signature: 1 for G major or A Dorian, 2 for D major
    std::uint64_t seed;

    int beatsPerBar() const { return compound ? 2 : 3; }
    int eighthsPerBeat() const { return compound ? 3 : 2; }
};

}  // namespace audiogen
