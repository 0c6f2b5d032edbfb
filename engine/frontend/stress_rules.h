// Stress of words outside the lexicons: the suffix rule functions, the verb
// analysis against the verb tables, and the cascade that tries them in order.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/token.h"
#include "frontend/word_info.h"

namespace tralmek::formant {

struct VerbRoot;

// --- Suffix rule functions: true with `out` filled, false when the rule does not fit.

// "ir" + a verb ending, stressed (long) on that i; three syllables at least.
bool ir_verb_rule(const WordInfo& info, StressChoice& out);
// "iz" + "am" and its cases, stressed on that i; three syllables at least.
bool izam_rule(const WordInfo& info, StressChoice& out);
// base + ending: the syllable at stem + offset (a syllable must precede the stem).
bool ending_syllable_at(const WordInfo& info, std::u32string_view base, EndingList endings,
                        std::size_t offset, StressChoice& out);
// base + ending: the last syllable before the base.
bool ending_syllable_before(const WordInfo& info, std::u32string_view base,
                            EndingList endings, StressChoice& out);
inline bool ending6_syllable_at(const WordInfo& info, std::u32string_view base,
                                EndingList endings, std::size_t offset, StressChoice& out) {
    return ending_syllable_at(info, base, endings, offset, out);
}
inline bool ending6_syllable_before(const WordInfo& info, std::u32string_view base,
                                    EndingList endings, StressChoice& out) {
    return ending_syllable_before(info, base, endings, out);
}
// base ("av" or "iv") + a present ending.
bool av_iv_present_rule(const WordInfo& info, std::u32string_view base, StressChoice& out);
bool ava_rule(const WordInfo& info, StressChoice& out);
// base ("ov" or "ev") + "ić" and its forms: the syllable before the base.
bool ovic_rule(const WordInfo& info, std::u32string_view base, StressChoice& out);
bool av_iv_past_rule(const WordInfo& info, std::u32string_view base, EndingList endings,
                     StressChoice& out);
bool ij_rule(const WordInfo& info, StressChoice& out);
bool ic_rule(const WordInfo& info, StressChoice& out);
bool anj_rule(const WordInfo& info, StressChoice& out);
bool enj_rule(const WordInfo& info, StressChoice& out);
bool ant_ent_rule(const WordInfo& info, std::u32string_view base, StressChoice& out);
bool izan_rule(const WordInfo& info, std::u32string_view base, StressChoice& out);
bool iz_oz_rule(const WordInfo& info, StressChoice& out);
bool telj_ica_rule(const WordInfo& info, StressChoice& out);
bool anin_rule(const WordInfo& info, StressChoice& out);
// A verb form after a prefix: the syllable before the thematic vowel, rising.
bool verb_ending_rule(const WordInfo& info, StressChoice& out);
// Agent nouns and similar derived nouns (-ač, -ar, -ik, -anac, ...).
bool agent_noun_rule(const WordInfo& info, StressChoice& out);

// --- Verb analysis.

// The user's verb roots first, then the built-in table; {-1, 0, -1, 0} when no
// verb form fits.
StressChoice verb_stress(const WordInfo& info);
bool find_verb_root(const WordInfo& info, const std::vector<VerbRoot>& roots,
                    StressChoice& out);
// The word, from letter `offset` on, is a form of the root.
bool match_verb_form(const WordInfo& info, const VerbRoot& root, std::size_t offset,
                     StressChoice& out, bool prefixed);

// A number word, a word of quantity, or a word of at least 3 letters in "-ih".
bool is_quantity_or_ih_word(const std::u32string& word);

// --- The cascade.

// Sets the answer on the token: stressed syllable, accent kind and long nuclei.
void apply_stress_choice(Token& token, const StressChoice& choice);
// Stress of a word that looks English, from its suffixes (always answers).
StressChoice english_suffix_stress(const Token& token, const WordInfo& info);
// The native cascade's answer (always answers): the verb tables, then the rules.
StressChoice native_stress(const WordInfo& info);
// The native cascade after the verb tables.
StressChoice native_rule_stress(const WordInfo& info);
// Chooses and applies a stress for a token that has none yet; `all_rules` picks
// the English branch.
void run_stress_cascade(Token& token, const WordInfo& info, bool all_rules);

}  // namespace tralmek::formant
