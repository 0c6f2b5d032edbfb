// The formant synthesiser's noise: each value is half the sum of four
// uniforms (0 ... 2) from a 32-bit linear congruential generator, less 2.
// Values are made in batches ahead of use, where the generator's steps do
// not wait on one another; they come out in the order of the one-at-a-time
// form below, bit for bit.
#pragma once

#include <cstdint>

namespace tralmek::formant::klatt {

// The generator: seed = seed * 1664525 + 1013904223 (mod 2^32).
inline constexpr std::uint32_t kLcgA = 1664525u, kLcgC = 1013904223u;

// One value the plain way, advancing seed by four steps.
double noise_step(std::uint32_t& seed);

class NoiseSource {
public:
    static constexpr int kBatch = 64;

    explicit NoiseSource(std::uint32_t seed = 0) { reset(seed); }
    void reset(std::uint32_t seed) {
        seed_ = seed;
        next_ = kBatch;
    }
    double draw() {
        if (next_ == kBatch) refill();
        return values_[next_++];
    }

private:
    void refill();

    double values_[kBatch];
    int next_;
    std::uint32_t seed_;  // after the last value made
};

}  // namespace tralmek::formant::klatt
