// Running compiled regular expressions: search and replace-all with the
// replacement format of ECMAScript ($&, $1 ... $99, $`, $', $$).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "text/regex_program.h"

namespace tralmek {

enum class RegexStatus : std::uint8_t { Found, NotFound, OutOfBudget };

// Work allowance shared by every search of one replacement; a hostile pattern
// on a long text stops when it is spent instead of running for hours.
struct RegexBudget {
    std::uint64_t steps = 0;
    bool spend() {
        if (steps == 0) return false;
        --steps;
        return true;
    }
};

// Slots of one match: 2 g and 2 g + 1 hold the byte range of group g (group 0
// is the whole match); npos for a group that took no part.
using RegexSlots = std::vector<std::size_t>;

// Appends the replacement for one match. prefix_start is where the text
// before the match begins for $` (the end of the previous match). False, with
// out cut short, when out would grow past max_size bytes.
bool append_regex_format(std::string& out, std::string_view format, std::string_view text,
                         const RegexSlots& slots, std::size_t prefix_start,
                         std::size_t max_size = std::string::npos);

// Highest group number the format refers to.
std::uint32_t regex_format_max_group(std::string_view format);

// Called after the replacement of each match with the match's byte range;
// it may append to out and returns how many bytes after the match it takes
// as well (they are neither copied nor searched).
using RegexAfterMatch =
    std::function<std::size_t(std::string& out, std::string_view text, std::size_t start, std::size_t end)>;

// Replaces every match in text as std::regex_replace does (leftmost matches,
// an empty match followed by a retry for a non-empty one at the same place).
// OutOfBudget when the budget is spent or the result would be longer than
// max_size bytes; out then holds nothing useful.
RegexStatus regex_replace_all(const RegexProgram& prog, std::string_view text,
                              std::string_view format, std::string& out, RegexBudget& budget,
                              std::size_t max_size = std::string::npos,
                              const RegexAfterMatch* after_match = nullptr);

}  // namespace tralmek
