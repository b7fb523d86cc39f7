#include "MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <vector>

#include "Audio.h"
#include "Dsp.h"
#include "Instruments.h"
#include "Reverb.h"
#include "Rng.h"
#include "Score.h"
#include "Tune.h"

namespace audiogen {

namespace {

constexpr int kEighthsPerBar = 6;
constexpr int kBarsPerStrain = 8;
constexpr int kStrainLength = kEighthsPerBar * kBarsPerStrain;

// A circular stereo buffer: notes that start before 0 or ring past the end wrap around.
class LoopMix {
  public:
    explicit LoopMix(std::size_t frames) : left_(frames, 0.0f), right_(frames, 0.0f) {}

    void add(const std::vector<float>& note, std::int64_t start, double gain, double pan) {
        // Constant-power panning, pan in [-1, 1].
        const double angle = (pan + 1.0) * 0.25 * 3.14159265358979;
        const float gl = static_cast<float>(gain * std::cos(angle));
        const float gr = static_cast<float>(gain * std::sin(angle));
        const auto n = static_cast<std::int64_t>(left_.size());
        std::int64_t at = ((start % n) + n) % n;
        for (float s : note) {
            left_[static_cast<std::size_t>(at)] += gl * s;
            right_[static_cast<std::size_t>(at)] += gr * s;
            if (++at == n) {
                at = 0;
            }
        }
    }

    std::vector<float>& left() { return left_; }
    std::vector<float>& right() { return right_; }

  private:
    std::vector<float> left_;
    std::vector<float> right_;
};

struct Strain {
    std::vector<NoteEvent> melody;
    std::vector<ChordEvent> chords;
};

const ChordEvent& chordAt(const std::vector<ChordEvent>& chords, int eighth) {
    for (const ChordEvent& c : chords) {
        if (eighth >= c.start && eighth < c.start + c.length) {
            return c;
        }
    }
    return chords.back();
}

class Band {
  public:
    Band(const Tune& tune, std::size_t frames, double eighthFrames)
        : tune_(tune), mix_(frames), eighthFrames_(eighthFrames), rng_(tune.seed) {}

    void playStrain(const Strain& strain, int at, const Pass& pass, bool doubled, double drumScale) {
        for (const NoteEvent& n : strain.melody) {
            // Each four-bar phrase swells a little towards its middle.
            const double phrase = 0.9 + 0.1 * std::sin(std::numbers::pi * ((n.start % 24) + 0.5) / 24.0);
            playLead(pass.lead, pass.leadOctave, n, at, 0.7 * phrase, 0.1);
            if (doubled) {
                playLead(pass.second, pass.secondOctave, n, at, 0.28 * phrase, -0.25);
            }
        }
        for (int bar = 0; bar < kBarsPerStrain; ++bar) {
            const int b = bar * kEighthsPerBar;
            playBass(strain.chords, b, at, bar);
            playComp(strain.chords, b, at, pass.comp);
            if (pass.drums > 0) {
                playDrums(at + b, bar == kBarsPerStrain - 1, pass.drums * drumScale);
            }
            if (pass.tambourine) {
                playTambourine(at + b);
            }
        }
    }

    LoopMix& mix() { return mix_; }

  private:
    double seconds(double eighths) const { return eighths * eighthFrames_ / kSampleRate; }

    // Where an eighth falls: jigs lilt, the middle note of each group of three a touch late.
    std::int64_t frameOf(double eighth) {
        double pos = eighth;
        if (tune_.compound) {
            const int inBeat = static_cast<int>(std::floor(eighth)) % 3;
            pos += inBeat == 1 ? 0.09 : inBeat == 2 ? 0.03 : 0.0;
        }
        // Players are late by a hair, never early: nothing starts before the seam and wraps to the end,
        // where an attack would stand right against the loop point.
        const double jitter = rng_.range(0.0, 0.005) * kSampleRate;
        return static_cast<std::int64_t>(std::llround(pos * eighthFrames_ + jitter));
    }

    double accent(int eighth) const {
        const int inBar = eighth % kEighthsPerBar;
        if (inBar == 0) {
            return 1.0;
        }
        return inBar % tune_.eighthsPerBeat() == 0 ? 0.88 : 0.76;
    }

    // The next note up the scale of the tune's key.
    int stepAbove(int midi) const {
        for (int m = midi + 1;; ++m) {
            const int pc = m % 12;
            const bool sharpened = (pc == 6 && tune_.sharps >= 1) || (pc == 1 && tune_.sharps >= 2);
            const bool natural = pc == 0 || pc == 2 || pc == 4 || pc == 5 || pc == 7 || pc == 9 || pc == 11;
            const bool cancelled = (pc == 5 && tune_.sharps >= 1) || (pc == 0 && tune_.sharps >= 2);
            if (sharpened || (natural && !cancelled)) {
                return m;
            }
        }
    }

