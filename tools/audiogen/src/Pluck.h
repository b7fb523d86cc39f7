#pragma once

#include <cstddef>
#include <vector>

namespace audiogen {

class Rng;

// A plucked string after Karplus and Strong: a burst of noise circulating in a tuned delay line
// whose loop filter takes off a little treble on every trip. A fractional all-pass keeps high
// notes in tune.
class Pluck {
  public:
    // brightness in (0, 1]: how much treble the pluck starts with; decaySeconds: time to -60 dB.
    Pluck(double freq, double decaySeconds, double brightness, Rng& rng);

    float next();

  private:
    std::vector<float> line_;
    std::size_t pos_ = 0;
    float prev_ = 0;
    float apIn_ = 0;
    float apOut_ = 0;
    float allpass_ = 0;
    float gain_ = 1;
};

}  // namespace audiogen
