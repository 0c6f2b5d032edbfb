/*
 * Checks a UTF-8 word against the neuter-noun table, which is copied once into a static; empty
 * input returns false without a search.
 */
#include "frontend/slovenian/neuter_nouns_o.h"

#include "frontend/slovenian/word_table_data.h"

namespace tralmek::formant::slovenian {

bool is_neuter_noun_o(std::string_view word) {
    static const WordList list = neuter_nouns_o_table();
    return !word.empty() && find_in_byte_order(list, word) != kNotFound;
}

}  // namespace tralmek::formant::slovenian
