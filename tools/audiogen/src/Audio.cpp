/*
 * Builds an Audio by moving finished sample vectors in; channel 0 is mono or left, channel 1
 * right.
 */
#include "Audio.h"

#include <utility>

namespace audiogen {

Audio Audio::mono(std::vector<float> samples) {
    Audio a;
    a.channels.push_back(std::move(samples));
    return a;
}

Audio Audio::stereo(std::vector<float> left, std::vector<float> right) {
    Audio a;
    a.channels.push_back(std::move(left));
    a.channels.push_back(std::move(right));
    return a;
}

}  // namespace audiogen
