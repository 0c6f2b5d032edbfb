// Clause reading of "roki" and "roke": the plural forms of the masculine noun for
// a time limit (róki, róke), told from the forms of the feminine "hand".
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// Reading of words[i] ("roki" or "roke"), or null to leave it to the lexicon.
const char32_t* roki_roke_reading(const std::vector<std::u32string>& words, std::size_t i);

}  // namespace tralmek::formant::slovenian
