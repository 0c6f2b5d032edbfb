// Byte-level text tests around a number: spaces, digit runs, code points,
// the words before and after a number, and capital-letter codes.
//
// Every reader of the number module goes through byte_at, so nothing reads
// past the end of the text: a position at or past the end reads as 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tralmek {

// The byte at pos, or 0 when pos is at or past the end of the text.
inline unsigned char byte_at(std::string_view text, std::size_t pos) {
    return pos < text.size() ? static_cast<unsigned char>(text[pos]) : 0;
}
inline bool is_ascii_digit(unsigned char c) { return c >= '0' && c <= '9'; }
inline bool is_ascii_letter(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
inline bool digit_at(std::string_view text, std::size_t pos) {
    return is_ascii_digit(byte_at(text, pos));
}
// An ASCII letter or any byte of 0x80 or above.
inline bool is_letter_byte(unsigned char c) { return c >= 0x80 || is_ascii_letter(c); }
// A letter byte or an ASCII digit.
inline bool is_word_byte(unsigned char c) { return is_letter_byte(c) || is_ascii_digit(c); }

// Forward over spaces, tabs, U+00A0, U+2009 and U+202F.
std::size_t skip_spaces(std::string_view text, std::size_t pos);
// Backward over the same spaces; the position just after the last other byte.
std::size_t skip_spaces_back(std::string_view text, std::size_t pos);
// Removes trailing spaces and tabs.
void trim_trailing_spaces(std::string& text);
std::size_t digit_run_end(std::string_view text, std::size_t pos);
// Value of the digits in [from, to); only the first 18 count, so it cannot
// overflow.
std::uint64_t digit_run_value(std::string_view text, std::size_t from, std::size_t to);
// An en dash (U+2013, E2 80 93) or an em dash (U+2014, E2 80 94) at pos.
inline bool dash_at(std::string_view text, std::size_t pos) {
    return byte_at(text, pos) == 0xE2 && byte_at(text, pos + 1) == 0x80 &&
           (byte_at(text, pos + 2) == 0x93 || byte_at(text, pos + 2) == 0x94);
}
// '.' or ',' between two ASCII digits.
bool is_decimal_point(std::string_view text, std::size_t pos);
// A comma, semicolon or colon at pos, after spaces: the sentence goes on, so
// an ordinal's or a date's dot just before pos is no full stop ("3. 5., smo").
inline bool sentence_goes_on_at(std::string_view text, std::size_t pos) {
    const unsigned char c = byte_at(text, skip_spaces(text, pos));
    return c == ',' || c == ';' || c == ':';
}
std::string ascii_lower(std::string_view text);
bool ends_with(std::string_view text, std::string_view suffix);
bool starts_with(std::string_view text, std::string_view prefix);
// Code point starting at pos; 0 for the end, an invalid or a cut-off sequence.
char32_t utf8_code_point_at(std::string_view text, std::size_t pos);
bool is_lower_letter(char32_t cp);
// Upper-case letters of the Latin-1, Latin Extended-A and Cyrillic ranges.
bool is_upper_letter(char32_t cp);

struct NextWord {
    std::string_view word;
    std::size_t start = 0;
    std::size_t end = 0;
    bool starts_lower = false;
};
NextWord next_word(std::string_view text, std::size_t pos);

struct PrevWord {
    std::string word;  // first letter lower-cased
    bool capital = false;
    std::size_t start = 0;
    std::size_t end = 0;
    std::size_t before = 0;
};
PrevWord prev_word(std::string_view text, std::size_t pos);

// Lower-cases a first letter A-Z, Č, Ć, Đ, Š or Ž; true when it changed one.
bool lower_first_letter(std::string& text);
// A copy with lower_first_letter applied.
std::string lower_word(std::string_view word);

// One or two capital letters glued before the digit run at pos (A4, AB12):
// the position of the first letter, and whether the number ends cleanly.
std::optional<std::size_t> letter_code_start(std::string_view text, std::size_t pos,
                                             bool& clean_end);
// The characters that may stand before or after such a code.
bool is_code_boundary_punct(unsigned char c);

}  // namespace tralmek
