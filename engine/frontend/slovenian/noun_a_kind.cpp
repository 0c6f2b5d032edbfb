#include "frontend/slovenian/noun_a_kind.h"

#include <algorithm>

#include "frontend/slovenian/noun_a_kind_tables.h"

namespace tralmek::formant::slovenian {

std::uint8_t noun_a_kind(std::string_view word) {
    if (word.empty()) return kNounANone;
    const tables::NounAKindRow* first = tables::kNounAKinds;
    const tables::NounAKindRow* last = first + tables::kNounAKindsCount;
    const auto it = std::lower_bound(
        first, last, word,
        [](const tables::NounAKindRow& row, std::string_view w) { return row.word < w; });
    return (it != last && it->word == word) ? it->kind : kNounANone;
}

}  // namespace tralmek::formant::slovenian
