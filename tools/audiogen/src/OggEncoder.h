#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace audiogen {

struct Audio;

// Encodes rendered audio as an Ogg Vorbis stream (variable bit rate) in memory. The stream serial
// number comes from the title, so that the same sound always gives the same bytes.
class OggEncoder {
  public:
    // quality: libvorbisenc's VBR quality, -0.1 .. 1.0. Returns an empty vector if the encoder
    // refuses the settings.
    static std::vector<unsigned char> encode(const Audio& audio, float quality, const std::string& title);
};

}  // namespace audiogen
