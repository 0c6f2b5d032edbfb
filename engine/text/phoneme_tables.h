// Names of the recorded-unit slots and the letters that map to them.
#pragma once

#include <array>
#include <utility>

#include "text/phoneme_mapper.h"

namespace tralmek::phoneme_tables {

inline constexpr std::array<const char*, kPhonemeCount> kNames = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z", "CH", "TJ", "DJ", "SH", "ZH", "LJ", "NJ",
    "SILENCE", "UNKNOWN",
};

// Letters beyond a-z / A-Z: the five Croatian letters in both cases and the
// single-code-point digraphs ǆ, ǉ, ǌ.
inline constexpr std::array<std::pair<char32_t, Phoneme>, 13> kExtraLetters = {{
    {U'č', Phoneme::CH}, {U'Č', Phoneme::CH},
    {U'ć', Phoneme::TJ}, {U'Ć', Phoneme::TJ},
    {U'đ', Phoneme::DJ}, {U'Đ', Phoneme::DJ},
    {U'š', Phoneme::SH}, {U'Š', Phoneme::SH},
    {U'ž', Phoneme::ZH}, {U'Ž', Phoneme::ZH},
    {U'\u01C6', Phoneme::DJ}, {U'\u01C9', Phoneme::LJ}, {U'\u01CC', Phoneme::NJ},
}};

}  // namespace tralmek::phoneme_tables