    void playLead(Voice voice, int octave, const NoteEvent& n, int at, double gain, double pan) {
        const double freq = dsp::midiToFreq(n.midi + octave);
        const double vel = accent(n.start) * rng_.range(0.9, 1.0);
        // Whistlers "cut" held notes on the beat with a flick of the note above. Never on the very
        // first note, whose grace would fall before the loop's start.
        const int where = at + n.start;
        if (voice == Voice::Whistle && n.length >= 2 && n.start % tune_.eighthsPerBeat() == 0 && where > 0 &&
            rng_.uniform() < 0.6) {
            const std::int64_t onset = frameOf(where);
            const auto grace = static_cast<std::int64_t>(dsp::toFrames(0.035));
            mix_.add(Instruments::whistle(dsp::midiToFreq(stepAbove(n.midi) + octave), 0.03, 0.6 * vel, rng_),
                     onset - grace, gain, pan);
            mix_.add(Instruments::whistle(freq, seconds(n.length - 0.12), vel, rng_), onset, gain, pan);
            return;
        }
        std::vector<float> note;
        switch (voice) {
            case Voice::Whistle:
                note = Instruments::whistle(freq, seconds(n.length - 0.12), vel, rng_);
                break;
            case Voice::Accordion:
                note = Instruments::accordion(freq, seconds(n.length - 0.1), vel);
                break;
            case Voice::Mandolin:
                note = Instruments::mandolin(freq, seconds(n.length - 0.02), vel, rng_);
                gain *= 1.5;
                break;
        }
        mix_.add(note, frameOf(at + n.start), gain, pan);
    }

    void playBass(const std::vector<ChordEvent>& chords, int b, int at, int bar) {
        const int beats = tune_.beatsPerBar();
        const int per = tune_.eighthsPerBeat();
        for (int beat = 0; beat < beats; ++beat) {
            const int e = b + beat * per;
            const ChordEvent& c = chordAt(chords, e);
            const bool changes = beat > 0 && &c != &chordAt(chords, e - per);
            int note = -1;
            if (tune_.compound) {
                // Root on the first beat, fifth on the second, unless the chord moves there.
                note = beat == 0 || changes ? c.root : c.root + 7;
            } else if (beat == 0 || changes) {
                // Oom-pah-pah: the bass takes the first beat, alternating root and fifth bar by bar.
                note = beat == 0 && bar % 2 == 1 ? c.root + 7 : c.root;
            }
            if (note < 0) {
                continue;
            }
            if (note > 52) {
                note -= 12;
            }
            const double held = tune_.compound ? 2.6 : 1.7;
            const double vel = beat == 0 ? 1.0 : 0.8;
            mix_.add(Instruments::bass(dsp::midiToFreq(note), seconds(held), vel, rng_), frameOf(at + e), 0.5,
                     0.0);
        }
    }

    void playComp(const std::vector<ChordEvent>& chords, int b, int at, Comp comp) {
        // 6/8: the chord on the two off-beat eighths of each beat; 3/4: on beats two and three.
        const std::vector<int> hits = tune_.compound ? std::vector<int>{1, 2, 4, 5} : std::vector<int>{2, 4};
        for (int h : hits) {
            const int e = b + h;
            const ChordEvent& c = chordAt(chords, e);
            const double vel = (h == 1 || h == 4 || !tune_.compound ? 0.9 : 0.7) * rng_.range(0.9, 1.0);
            if (comp == Comp::Accordion) {
                if (tune_.compound && (h == 2 || h == 5)) {
                    continue;  // the accordion holds through both off-beats
                }
                const double held = tune_.compound ? 1.7 : 1.5;
                for (int tone : c.tones) {
                    mix_.add(Instruments::accordion(dsp::midiToFreq(tone), seconds(held), vel),
                             frameOf(at + e), 0.16, -0.35);
                }
            } else {
                const double held = tune_.compound ? 0.85 : 1.6;
                const std::int64_t start = frameOf(at + e);
                for (std::size_t k = 0; k < c.tones.size(); ++k) {
                    // A down-strum: the strings sound one after another, a few milliseconds apart.
                    const auto delay = static_cast<std::int64_t>(k * dsp::toFrames(0.007));
                    mix_.add(Instruments::guitar(dsp::midiToFreq(c.tones[k]), seconds(held), vel, rng_),
                             start + delay, 0.19, -0.35);
                }
            }
        }
    }

