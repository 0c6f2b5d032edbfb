// Clause reading of "roka": the genitive of the masculine noun for a time limit
// (and a man's name), read róka, told from the feminine "hand" by its context.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// The word before words[i] shows the masculine noun.
bool roka_left_context(const std::vector<std::u32string>& words, std::size_t i);
// The words after words[i] show the masculine noun (mostly the name).
bool roka_right_context(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                        std::size_t i);

}  // namespace tralmek::formant::slovenian
