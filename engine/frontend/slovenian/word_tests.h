// Small tests on single Slovenian words that the homograph rules of a clause
// share: endings, adjectives in -i, first- and second-person verbs, spoken
// punctuation names, prepositions and number words.
#pragma once

#include <cstddef>
#include <string>
#include <unordered_set>
#include <vector>

namespace tralmek::formant::slovenian {

// True when the word ends with the suffix (always for the empty suffix).
bool ends_with(const std::u32string& word, const char32_t* suffix);

// A definite or comparative adjective recognised by its ending.
bool has_adjective_ending(const std::u32string& word);
// A definite or comparative adjective in -i that its ending does not give away.
bool is_listed_adjective(const std::u32string& word);
// A present-tense verb in the first or second person (delam, delaš, delamo ...).
bool is_first_second_person_verb(const std::u32string& word);

// Index just after the runs of spoken punctuation names ("levi oklepaj") that
// start at k; k itself when none starts there.
std::size_t skip_spoken_punctuation(const std::vector<std::u32string>& words, std::size_t k);

// The prepositions the clause rules look for.
const std::unordered_set<std::u32string>& preposition_set();
// A word read as (part of) a number: cardinals, ordinals, compounds, -krat.
bool is_numeral_word(const std::u32string& word);

}  // namespace tralmek::formant::slovenian
