// The limiter's smoothed gain: it falls at once to a lower gain and rises
// towards a higher one by a set share of the gap each sample. Close enough
// to 1 it is 1, so that the limiter's pass for calm stretches (taken only at
// exactly 1) comes back after a reduction.
#pragma once

namespace tralmek::level {

class Envelope {
public:
    // From here up the envelope leaves every float sample as it is: it moves
    // a sample by less than half the float's smallest relative step, 2^-24.
    // (The rise alone would rest a rounding step short of 1, for good.)
    static constexpr double kAtOne = 1.0 - 0x1p-26;

    // rise: the share of the gap closed each sample, in (0, 1].
    explicit Envelope(double rise) : rise_(rise) {}

    double value() const { return value_; }
    void reset() { value_ = 1.0; }
    // The envelope at a sample whose gain is `target` (at most 1).
    double next(double target) {
        value_ = target < value_ ? target : value_ + (target - value_) * rise_;
        if (value_ >= kAtOne) value_ = 1.0;
        return value_;
    }

private:
    double rise_;
    double value_ = 1.0;
};

}  // namespace tralmek::level
