// A direct form I biquad in double precision, shared by the synthesiser's
// shelf and the level stages, and the RBJ low-pass, high-pass and high shelf
// the level stages use.
#pragma once

#include <cmath>
#include <numbers>

namespace tralmek {

// Keeps the coefficients already divided by a0, plus the last two inputs (x1, x2) and outputs (y1,
// y2); clear zeroes that history without touching the coefficients.
struct Biquad {
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    // Normalising by a0 here lets tick skip the division; a0 must not be zero.
    void set(double nb0, double nb1, double nb2, double a0, double na1, double na2) {
        b0 = nb0 / a0;
        b1 = nb1 / a0;
        b2 = nb2 / a0;
        a1 = na1 / a0;
        a2 = na2 / a0;
    }
    void clear() { x1 = x2 = y1 = y2 = 0.0; }
    // The output depends on the previous two inputs and outputs, so the history shifts only after
    // y is computed.
    double tick(double x) {
        const double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

inline constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Q = 1/sqrt(2).
inline Biquad butterworth(double hz, double fs, bool high) {
    // Angular frequency per sample: 1000 Hz at 22050 Hz gives w ≈ 0.285 rad.
    const double w = kTwoPi * hz / fs;
    const double cw = std::cos(w);
    // alpha = sin(w) / (2Q), and with Q = 1/sqrt(2), 2Q = sqrt(2).
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    Biquad f;
    if (high)
        f.set((1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
    else
        f.set((1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
    return f;
}

// Slope 1.
inline Biquad high_shelf(double hz, double fs, double gain_db) {
    // A is the square root of the linear shelf gain: -6 dB gives A ≈ 0.708.
    const double A = std::pow(10.0, gain_db / 40.0);
    const double w = kTwoPi * hz / fs;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / std::numbers::sqrt2;
    const double k = 2.0 * std::sqrt(A) * alpha;
    Biquad f;
    f.set(A * ((A + 1.0) + (A - 1.0) * cw + k), -2.0 * A * ((A - 1.0) + (A + 1.0) * cw),
          A * ((A + 1.0) + (A - 1.0) * cw - k), (A + 1.0) - (A - 1.0) * cw + k,
          2.0 * ((A - 1.0) - (A + 1.0) * cw), (A + 1.0) - (A - 1.0) * cw - k);
    return f;
}

}  // namespace tralmek
