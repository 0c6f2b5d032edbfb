// Word sets of the front-end driver and of the Croatian homograph rules. Each is
// built once on first use and read-only afterwards; membership is whole-word.
#pragma once

#include "frontend/clitics.h"

namespace tralmek::formant {

// Words after which a clause still counts as starting (ne, i, a, onda, molim...).
const WordSet& start_word_set();
// Function words spoken with weakened stress.
const WordSet& weak_word_set();
// Words before "ti"/"mi" that keep those pronouns weakened rather than clitic.
const WordSet& pronoun_stay_set();
const WordSet& novi_set();
const WordSet& sad_set();
const WordSet& pronoun_clitic_set();
const WordSet& intensifier_set();
// Words before "boli"/"bole" that make it the verb "hurts".
const WordSet& pain_context_set();
const WordSet& preposition_set();
const WordSet& thousand_set();
const WordSet& million_set();
// Prepositions that take the stress of a following noun (Bosnian).
const WordSet& stress_preposition_set();
const WordSet& stress_noun_set();
const WordSet& znati_set();
// Verbs whose stress moves onto a preceding "ne" (Serbian and Bosnian).
const WordSet& negated_verb_set();

// Sets of the Croatian homograph rules.
const WordSet& locative_preposition_set();
const WordSet& genitive_preposition_set();
const WordSet& time_preposition_set();
const WordSet& quantity_word_set();

}  // namespace tralmek::formant
