// Small room reverb of the singing voices: four damped feedback combs in
// parallel followed by two allpass diffusers, on fixed float delay lines.
#pragma once

#include <array>
#include <cstddef>

namespace tralmek::formant::klatt {

class Reverb {
public:
    static constexpr std::array<std::size_t, 4> kCombLengths{558, 594, 639, 678};
    static constexpr std::array<std::size_t, 2> kAllpassLengths{113, 278};

    Reverb();

    // Silences every line and resets the indices and damping states.
    void clear();

    // One sample in, one reverberated sample out.
    double tick(double x);

private:
    std::array<float, 558> comb0_{};
    std::array<float, 594> comb1_{};
    std::array<float, 639> comb2_{};
    std::array<float, 678> comb3_{};
    std::array<float, 113> allpass0_{};
    std::array<float, 278> allpass1_{};
    std::array<std::size_t, 4> comb_index_{};
    std::array<std::size_t, 2> allpass_index_{};
    std::array<double, 4> damp_{};
};

}  // namespace tralmek::formant::klatt
