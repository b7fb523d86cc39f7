#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace audiogen {

struct NoteEvent {
    int start;   // in eighths from the start of the text
    int length;  // in eighths
    int midi;
};

struct ChordEvent {
    int start;
    int length;
    int root;                // MIDI note of the root in the bass octave (E2 .. D#3)
    std::vector<int> tones;  // MIDI notes for the accompaniment, close around middle C
};

// Reads the melody and chord notation of a tune (see Tune). Each returns nothing when the text is
// malformed or a bar does not hold exactly eighthsPerBar eighths.
namespace Score {

std::optional<std::vector<NoteEvent>> melody(std::string_view text, int eighthsPerBar);
std::optional<std::vector<ChordEvent>> chords(std::string_view text, int beatsPerBar, int eighthsPerBeat);
// Number of bars in a text, counted by its separators.
int bars(std::string_view text);

}  // namespace Score

}  // namespace audiogen
