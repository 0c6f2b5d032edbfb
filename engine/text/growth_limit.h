// How far a dictionary may make a text grow. A hostile entry (a letter
// replaced by a megabyte, or "a" by "aa" forty times over) must not take the
// text, and the memory and audio behind it, out of all proportion to what was
// given; ordinary entries (abbreviations, emoji names) stay far below this.
// The fixed part is small because it is what a one-letter text may become:
// a few hundred bytes are some seconds of speech, 64 KiB were an hour.
#pragma once

#include <cstddef>
#include <limits>

namespace tralmek {

inline constexpr std::size_t kTextGrowthFactor = 16;
inline constexpr std::size_t kTextGrowthSlack = 256;

// Largest text, in bytes, that replacements may make of a text of `size` bytes.
inline std::size_t text_growth_limit(std::size_t size) {
    constexpr std::size_t kMax = std::numeric_limits<std::size_t>::max();
    if (size > (kMax - kTextGrowthSlack) / kTextGrowthFactor) return kMax;
    return size * kTextGrowthFactor + kTextGrowthSlack;
}

}  // namespace tralmek
