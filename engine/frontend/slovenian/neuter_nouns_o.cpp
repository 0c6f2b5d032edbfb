#include "frontend/slovenian/neuter_nouns_o.h"

#include <algorithm>

#include "frontend/slovenian/neuter_nouns_o_tables.h"

namespace tralmek::formant::slovenian {

bool is_neuter_noun_o(std::string_view word) {
    if (word.empty()) return false;
    const std::string_view* first = tables::kNeuterNounsO;
    const std::string_view* last = first + tables::kNeuterNounsOCount;
    // string_view compares bytes, a shorter text first on a common prefix.
    return std::binary_search(first, last, word);
}

}  // namespace tralmek::formant::slovenian
