// Second-order filter sections of the formant synthesiser. Coefficients and
// states are doubles; the per-sample step is inline so the render loop stays
// one tight sequence of multiply-adds.
#pragma once

#include <cmath>

#include "synth/biquad.h"

namespace tralmek::formant::klatt {

inline constexpr double kSampleRate = 22050.0;
inline constexpr double kT = 1.0 / kSampleRate;
inline constexpr double kPi = 3.14159265358979323846;
// Highest centre frequency a section accepts (just under Nyquist).
inline constexpr double kMaxHz = 10143.0;
// cos(2*pi*50*T): frequencies below 50 Hz sit at 50 Hz.
inline constexpr double kCos50 = 0.9998985048673485;

// Pole radius for a bandwidth; bandwidths below 20 Hz are treated as 20.
inline double pole_radius(double bw) {
    return std::exp(-kPi * (bw > 20.0 ? bw : 20.0) * kT);
}

// cos(2*pi*f*T) for 0 <= f <= kSampleRate / 2, without a library call or a
// branch, so that the cosines of several centres set together are computed
// side by side; within a few roundings of std::cos. It is sin(u) for
// u = 2*pi*T*(kSampleRate / 4 - f), |u| <= pi/2, where the sine's series cut
// after u^21 is exact to 1.2e-18 (the next term's size at pi/2).
inline double centre_cos(double f) {
    const double u = (2.0 * kPi * kT) * (0.25 * kSampleRate - f);
    const double z = u * u;
    double p = 1.0 / 51090942171709440000.0;  // 1/21!
    p = p * z - 1.0 / 121645100408832000.0;
    p = p * z + 1.0 / 355687428096000.0;
    p = p * z - 1.0 / 1307674368000.0;
    p = p * z + 1.0 / 6227020800.0;
    p = p * z - 1.0 / 39916800.0;
    p = p * z + 1.0 / 362880.0;
    p = p * z - 1.0 / 5040.0;
    p = p * z + 1.0 / 120.0;
    p = p * z - 1.0 / 6.0;
    return u + (u * z) * p;
}

// cos(2*pi*f*T) of a resonator's centre, f limited to 50 ... 10143 Hz.
inline double pole_cos(double f) {
    if (f > kMaxHz) f = kMaxHz;
    return f < 50.0 ? kCos50 : centre_cos(f);
}

// 1 - 2 r cos(2 theta) + r^2 from r and cos(theta), written as
// (1 - r)^2 + 4 r sin^2(theta) so that no cos(2 theta) is needed.
inline double bandpass_norm2(double r, double cos_theta) {
    const double one_r = 1.0 - r;
    return one_r * one_r + 4.0 * r * ((1.0 - cos_theta) * (1.0 + cos_theta));
}

// Values this small are flushed so decaying states never reach the slow
// subnormal range; the difference is far below the float output's resolution.
inline constexpr double kFlushLimit = 1e-200;
// Written as a select, not a branch: most calls keep v, and the compiler then
// makes it a compare and a mask instead of a jump over a store.
inline void flush(double& v) {
    v = std::fabs(v) < kFlushLimit ? 0.0 : v;
}

// Two-pole resonator, unit gain at DC (or at the peak with set_bandpass).
struct Resonator {
    double a = 1.0, b = 0.0, c = 0.0;
    double y1 = 0.0, y2 = 0.0;

    void set(double f, double bw) { set_pole(pole_radius(bw), pole_cos(f)); }
    void set_bandpass(double f, double bw) {
        set_bandpass_pole(pole_radius(bw), centre_cos(f < 50.0 ? 50.0 : (f < kMaxHz ? f : kMaxHz)));
    }
    // The setters' second halves, for callers that already hold the pole
    // radius and the cosine of the centre angle.
    void set_pole(double r, double cos_theta) {
        b = 2.0 * r * cos_theta;
        c = -r * r;
        a = 1.0 - b - c;
    }
    void set_bandpass_pole(double r, double cos_theta) {
        b = 2.0 * r * cos_theta;
        c = -r * r;
        a = (1.0 - r) * std::sqrt(bandpass_norm2(r, cos_theta));
    }
    double process(double x) {
        const double y = a * x + b * y1 + c * y2;
        y2 = y1;
        y1 = y;
        return y;
    }
    void reset() { y1 = y2 = 0.0; }
    void flush_states() { flush(y1); flush(y2); }
};

// Two-zero section, the inverse of a Resonator at the same setting.
struct AntiResonator {
    double a = 1.0, b = 0.0, c = 0.0;
    double x1 = 0.0, x2 = 0.0;

