// Checks the generated sounds and music in the assets directory the way the game will use them:
// decoded with libvorbisfile, by the names the audio manager loads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "Decoded.h"

namespace {

// The twelve groups of alternatives, as the game lists them.
const std::vector<std::vector<std::string>> kGroups = {
    {"Arrow_hit_1.ogg", "Arrow_hit_2.ogg", "Arrow_hit_3.ogg"},
    {"Derevjannaja_Kolonna.ogg", "Derevjannaja_Kolonna_2.ogg", "Derevjannaja_Kolonna_3.ogg"},
    {"Player_Dying_1.ogg"},
    {"Key_PicingUp.ogg"},
    {"Level_Finished.ogg"},
    {"Perekluchenie_richaga_1.ogg", "Perekluchenie_richaga_2_long.ogg", "Perekluchenie_richaga_2_short.ogg"},
    {"Gold_Pyrate_Dying.ogg"},
    {"Sablja_PicingUp_1.ogg", "Sablja_PicingUp_2.ogg"},
    {"Skeleton_Dying_1.ogg", "Skeleton_Dying_2.ogg", "Skeleton_Dying_3.ogg"},
    {"Sunduk_Picking_Up.ogg"},
    {"Sokrovisha_Picing_Up.ogg"},
    {"Totem_launch_arrow_1.ogg", "Totem_launch_arrow_2.ogg", "Totem_launch_arrow_4.ogg",
     "Totem_launch_arrow_3.ogg"},
};

const std::vector<std::string> kTracks = {"Quelvaro_1.ogg", "Quelvaro_2.ogg", "Quelvaro_3.ogg"};

// QUELVARO_ASSETS has to be defined by the build as the path of the assets directory. The spelling
// "sounds" here and "Music" in trackPath matters on a case-sensitive file system.
std::string soundPath(const std::string& name) {
    return std::string(QUELVARO_ASSETS) + "/audio/sounds/" + name;
}
std::string trackPath(const std::string& name) {
    return std::string(QUELVARO_ASSETS) + "/audio/Music/" + name;
}

// Largest absolute sample in [from, to). The range is cut at the end of the data, and an empty
// range gives 0.
float peak(const std::vector<float>& x, std::size_t from, std::size_t to) {
    float m = 0;
    for (std::size_t i = from; i < to && i < x.size(); ++i) {
        m = std::max(m, std::abs(x[i]));
    }
    return m;
}

// Root mean square over [from, to), 0 for an empty range. Unlike peak it does not cut the range,
// so to must not exceed x.size(). The sum is kept in double because millions of small squares
// would lose precision in a float.
double rms(const std::vector<float>& x, std::size_t from, std::size_t to) {
    double s = 0;
    for (std::size_t i = from; i < to; ++i) {
        s += static_cast<double>(x[i]) * x[i];
    }
    return to > from ? std::sqrt(s / static_cast<double>(to - from)) : 0.0;
}

// The q-quantile of |v| (q in [0, 1]).
float quantile(std::vector<float> v, double q) {
    // The vector is taken by value, so making it absolute and reordering it leaves the caller's
    // data alone.
    for (float& f : v) {
        f = std::abs(f);
    }
    // The index is rounded down: five values with q = 0.5 give k = 2, the middle one. The vector
    // must not be empty, or size() - 1 would wrap around.
    const auto k = static_cast<std::size_t>(q * static_cast<double>(v.size() - 1));
    // Puts at k the value a full sort would put there, without the cost of sorting millions of
    // samples.
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
    return v[k];
}

}  // namespace

TEST(AudioAssets, EffectsDecodeAreShortAndStartAndEndInSilence) {
    for (const auto& group : kGroups) {
        for (const std::string& name : group) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(std::filesystem::is_regular_file(soundPath(name)));
            const Decoded d = Decoded::fromFile(soundPath(name));
            // Fatal, because the checks below read the channels. A failed ASSERT ends the whole
            // test, so later names are not looked at, while a failed EXPECT lets the loop go on.
            ASSERT_TRUE(d.ok);
            EXPECT_EQ(d.rate, 44100);
            ASSERT_GE(d.channels.size(), 1u);
            ASSERT_LE(d.channels.size(), 2u);
            EXPECT_GE(d.seconds(), 0.1);
            EXPECT_LE(d.seconds(), 1.5);
            // About one millisecond: 44100 / 1000 is 44.1 samples.
            const std::size_t ms = 44;
            for (const auto& c : d.channels) {
                EXPECT_GT(peak(c, 0, c.size()), 0.3f) << "too quiet";
                EXPECT_LT(peak(c, 0, ms), 0.03f) << "starts with a click";
                EXPECT_LT(peak(c, c.size() - ms, c.size()), 0.01f) << "ends with a click";
            }
        }
    }
}

