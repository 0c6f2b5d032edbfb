// Clause reading of "lahko": the adjective light or easy (láhko: lahko delo,
// lahko torbo, lahko noč) against the far more common adverb and modal particle.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// Whether words[i] ("lahko") is the adjective.
bool lahko_is_adjective(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                        std::size_t i, bool question);

// Whether the word is a noun of the list that the adjective agrees with.
bool is_lahko_noun(const std::u32string& word);

}  // namespace tralmek::formant::slovenian