    void playDrums(int e, bool fill, double level) {
        struct Stroke {
            int eighth;
            bool low;
            double vel;
        };
        std::vector<Stroke> strokes;
        if (tune_.compound) {
            strokes = {{0, true, 0.9}, {2, false, 0.35}, {3, true, 0.6}, {5, false, 0.45}};
            if (fill) {
                strokes = {
                    {0, true, 0.9}, {2, false, 0.35}, {3, false, 0.45}, {4, false, 0.55}, {5, false, 0.7}};
            }
        } else {
            strokes = {{0, true, 0.9}, {2, false, 0.4}, {4, false, 0.45}};
            if (fill) {
                strokes = {
                    {0, true, 0.9}, {2, false, 0.4}, {3, false, 0.4}, {4, false, 0.5}, {5, false, 0.65}};
            }
        }
        for (const Stroke& s : strokes) {
            mix_.add(Instruments::drum(s.low, s.vel * rng_.range(0.9, 1.0), rng_), frameOf(e + s.eighth),
                     0.55 * level, 0.25);
        }
    }

    void playTambourine(int e) {
        // On the last eighth of each beat in a jig, on beats two and three in a waltz.
        const std::vector<int> hits = tune_.compound ? std::vector<int>{2, 5} : std::vector<int>{2, 4};
        for (int h : hits) {
            mix_.add(Instruments::tambourine(rng_.range(0.8, 1.0), rng_), frameOf(e + h), 0.22, -0.15);
        }
    }

    const Tune& tune_;
    LoopMix mix_;
    double eighthFrames_;
    Rng rng_;
};

std::optional<Strain> readStrain(const Tune& tune, const std::string& melody, const std::string& chords) {
    auto m = Score::melody(melody, kEighthsPerBar);
    auto c = Score::chords(chords, tune.beatsPerBar(), tune.eighthsPerBeat());
    if (!m || !c || Score::bars(melody) != kBarsPerStrain || Score::bars(chords) != kBarsPerStrain) {
        return std::nullopt;
    }
    return Strain{std::move(*m), std::move(*c)};
}

}  // namespace

Audio MusicRenderer::render(const Tune& tune) {
    const auto a = readStrain(tune, tune.melodyA, tune.chordsA);
    auto bFirst = readStrain(tune, tune.melodyB, tune.chordsB);
    const auto b = bFirst;
    const auto ending = Score::melody(tune.firstEndingB, kEighthsPerBar);
    if (!a || !b || !ending || Score::bars(tune.firstEndingB) != 1) {
        return {};
    }
    // The first time through, B's last bar leads back into B.
    constexpr int kLastBar = kStrainLength - kEighthsPerBar;
    std::erase_if(bFirst->melody, [](const NoteEvent& n) { return n.start >= kLastBar; });
    for (NoteEvent n : *ending) {
        n.start += kLastBar;
        bFirst->melody.push_back(n);
    }

    const double eighthFrames = std::round(kSampleRate * 60.0 / tune.bpm / tune.eighthsPerBeat());
    constexpr int kStrains = 8;
    const auto frames = static_cast<std::size_t>(eighthFrames) * kStrainLength * kStrains;
    Band band(tune, frames, eighthFrames);
    int at = 0;
    for (int p = 0; p < 2; ++p) {
        const Pass& pass = tune.passes[p];
        // The very start is a little lighter on the drum, the way a tune settles in.
        band.playStrain(*a, at, pass, false, p == 0 ? 0.6 : 1.0);
        band.playStrain(*a, at + kStrainLength, pass, false, 1.0);
        band.playStrain(*bFirst, at + 2 * kStrainLength, pass, true, 1.0);
        band.playStrain(*b, at + 3 * kStrainLength, pass, true, 1.0);
        at += 4 * kStrainLength;
    }
    Reverb::applyLooped(band.mix().left(), band.mix().right(), 0.22f);
    Audio out = Audio::stereo(std::move(band.mix().left()), std::move(band.mix().right()));
    // The three tracks come out equally loud, and a little under the effects, which must carry over
    // them; the peak stays clear of clipping after encoding.
    double sum = 0;
    float peak = 0;
    for (const auto& c : out.channels) {
        for (float v : c) {
            sum += static_cast<double>(v) * v;
            peak = std::max(peak, std::abs(v));
        }
    }
    const double rms = std::sqrt(sum / static_cast<double>(2 * frames));
    if (peak > 0) {
        const auto scale = static_cast<float>(std::min(0.85 / peak, 0.11 / rms));
        for (auto& c : out.channels) {
            for (float& v : c) {
                v *= scale;
            }
        }
    }
    return out;
}

}  // namespace audiogen
