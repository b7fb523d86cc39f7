#pragma once

#include <cstddef>
#include <vector>

namespace audiogen {

inline constexpr int kSampleRate = 44100;

// One rendered sound: one vector of float samples per channel, all of the same length, nominally in
// [-1, 1].
struct Audio {
    std::vector<std::vector<float>> channels;

    static Audio mono(std::vector<float> samples);
    static Audio stereo(std::vector<float> left, std::vector<float> right);

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return static_cast<double>(frames()) / kSampleRate; }
};

}  // namespace audiogen
