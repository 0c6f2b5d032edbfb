// Helpers of the number conversion driver, exposed for its tests.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralmek {

// The last digit list found by is_digit_list_comma: every comma of one list
// has the same answer, so a long list is walked only once.
struct ListCommaCache {
    bool valid = false;
    std::size_t first = 0;  // first digit of the list
    std::size_t last = 0;   // last digit of the list
    bool verdict = false;
};

// Whether the comma at e separates items of a list of single digits
// (1,2,3,4,5 6 7) rather than a decimal fraction.
bool is_digit_list_comma(std::string_view text, std::size_t e,
                         ListCommaCache* cache = nullptr);

// Puts a space between letters at the end of the output and the number
// words that follow; with `glued`, a dot between two letters becomes a space.
void separate_from_word(std::string& out, bool glued);

// Whether `word` (lower-cased) is one of the words after which a capital
// code such as A4 needs no separating break.
bool is_code_preceding_word(std::string_view word);

}  // namespace tralmek
