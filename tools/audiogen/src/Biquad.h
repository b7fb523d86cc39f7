#pragma once

namespace audiogen {

// Second-order filter after the well-known audio-EQ cookbook formulas. The coefficients may be
// changed while running (for sweeps); the state carries over.
class Biquad {
  public:
    static Biquad lowpass(double freq, double q);
    static Biquad highpass(double freq, double q);
    // Band-pass with 0 dB gain at the centre.
    static Biquad bandpass(double freq, double q);

    void setLowpass(double freq, double q);
    void setHighpass(double freq, double q);
    void setBandpass(double freq, double q);

    float process(float x);

  private:
    void set(double b0, double b1, double b2, double a0, double a1, double a2);

    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace audiogen
