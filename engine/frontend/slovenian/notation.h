// The Slovenian reading notation: a word written with its stress, vowel length,
// the quality of e and o, schwa, and how each l is spoken.
//
// Kept free of other engine headers: the build's lexicon packer compiles
// notation.cpp on its own to check and sort the built-in readings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tralmek::formant::slovenian {

// Flag bits of one letter of a reading.
inline constexpr std::uint8_t kStressed = 1;
inline constexpr std::uint8_t kLong = 2;
inline constexpr std::uint8_t kHardL = 4;    // l spoken [l], never [w]
inline constexpr std::uint8_t kClosed = 16;  // closed e or o
inline constexpr std::uint8_t kOpen = 32;    // open e or o
inline constexpr std::uint8_t kSchwa = 64;   // e spoken as schwa
inline constexpr std::uint8_t kSpokenW = 128;  // l spoken [w]

// Maps one precomposed notation character (a letter, w, ł, ə or an accented
// vowel) to its plain letter and flags; false for anything else.
bool fold_letter(char32_t c, char32_t& letter, std::uint8_t& flags);

// Parses a reading into its plain letters and one flag byte per letter. On
// failure returns false and, when `message` is not null, points it at a static
// text naming the first fault.
bool parse_notation(const std::u32string& reading, std::u32string& letters,
                    std::vector<std::uint8_t>& flags, const char** message = nullptr);

// Compares a plain word with a UTF-8 reading by the reading's folded letters, in
// code-point order: negative when the word sorts first, 0 when equal.
int compare_folded(const std::u32string& word, std::string_view entry);

}  // namespace tralmek::formant::slovenian
