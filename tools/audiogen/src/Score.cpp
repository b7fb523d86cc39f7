/*
 * Turns the text notation of a tune into timed events. Both readers split the text into bars, the
 * bars into words, and move a running position on by a full bar each time. A name is read from the
 * front of its word, and what is left decides the octave or the chord quality. The first malformed
 * word or bar makes the whole result empty.
 */
#include "Score.h"

#include <cctype>
#include <string>

namespace audiogen::Score {

namespace {

// Keeps empty pieces, so "a||b" gives three and an empty text gives one. The views point into the
// caller's text.
std::vector<std::string_view> split(std::string_view text, char sep) {
    std::vector<std::string_view> out;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = text.find(sep, from);
        out.push_back(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
        if (at == std::string_view::npos) {
            return out;
        }
        from = at + 1;
    }
}

std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])) != 0) {
            ++i;
        }
        std::size_t j = i;
        while (j < text.size() && std::isspace(static_cast<unsigned char>(text[j])) == 0) {
            ++j;
        }
        if (j > i) {
            out.push_back(text.substr(i, j - i));
        }
        i = j;
    }
    return out;
}

// Pitch class of a note name such as "F#" or "Bb" at the front of s; advances s past it.
std::optional<int> pitchClass(std::string_view& s) {
    // Semitones above C, indexed by letter from A.
    static constexpr int kNatural[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty() || s[0] < 'A' || s[0] > 'G') {
        return std::nullopt;
    }
    int pc = kNatural[s[0] - 'A'];
    s.remove_prefix(1);
    if (!s.empty() && s[0] == '#') {
        ++pc;
        s.remove_prefix(1);
    } else if (!s.empty() && s[0] == 'b') {
        --pc;
        s.remove_prefix(1);
    }
    // Wraps at both ends of the octave: "Cb" comes to -1 and gives 11, "B#" comes to 12 and gives
    // 0.
    return (pc + 12) % 12;
}

// Takes one or two digits and no sign, so the result lies in 0 to 99 and cannot overflow.
std::optional<int> number(std::string_view s) {
    if (s.empty() || s.size() > 2) {
        return std::nullopt;
    }
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        v = v * 10 + (c - '0');
    }
    return v;
}

}  // namespace

int bars(std::string_view text) {
    return static_cast<int>(split(text, '|').size());
}

std::optional<std::vector<NoteEvent>> melody(std::string_view text, int eighthsPerBar) {
    std::vector<NoteEvent> out;
    int at = 0;
    for (std::string_view bar : split(text, '|')) {
        int filled = 0;
        for (std::string_view w : words(bar)) {
            int length = 1;
            const std::size_t colon = w.find(':');
            if (colon != std::string_view::npos) {
                const auto n = number(w.substr(colon + 1));
                if (!n || *n == 0) {
                    return std::nullopt;
                }
                length = *n;
                w = w.substr(0, colon);
            }
            // A rest adds no event but still takes up its length in the bar.
            if (w != "r") {
                const auto pc = pitchClass(w);
                const auto octave = number(w);
                // pitchClass() has cut the name off w, so only the octave may be left. The size
                // test limits it to one digit, as number() alone would accept two.
                if (!pc || !octave || w.size() != 1) {
                    return std::nullopt;
                }
                // Octave 4 starts at 60, so "F#4" becomes 12 * 5 + 6 = 66.
                out.push_back({at + filled, length, 12 * (*octave + 1) + *pc});
            }
            filled += length;
        }
        if (filled != eighthsPerBar) {
            return std::nullopt;
        }
        at += eighthsPerBar;
    }
    return out;
}

std::optional<std::vector<ChordEvent>> chords(std::string_view text, int beatsPerBar, int eighthsPerBeat) {
    std::vector<ChordEvent> out;
    int at = 0;
    const int barLength = beatsPerBar * eighthsPerBeat;
    for (std::string_view bar : split(text, '|')) {
        const std::vector<std::string_view> names = words(bar);
        if (names.size() != 1 && names.size() != static_cast<std::size_t>(beatsPerBar)) {
            return std::nullopt;
        }
        // A lone chord fills the bar, otherwise each takes one beat: three names in a bar of six
        // eighths get two eighths each and start at 0, 2 and 4.
        const int length = barLength / static_cast<int>(names.size());
        for (std::size_t k = 0; k < names.size(); ++k) {
            std::string_view s = names[k];
            const auto pc = pitchClass(s);
            if (!pc) {
                return std::nullopt;
            }
            std::vector<int> intervals;
            if (s.empty()) {
                intervals = {0, 4, 7};
            } else if (s == "m") {
                intervals = {0, 3, 7};
            } else if (s == "7") {
                intervals = {0, 4, 7, 10};
            } else {
                return std::nullopt;
            }
            // Puts the root in the twelve notes from 40 up: E (4) gives 40, D (2) gives 50 and D#
            // (3) gives 51.
            ChordEvent c{at + static_cast<int>(k) * length, length, 40 + (*pc + 8) % 12, {}};
            // Close voicing between G3 and F#4, where a comping instrument sits.
            for (int iv : intervals) {
                // The second + 12 is needed because % keeps the sign of a negative number. For a D
                // chord the tones come out as 62, 66 and 57, in the order of the intervals and not
                // of pitch.
                int m = 55 + ((*pc + iv - 55) % 12 + 12) % 12;
                c.tones.push_back(m);
            }
            out.push_back(std::move(c));
        }
        at += barLength;
    }
    return out;
}

}  // namespace audiogen::Score
