/*
 * Looks a UTF-8 word up by its exact bytes in the -a noun table and returns the stored kind, or
 * kNounANone.
 */
#include "frontend/slovenian/noun_a_kind.h"

#include "frontend/slovenian/word_table_data.h"

namespace tralmek::formant::slovenian {

std::uint8_t noun_a_kind(std::string_view word) {
    // Built once, on the first call.
    static const WordList list = noun_a_kind_table();
    if (word.empty()) return kNounANone;
    const std::size_t i = find_in_byte_order(list, word);
    return i == kNotFound ? kNounANone : list.value(i);
}

}  // namespace tralmek::formant::slovenian
