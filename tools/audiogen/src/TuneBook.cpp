#include "TuneBook.h"

#include <array>

#include "Tune.h"

namespace audiogen::TuneBook {

namespace {

// A brisk jig in D, led by the whistle, the accordion taking over the second time round.
Tune harbourJig() {
    return {"Quelvaro 1",
            true,
            116,
            "F#4 A4 A4 D5 A4 F#4 | G4 B4 B4 D5 B4 G4 | F#4 A4 D5 E5:2 F#5 | E5 D5 C#5 B4 A4 G4 | "
            "F#4 A4 A4 D5 A4 F#4 | G4 B4 D5 G5:2 E5 | F#5 E5 D5 C#5 B4 C#5 | D5:3 D5 A4 G4",
            "D | G | D | A | D | G | A7 | D",
            "A5 F#5 A5 A5 F#5 D5 | B5 G5 B5 B5 G5 D5 | A5 F#5 D5 F#5 E5 D5 | E5 C#5 A4 C#5 E5 A5 | "
            "F#5 D5 B4 F#5 D5 B4 | G5 E5 B4 G5 F#5 E5 | F#5 E5 D5 E5 D5 C#5 | D5:3 D5 A4 G4",
            "D | G | D | A | Bm | G | A7 | D",
            "D5:3 D5 E5 F#5",
            {Pass{Voice::Whistle, 12, Voice::Mandolin, 0, Comp::Plucked, 0.8, false},
             Pass{Voice::Accordion, 0, Voice::Whistle, 12, Comp::Plucked, 1.0, true}},
            2,
            0x51756531};
}

// A swaggering minor jig with a Dorian lift, on the accordion first and the whistle after.
Tune deckJig() {
    return {"Quelvaro 2",
            true,
            104,
            "A4 B4 C5 E5:2 C5 | D5 B4 G4 B4:2 G4 | A4 B4 C5 E5 F#5 G5 | E5:2 D5 B4:3 | "
            "A4 B4 C5 E5:2 A5 | G5 E5 D5 B4 G4 B4 | B4 E5 E5 G5 E5 D5 | A4:3 A4:2 G4",
            "Am | G | Am | Em | Am | G | Em | Am",
            "G5:2 E5 G5:2 E5 | D5 B4 D5 G5:2 D5 | C5 E5 A5 A5 G5 E5 | G5:2 E5 D5 B4 G4 | "
            "E5 G5 C6 G5 E5 C5 | D5 G5 B5 G5 D5 B4 | C5 B4 A4 B4 G4 E4 | A4:3 A4:2 G4",
            "C | G | Am | Em | C | G | Am Em | Am",
            "A4:3 A4 C5 E5",
            {Pass{Voice::Accordion, 0, Voice::Mandolin, 12, Comp::Plucked, 0.9, false},
             Pass{Voice::Whistle, 12, Voice::Accordion, 0, Comp::Accordion, 1.0, true}},
            1,
            0x51756532};
}

// A swaying shanty waltz in G: mandolin first, then accordion with the mandolin an octave up.
Tune capstanWaltz() {
    return {"Quelvaro 3",
            false,
            168,
            "D4:2 G4:3 A4 | B4:2 G4:2 B4:2 | C5:2 E5:3 D5 | B4:4 G4:2 | "
            "A4:2 C5:3 B4 | B4:2 D5:2 G4:2 | F#4:2 A4:3 C5 | G4:4 D4:2",
            "G | G | C | G | Am | G | D7 | G",
            "E5:2 E5:3 D5 | D5:2 B4:2 G4:2 | E5:2 G5:3 E5 | D5:4 A4:2 | "
            "B4:2 D5:3 B4 | E5:2 D5:2 B4:2 | C5:2 B4:2 A4:2 | G4:4 D4:2",
            "C | G | C | D | G | Em | Am Am D | G",
            "G4:4 D5:2",
            {Pass{Voice::Mandolin, 12, Voice::Whistle, 12, Comp::Plucked, 0.8, false},
             Pass{Voice::Accordion, 0, Voice::Mandolin, 12, Comp::Accordion, 1.0, true}},
            1,
            0x51756533};
}

}  // namespace

std::span<const Tune> tunes() {
    static const std::array<Tune, 3> kTunes{harbourJig(), deckJig(), capstanWaltz()};
    return kTunes;
}

}  // namespace audiogen::TuneBook
