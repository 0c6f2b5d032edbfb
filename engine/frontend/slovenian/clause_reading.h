// The reading of a Slovenian homograph that the rest of its clause decides:
// samo, vprašaj, je, the nouns in -u, veseli, the adverbs in -o and lahko,
// meni, roka, roki and roke, afna.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// Reading of words[i] in the accent notation (a static literal), or null for
// no reading. `caps` and `abbreviation` run parallel to `words`.
const char32_t* clause_reading(const std::vector<std::u32string>& words,
                               const std::vector<bool>& caps,
                               const std::vector<bool>& abbreviation, std::size_t i,
                               bool complement, bool question, bool exclamation);

}  // namespace tralmek::formant::slovenian
