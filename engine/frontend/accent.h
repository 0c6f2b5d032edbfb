// Stress and length of one lexicon word.
#pragma once

#include <cstdint>

namespace tralmek::formant {

// Accent kinds: 0 plain (or not given), 2 falling, 3 rising. The driver writes 1
// for plain into phones.
struct Accent {
    std::uint8_t stressed_letter = 255;  // 255: no stress mark
    std::uint8_t kind = 0;
    std::uint32_t length_mask = 0;  // bit i: letter i is long
};

inline constexpr std::uint8_t kNoStressedLetter = 255;

}  // namespace tralmek::formant
