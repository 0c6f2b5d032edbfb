// Clause reading of "meni": the noun for a menu (mení) or the stressed dative
// and locative of the first-person pronoun (mêni).
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// Reading of words[i] ("meni"), or null when nothing in the clause decides.
const char32_t* meni_reading(const std::vector<std::u32string>& words,
                             const std::vector<bool>& caps, const std::vector<bool>& abbreviation,
                             std::size_t i, bool complement);

}  // namespace tralmek::formant::slovenian
