// Words that lean on their neighbours, number words, and the agreement of a verb
// form with the pronoun "ti" or "mi" before it.
#pragma once

#include <string>
#include <unordered_set>

#include "frontend/token.h"

namespace tralmek::formant {

using WordSet = std::unordered_set<std::u32string>;

const WordSet& proclitic_set();
const WordSet& enclitic_set();
const WordSet& number_word_set();

// Whether the token is a verb form agreeing with "ti" (second person singular) or,
// for any other pronoun, with "mi" (first person plural).
bool agrees_with_pronoun(const std::u32string& pronoun, const Token& token);

}  // namespace tralmek::formant
