// The steps of Frontend::process, in the order the driver runs them. They work
// on the clause's tokens and read (never change) the Frontend's lexicons.
#pragma once

#include <cstddef>
#include <vector>

#include "core/types.h"
#include "frontend/token.h"
#include "frontend/utterance.h"

namespace tralmek::formant {

class Frontend;

// Joins the pieces of a word cut at inner capitals ("gradBus") when they read
// as one word: one-syllable pieces, a one-syllable word plus a case ending, or a
// joined form that a lexicon or the English rules know.
void join_split_words(const Frontend& frontend, std::vector<Token>& tokens);

// Croatian: "tiflo" compounds become "tiflo" plus the rest, spoken as one word.
void split_tiflo_compounds(const Frontend& frontend, std::vector<Token>& tokens);

// Phones and stress of every token: accent marks in the text, the lexicons, the
// English lexicon, then the stress rules; then the accent kind.
void choose_word_stress(const Frontend& frontend, std::vector<Token>& tokens);

// Stress marks typed in the text (combining or precomposed accents). Returns
// whether the token got its stress from them.
bool apply_marks(Token& token);

// The lexicon chain for token i: user words, user stems, user verbs, proper
// names, built-in words, English, built-in stems. Returns whether some entry
// gave a stress or an accent.
bool lexicon_stress(const Frontend& frontend, std::vector<Token>& tokens, std::size_t i,
                    bool at_start, bool start_verb, bool all_rules);

// Clause-level corrections after every word has its own stress.
void mark_clitics(std::vector<Token>& tokens);
void novi_sad_rule(std::vector<Token>& tokens);
void boli_verb_rule(std::vector<Token>& tokens);
void koristi_noun_rule(std::vector<Token>& tokens);
void number_word_rule(std::vector<Token>& tokens);
void shift_stress(std::vector<Token>& tokens, VoiceLanguage language);
void settle_stress_levels(std::vector<Token>& tokens);

// Voicing and place assimilation across the phones, then the merge of doubled
// obstruents across a clitic boundary. `clitic_flags` come from assembly.
void assimilate_phones(std::vector<Phone>& phones, const std::vector<bool>& clitic_flags);

}  // namespace tralmek::formant
