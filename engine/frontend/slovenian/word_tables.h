// The shapes of the Slovenian word tables and their lookups. The tables
// themselves are generated at build time from the text files in data/ (see
// data/README.md); word_table_data.h, generated with them, declares one
// accessor per file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tralmek::formant::slovenian {

// A sorted list of plain words, each NUL-terminated in one string pool and
// reached through a 32-bit offset, optionally with one byte of value a word
// (a kind or a set of flags). The order is either byte order or folded order,
// whichever the table's lookup needs.
struct WordList {
    const char* pool = nullptr;
    const std::uint32_t* offsets = nullptr;
    const std::uint8_t* values = nullptr;  // null when the list has none
    std::size_t count = 0;

    std::string_view word(std::size_t i) const { return pool + offsets[i]; }
    std::uint8_t value(std::size_t i) const { return values != nullptr ? values[i] : 0; }
};

inline constexpr std::size_t kNotFound = static_cast<std::size_t>(-1);

// Index of the word in a byte-ordered list (exact bytes), or kNotFound.
std::size_t find_in_byte_order(const WordList& list, std::string_view word);
// Index of the word in a list in folded order, compared with compare_folded.
std::size_t find_folded(const WordList& list, const std::u32string& word);

// One verb/noun homograph: the verb reading first, the noun or adjective
// reading second, both UTF-8 in the reading notation.
struct HomographRow {
    const char* first;
    const char* second;
    std::uint8_t participle;
    std::int32_t weight;
};

// Rows sorted by the folded spelling of their first reading.
struct HomographTable {
    const HomographRow* rows = nullptr;
    std::size_t count = 0;
};

// Lexicon entries kept in their stored order (UTF-8, entry notation).
struct EntryList {
    const char* const* entries = nullptr;
    std::size_t count = 0;
};

}  // namespace tralmek::formant::slovenian
