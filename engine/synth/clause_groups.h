// The groups of words a clause is read in: each is one front-end call of a
// back end, and the engine hands each group's audio on as it is made, so a
// clause of any length holds the phones and audio of one group at a time.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tralmek::formant {

// A stretch [begin, end) of a clause synthesised as one front-end call.
struct ClauseGroup {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Cuts a clause into groups of at most 48 words and, where a word does not end
// first, 600 characters (backing up to the last space when one is there).
std::vector<ClauseGroup> cut_clause_groups(const std::u32string& text);
// Whether that cuts the text into more than one group, without cutting it.
bool over_one_group(std::u32string_view text);

}  // namespace tralmek::formant
