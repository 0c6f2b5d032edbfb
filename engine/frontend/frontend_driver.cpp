// One clause of Croatian, Serbian or Bosnian text to one utterance: tokens,
// word stress, clause-level corrections, phones and assimilation.
#include <algorithm>

#include "frontend/clitics.h"
#include "frontend/croatian_homographs.h"
#include "frontend/driver_steps.h"
#include "frontend/driver_word_sets.h"
#include "frontend/english.h"
#include "frontend/frontend.h"
#include "frontend/stress_rules.h"
#include "frontend/verb_root.h"
#include "text/cyrillic.h"

namespace tralmek::formant {

namespace {

// A verb form that the verb tables accept only at the start of a clause (an
// imperative such as "vidi"): the built-in words, stems and names, which would
// read it as something else, are not asked about it.
bool is_start_verb(WordInfo& info) {
    // The form must get a verb stress with clause_start set to 1, and it counts as a start verb
    // only when the same lookup then fails with clause_start at 0; every return leaves
    // clause_start at 1.
    info.clause_start = 1;
    if (verb_stress(info).syllable < 0) return false;
    info.clause_start = 0;
    const bool only_at_start = verb_stress(info).syllable < 0;
    info.clause_start = 1;
    return only_at_start;
}

void settle_accent_kind(Token& t) {
    // One nucleus gives kind 2, a foreign token 1, and stress past the first syllable 3; otherwise
    // a nonzero kind already set by marks stays and 0 becomes 1, so a three-syllable native word
    // stressed on syllable 2 gets 3.
    if (t.nuclei.size() == 1)
        t.accent_kind = 2;
    else if (t.foreign)
        t.accent_kind = 1;
    else if (t.stress_syllable > 0)
        t.accent_kind = 3;
    else if (t.accent_kind == 0)
        t.accent_kind = 1;
}

}  // namespace

// Marks are read only up to the shorter of marks and letters, and a later stressed mark overrides
// an earlier one; a stressed mark with neither falling nor rising gives kind 0, left for
// settle_accent_kind, and the result also reports a marked_stress set before this call.
bool apply_marks(Token& t) {
    if (t.nuclei.empty()) return false;
    const std::size_t n = std::min(t.marks.size(), t.letters.size());
    for (std::size_t letter = 0; letter < n; ++letter) {
        const std::uint8_t mark = t.marks[letter];
        if (mark == 0) continue;
        const std::int32_t k = syllable_for_letter(t, static_cast<std::int64_t>(letter));
        if (mark & kMarkLong) set_nucleus_long(t, k);
        if (mark & kMarkStressed) {
            t.stress_syllable = k;
            t.marked_stress = 1;
            t.accent_kind = (mark & kMarkFalling) ? 2 : (mark & kMarkRising) ? 3 : 0;
        }
    }
    return t.marked_stress != 0;
}

void choose_word_stress(const Frontend& fe, std::vector<Token>& tokens) {
    const std::vector<VerbRoot>* roots = fe.user_verb_roots().get();
    // at_start stays true only while every earlier token is in start_word_set, so the first token
    // is always at clause start and a word after a leading start-set word still is.
    bool at_start = true;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        const bool in_start_set = start_word_set().count(t.letters) != 0;
        fe.token_phones(t);
        // A token with no nucleus takes no stress, but it can still end the clause start.
        if (t.nuclei.empty()) {
            t.stress_level = 0;
            t.unstressed = 1;
            at_start = at_start && in_start_set;
            continue;
        }

        const std::u32string& spelling = t.spelling.empty() ? t.letters : t.spelling;
        // English rules apply to unspelled English-looking words, unless the English lexicon lists
        // the word without a stress (-1).
        bool all_rules = !t.spelled && is_english_word(spelling);
        if (all_rules) {
            std::int32_t stress = -1;
            if (english_lexicon_stress(spelling, stress) && stress < 0) all_rules = false;
        }

        // Marked stress wins outright; otherwise a one-syllable respelled token skips the lexicon,
        // and the rule cascade runs only if nothing has set a stress yet.
        if (!apply_marks(t)) {
            WordInfo info(t, fe.language(), at_start, roots);
            const bool start_verb = at_start && is_start_verb(info);
            // is_start_verb runs only at clause start and leaves clause_start at 1, so it is set
            // again from at_start here.
            info.clause_start = at_start ? 1 : 0;
            if (!(t.nuclei.size() == 1 && t.respelled))
                lexicon_stress(fe, tokens, i, at_start, start_verb, all_rules);
            if (t.stress_syllable < 0) run_stress_cascade(t, info, all_rules);
        }
        settle_accent_kind(t);
        at_start = at_start && in_start_set;
    }
}

Utterance Frontend::process(const std::u32string& text, Punctuation punctuation,
                            bool letter_sounds) const {
    if (language_ == VoiceLanguage::Slovenian)
        return process_slovenian(text, punctuation, letter_sounds);

    Utterance utterance;
    // Cyrillic is turned to Latin before tokenizing, so every later step sees Latin letters.
    std::vector<Token> tokens = tokenize_clause(cyrillic::to_latin(text), language_);
    join_split_words(*this, tokens);
    tokens = expand_spelled_tokens(tokens, language_, letter_sounds);
    if (language_ == VoiceLanguage::Croatian) split_tiflo_compounds(*this, tokens);
    if (tokens.empty()) return utterance;

    // Word stress is chosen first; the clitic and clause rules then run on tokens that already
    // carry it, before shift_stress and the final stress levels.
    choose_word_stress(*this, tokens);
    mark_clitics(tokens);
    novi_sad_rule(tokens);
    boli_verb_rule(tokens);
    koristi_noun_rule(tokens);
    number_word_rule(tokens);
    if (language_ == VoiceLanguage::Croatian)
        apply_croatian_homographs(tokens, user_verb_roots_.get());
    shift_stress(tokens, language_);
    settle_stress_levels(tokens);

    std::vector<bool> clitic_flags;
    assemble_utterance(tokens, punctuation, interrogative_set(), true, utterance, clitic_flags);
    // Assimilation works on the assembled phones, using the clitic flags that assemble_utterance
    // filled.
    assimilate_phones(utterance.phones, clitic_flags);
    return utterance;
}

}  // namespace tralmek::formant