TEST(AudioAssets, AlternativesOfAGroupAreDifferentSounds) {
    for (const auto& group : kGroups) {
        std::vector<Decoded> sounds;
        for (const std::string& name : group) {
            sounds.push_back(Decoded::fromFile(soundPath(name)));
            ASSERT_TRUE(sounds.back().ok) << name;
        }
        // Each pair is compared once. A group of one has no pairs, so for it the test just checks
        // that the file decodes.
        for (std::size_t i = 0; i < sounds.size(); ++i) {
            for (std::size_t j = i + 1; j < sounds.size(); ++j) {
                SCOPED_TRACE(group[i] + " vs " + group[j]);
                const auto& a = sounds[i].channels[0];
                const auto& b = sounds[j].channels[0];
                // Alternatives may differ in length, so the difference covers the part both have.
                const std::size_t n = std::min(a.size(), b.size());
                std::vector<float> diff(n);
                for (std::size_t k = 0; k < n; ++k) {
                    diff[k] = a[k] - b[k];
                }
                // The difference must exceed half the level of the louder sound. Identical sounds
                // give 0, and a copy at 0.6 of the volume gives 0.4, so a copy turned down that
                // little still fails.
                EXPECT_GT(rms(diff, 0, n), 0.5 * std::max(rms(a, 0, a.size()), rms(b, 0, b.size())));
            }
        }
    }
}

TEST(AudioAssets, TracksLastAMinuteAndLoopWithoutAClick) {
    for (const std::string& name : kTracks) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(std::filesystem::is_regular_file(trackPath(name)));
        const Decoded d = Decoded::fromFile(trackPath(name));
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.rate, 44100);
        EXPECT_EQ(d.channels.size(), 2u);
        EXPECT_GE(d.seconds(), 60.0);
        const std::size_t n = d.frames();
        // Keeps n - 1 and n - 2 below from wrapping around, and the tenth-of-a-second windows
        // inside the track.
        ASSERT_GT(n, 44100u);
        for (const auto& x : d.channels) {
            // What the music does from one sample to the next, and how fast that changes, anywhere.
            std::vector<float> step(n - 1);
            std::vector<float> bend(n - 2);
            for (std::size_t i = 0; i + 1 < n; ++i) {
                step[i] = x[i + 1] - x[i];
            }
            for (std::size_t i = 0; i + 2 < n; ++i) {
                // The second difference: samples 0, 1, 3 have steps 1 and 2, so the bend is 3 - 2
                // + 0 = 1.
                bend[i] = x[i + 2] - 2 * x[i + 1] + x[i];
            }
            // The 99th percentile is used and not the maximum, so a few abrupt spots in the track
            // cannot loosen the limit for the seam.
            const float stepLimit = quantile(step, 0.99);
            const float bendLimit = quantile(bend, 0.99);
            // The same across the seam, where the last sample is followed by the first.
            const float seamStep = x[0] - x[n - 1];
            // On repeat the order is x[n-2], x[n-1], x[0], x[1], so two bends straddle the seam:
            // this one centred on the last sample, the next on the first.
            const float seamBendEnd = x[0] - 2 * x[n - 1] + x[n - 2];
            const float seamBendStart = x[1] - 2 * x[0] + x[n - 1];
            EXPECT_LE(std::abs(seamStep), stepLimit);
            EXPECT_LE(std::abs(seamBendEnd), bendLimit);
            EXPECT_LE(std::abs(seamBendStart), bendLimit);
            // The music plays on through the seam: neither side falls silent.
            const double whole = rms(x, 0, n);
            // A tenth of a second at 44100 Hz. If the whole track has an rms of 0.1, each edge
            // must be above 0.02.
            const std::size_t tenth = 4410;
            EXPECT_GT(rms(x, n - tenth, n), 0.2 * whole);
            EXPECT_GT(rms(x, 0, tenth), 0.2 * whole);
        }
    }
}
