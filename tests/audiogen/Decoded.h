/*
 * Holds decoded sound as samples per channel with their rate, and derives its length from the
 * first channel.
 */
#pragma once

#include <string>
#include <vector>

// An Ogg Vorbis file decoded whole with libvorbisfile.
struct Decoded {
    bool ok = false;
    long rate = 0;
    std::vector<std::vector<float>> channels;

    static Decoded fromFile(const std::string& path);
    static Decoded fromBytes(const std::vector<unsigned char>& bytes);

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    // 44100 frames at rate 22050 give 2.0; a rate of 0 gives 0.0 without dividing.
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0.0; }
};
