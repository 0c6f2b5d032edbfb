// Clause reading of short masculine nouns in -u: the genitive stressed on the
// ending (gradú) or the dative and locative stressed on the stem (grádu), told
// apart by the words around the noun.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// The row of the noun table for a word in -u, or null when the word has none.
struct UNoun {
    const char32_t* word;
    const char32_t* end_stressed;
    const char32_t* stem_stressed;
};
const UNoun* find_u_noun(const std::u32string& word);

// Reading of words[i], a noun of the table; null for a capitalised noun inside
// the clause that nothing decides.
const char32_t* u_noun_reading(const std::vector<std::u32string>& words,
                               const std::vector<bool>& caps, std::size_t i);

// The case the words before index j call for: 2 dative or locative, 1 genitive,
// 0 undecided.
int case_context(const std::vector<std::u32string>& words, std::size_t j);

// Whether words[k] takes a dative; i is the index of the noun.
bool governs_dative_at(const std::vector<std::u32string>& words, std::size_t i, std::size_t k);

}  // namespace tralmek::formant::slovenian
