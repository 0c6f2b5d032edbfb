// Shared pieces of the Croatian, Serbian and Bosnian reading in context:
// the digit run with the words around it, and the rules kept in their own
// file (ranges and digit groups).
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

#include "text/croatian_numbers.h"
#include "text/number_text.h"

namespace tralmek::hr_context {

// A rule's answer that lets the next rule try (0 declines the number, any
// other value is the end of what the rule read).
inline constexpr std::size_t kGoOn = std::numeric_limits<std::size_t>::max();

// The digit run at a position and the words around it.
struct RunContext {
    std::string_view text;
    std::size_t pos = 0;
    std::size_t end = 0;
    std::size_t n = 0;
    unsigned long long value = 0;  // meaningful when n <= 9
    bool leading_zero = false;
    PrevWord prev;
    bool date_context = false;

    std::string_view run() const { return text.substr(pos, n); }
};

// Decimal value of a run of at most 18 digits.
unsigned long long run_value(std::string_view digits);
// Length of an en dash (U+2013) or em dash (U+2014) at pos, or 0.
std::size_t dash_length(std::string_view text, std::size_t pos);
// Bytes after which a capitalised word starts a sentence or clause.
bool is_sentence_break(unsigned char c);

// Two numbers joined by a dash, a hyphen or a joining word (5–7, 5. i 6.).
std::size_t number_range(const CroatianNumbers& reader, const RunContext& c, std::string& out);
// Thousands written in groups (1 000 000, 2.500), read as one number.
std::size_t digit_groups(const CroatianNumbers& reader, const RunContext& c, std::string& out);

}  // namespace tralmek::hr_context
