/*
 * Adds a synthetic room to a stereo loop. Both channels are mixed to mono and fed to two Rooms,
 * whose delay lengths differ by 23 samples; in each, four combs run side by side and their sum
 * goes through two all-passes. The wet signal is collected apart and added to the input only after
 * both passes.
 */
#include "Reverb.h"

#include <array>
#include <cstddef>

namespace audiogen {

namespace {

class Comb {
  public:
    explicit Comb(std::size_t length) : buf_(length, 0.0f) {}
    float process(float x) {
        const float y = buf_[pos_];
        // A one-pole low-pass inside the feedback path, so treble dies away faster than bass. Its
        // gain never exceeds 1, which leaves kFeedback below 1 to make the echoes decay.
        store_ = y * (1.0f - kDamp) + store_ * kDamp;
        buf_[pos_] = x + store_ * kFeedback;
        pos_ = pos_ + 1 == buf_.size() ? 0 : pos_ + 1;
        return y;
    }

  private:
    static constexpr float kDamp = 0.35f;
    static constexpr float kFeedback = 0.78f;
    std::vector<float> buf_;
    std::size_t pos_ = 0;
    float store_ = 0;
};

class Allpass {
  public:
    explicit Allpass(std::size_t length) : buf_(length, 0.0f) {}
    float process(float x) {
        const float b = buf_[pos_];
        buf_[pos_] = x + b * 0.5f;
        pos_ = pos_ + 1 == buf_.size() ? 0 : pos_ + 1;
        return b - x;
    }

  private:
    std::vector<float> buf_;
    std::size_t pos_ = 0;
};

class Room {
  public:
    explicit Room(std::size_t spread)
        : combs_{Comb(1116 + spread), Comb(1188 + spread), Comb(1277 + spread), Comb(1356 + spread)},
          allpasses_{Allpass(556 + spread), Allpass(441 + spread)} {}
    float process(float x) {
        float sum = 0;
        for (Comb& c : combs_) {
            sum += c.process(x);
        }
        for (Allpass& a : allpasses_) {
            sum = a.process(sum);
        }
        // Brings the sum of four combs back to their average.
        return sum * 0.25f;
    }

  private:
    std::array<Comb, 4> combs_;
    std::array<Allpass, 2> allpasses_;
};

}  // namespace

void Reverb::applyLooped(std::vector<float>& left, std::vector<float>& right, float wet) {
    const std::size_t n = left.size();
    if (n == 0 || right.size() != n) {
        return;
    }
    Room l(0);
    Room r(23);
    std::vector<float> outL(n);
    std::vector<float> outR(n);
    // The second pass overwrites the output of the first, but the delay lines keep their contents.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < n; ++i) {
            const float x = 0.5f * (left[i] + right[i]);
            outL[i] = l.process(x);
            outR[i] = r.process(x);
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        left[i] += wet * outL[i];
        right[i] += wet * outR[i];
    }
}

}  // namespace audiogen