    void set(double f, double bw) {
        Resonator pole;
        pole.set(f, bw);
        const double d = 1.0 - pole.b - pole.c;
        a = 1.0 / d;
        b = -pole.b / d;
        c = -pole.c / d;
    }
    double process(double x) {
        const double y = a * x + b * x1 + c * x2;
        x2 = x1;
        x1 = x;
        return y;
    }
    void reset() { x1 = x2 = 0.0; }
    void flush_states() { flush(x1); flush(x2); }
};

// Band-pass noise shaper; above 1 kHz it differences its input (x - x2) to
// take the low end out of the noise, with the gain corrected at the peak.
struct NoisePeak {
    double a = 1.0, diff = 0.0, b = 0.0, c = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void set(double f, double bw) {
        if (f < 50.0) f = 50.0;
        if (f > kMaxHz) f = kMaxHz;
        const double r = pole_radius(bw);
        const double cos_theta = centre_cos(f);
        b = 2.0 * r * cos_theta;
        c = -r * r;
        a = (1.0 - r) * std::sqrt(bandpass_norm2(r, cos_theta));
        if (f >= 1000.0) {
            // sin(theta) from the cosine: the angle is far from 0 here.
            diff = 1.0;
            a /= 2.0 * std::sqrt((1.0 - cos_theta) * (1.0 + cos_theta));
        } else {
            diff = 0.0;
        }
    }
    double process(double x) {
        const double y = a * (x - diff * x2) + b * y1 + c * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void reset() { x1 = x2 = y1 = y2 = 0.0; }
    void flush_states() { flush(x1); flush(x2); flush(y1); flush(y2); }
};

// Low-pass biquad with symmetric numerator (b2 == b0).
struct LowPass {
    double b0 = 1.0, b1 = 0.0, a1 = 0.0, a2 = 0.0;
    double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;

    void set(double fc, double q) {
        const double w = 2.0 * kPi * fc * kT;
        const double cw = std::cos(w);
        const double alpha = std::sin(w) / (2.0 * q);
        const double d = 1.0 + alpha;
        b0 = 0.5 * (1.0 - cw) / d;
        b1 = (1.0 - cw) / d;
        a1 = -2.0 * cw / d;
        a2 = (1.0 - alpha) / d;
    }
    double process(double x) {
        const double y = b0 * (x + x2) + b1 * x1 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    void reset() { x1 = x2 = y1 = y2 = 0.0; }
    void flush_states() { flush(x1); flush(x2); flush(y1); flush(y2); }
};

// The shared biquad, set as the voice's low shelf, with the step and reset
// names the other sections have.
struct Biquad : tralmek::Biquad {
    double process(double x) { return tick(x); }
    void reset() { clear(); }
    void set_low_shelf(double f, double gain_db) {
        const double A = std::pow(10.0, gain_db / 40.0);
        const double w = 2.0 * kPi * f * kT;
        const double cw = std::cos(w);
        const double sq = std::sqrt(2.0) * std::sqrt(A) * std::sin(w);  // 2*sqrt(A)*alpha
        const double a0 = (A + 1.0) + (A - 1.0) * cw + sq;
        b0 = A * ((A + 1.0) - (A - 1.0) * cw + sq) / a0;
        b1 = 2.0 * A * ((A - 1.0) - (A + 1.0) * cw) / a0;
        b2 = A * ((A + 1.0) - (A - 1.0) * cw - sq) / a0;
        a1 = -2.0 * ((A - 1.0) + (A + 1.0) * cw) / a0;
        a2 = ((A + 1.0) + (A - 1.0) * cw - sq) / a0;
    }
    void flush_states() { flush(x1); flush(x2); flush(y1); flush(y2); }
};

}  // namespace tralmek::formant::klatt
