// Slovenian words in -a that decide the form of "ena" and of ordinals.
#pragma once

#include <cstdint>
#include <string_view>

namespace tralmek::formant::slovenian {

inline constexpr std::uint8_t kNounANone = 0;
// The genitive singular of a masculine noun (brata).
inline constexpr std::uint8_t kNounAMasculineGenitive = 1;
// A masculine noun whose base form ends in -a (vodja).
inline constexpr std::uint8_t kNounAMasculineNominative = 2;

// The kind of the UTF-8 word (exact bytes, case-sensitive); 0 when unlisted.
std::uint8_t noun_a_kind(std::string_view word);

}  // namespace tralmek::formant::slovenian
