// Clause-level stress corrections: clitics (with "kod" as a noun), "Novi Sad",
// "boli" as a verb, "koristi" as a noun, nouns after numbers, stress moving onto
// "ne" and prepositions, and the stress levels of a clause that would otherwise
// have no stressed word.
#include "frontend/clitics.h"
#include "frontend/driver_steps.h"
#include "frontend/driver_word_sets.h"
#include "frontend/homograph_tables.h"
#include "frontend/word_info.h"

namespace tralmek::formant {

namespace {

bool in(const WordSet& set, const Token& t) { return set.count(t.letters) != 0; }

// "ti" or "mi" after "a", "i", "ni", or next to a verb form agreeing with it,
// is the pronoun: weakened, not a clitic.
bool pronoun_keeps_weak_stress(const std::vector<Token>& tokens, std::size_t i) {
    const Token& t = tokens[i];
    // Needs i >= 1; mark_clitics calls it only for an enclitic that has a token before it.
    const Token& before = tokens[i - 1];
    if (in(pronoun_stay_set(), before)) return true;
    // Past a "li" that is not the first token: "Znaš li ti ..."
    const std::size_t b = before.letters == U"li" && i - 1 != 0 ? i - 2 : i - 1;
    if (agrees_with_pronoun(t.letters, tokens[b])) return true;
    return i + 1 < tokens.size() && agrees_with_pronoun(t.letters, tokens[i + 1]);
}

// "kod" that is the noun: before an enclitic ("kod je"; a preposition never
// stands before one, "te" aside, which is also "that"), before a genitive of
// error, or after an adjective that goes with code.
bool kod_is_noun(const std::vector<Token>& tokens, std::size_t i) {
    namespace ht = homograph_tables;
    if (tokens[i].letters != U"kod") return false;
    if (i + 1 < tokens.size()) {
        const std::u32string& next = tokens[i + 1].letters;
        if (next != U"te" && in(enclitic_set(), tokens[i + 1])) return true;
        if (is_one_of(next, ht::kKodNounGenitives)) return true;
    }
    return i > 0 && is_one_of(tokens[i - 1].letters, ht::kKodNounAdjectives);
}

}  // namespace

// Tokens without nuclei, with marked stress, spelled, or that already gave their stress to a
// neighbour are left unchanged.
void mark_clitics(std::vector<Token>& tokens) {
    const std::size_t n = tokens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Token& t = tokens[i];
        if (t.nuclei.empty() || t.marked_stress || t.spelled || t.gave_stress) continue;
        // "te" is in both lists and the proclitic branch is tried first, so with a token after it,
        // it leans right.
        const bool pro = in(proclitic_set(), t) && !kod_is_noun(tokens, i);
        const bool en = in(enclitic_set(), t);
        // A proclitic needs a word after it and an enclitic a word before it; otherwise a clitic,
        // like a weak word, only drops to level 1.
        if (pro && i + 1 < n) {
            t.unstressed = 1;
        } else if (en && i > 0) {
            if ((t.letters == U"ti" || t.letters == U"mi") && pronoun_keeps_weak_stress(tokens, i)) {
                t.stress_level = 1;
            } else {
                t.unstressed = 1;
                // An enclitic loses all vowel length as well as its stress.
                for (Phone& p : t.phones) p.is_long = 0;
            }
        } else if (pro || en || in(weak_word_set(), t)) {
            t.stress_level = 1;
        }
    }
    // This also zeroes the level of tokens that were already unstressed before this call.
    for (Token& t : tokens)
        if (t.unstressed) t.stress_level = 0;
}

// "Novi Sad": the second word gets a long first syllable, falling when it has one syllable ("Sad")
// and rising when it has more ("Sadu").
void novi_sad_rule(std::vector<Token>& tokens) {
    for (std::size_t i = 0; i + 1 < tokens.size(); ++i) {
        Token& sad = tokens[i + 1];
        if (!in(novi_set(), tokens[i]) || !in(sad_set(), sad) || sad.nuclei.empty() ||
            sad.marked_stress)
            continue;
        set_nucleus_long(sad, 0, true);
        sad.stress_syllable = 0;
        sad.accent_kind = sad.nuclei.size() == 1 ? 2 : 3;
    }
}

void boli_verb_rule(std::vector<Token>& tokens) {
    const std::size_t n = tokens.size();
    for (std::size_t i = 0; i < n; ++i) {
        Token& t = tokens[i];
        if ((t.letters != U"boli" && t.letters != U"bole") || t.marked_stress || t.user_entry ||
            t.nuclei.size() != 2)
            continue;
        // A preposition one or two words back keeps the noun reading, so the rule stops.
        if ((i >= 1 && in(preposition_set(), tokens[i - 1])) ||
            (i >= 2 && in(preposition_set(), tokens[i - 2])))
            continue;

        // A pronoun clitic after it, past a "li", marks the verb, as does "je" after a
        // clause-initial "boli".
        const std::size_t next = i + 1 < n && tokens[i + 1].letters == U"li" ? i + 2 : i + 1;
        bool verb = next < n && in(pronoun_clitic_set(), tokens[next]);
        if (!verb && i == 0 && n >= 2 && tokens[1].letters == U"je") verb = true;
        if (!verb && i >= 1) {
            // "me (jako) boli": a pronoun clitic before it, across intensifiers.
            std::ptrdiff_t j = static_cast<std::ptrdiff_t>(i) - 1;
            for (int steps = 0; steps < 3 && j >= 0 &&
                                in(intensifier_set(), tokens[static_cast<std::size_t>(j)]);
                 ++steps)
                --j;
            // "glava me boli": i = 2 and j = 1 is "me", a pronoun clitic; a clitic at index 0 does
            // not count here.
            verb = j >= 1 && in(pronoun_clitic_set(), tokens[static_cast<std::size_t>(j)]);
        }
        if (!verb && i >= 1) {
            const Token& prev = tokens[i - 1];
            // A pain-context word directly before also marks the verb, as does an intensifier
            // other than "i".
            verb = in(pain_context_set(), prev) || (in(intensifier_set(), prev) && prev.letters != U"i");
        }
        if (!verb) continue;
        t.stress_syllable = 0;
        t.accent_kind = 3;
        set_nucleus_long(t, 0, false);
    }
}

void koristi_noun_rule(std::vector<Token>& tokens) {
    namespace ht = homograph_tables;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.letters != U"koristi" || t.marked_stress || t.user_entry || t.nuclei.size() != 3)
            continue;
        std::size_t j = i - 1;
        // At most two words ending in -e that are not governors are passed, never reaching past
        // index 1, and the word reached must be a governor.
        for (int passed = 0; passed < 2 && j > 0 && ends_with(tokens[j].letters, U"e") &&
                             !is_one_of(tokens[j].letters, ht::kKoristiGovernors);
             ++passed)
            --j;
        if (!is_one_of(tokens[j].letters, ht::kKoristiGovernors)) continue;
        t.stress_syllable = 0;
        t.accent_kind = 2;
        for (std::size_t k = 0; k < t.nuclei.size(); ++k) set_nucleus_long(t, k, false);
    }
}

void number_word_rule(std::vector<Token>& tokens) {
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        // Only after number words of five upward, and only for words of two or more syllables.
        if (t.marked_stress || t.nuclei.size() < 2 || !in(number_word_set(), tokens[i - 1]))
            continue;
        if (in(thousand_set(), t)) {
            t.stress_syllable = 0;
            t.accent_kind = 2;
            // The thousand form gets a falling first syllable with every later nucleus long; the
            // million form only lengthens its last nucleus.
            for (std::size_t k = 1; k < t.nuclei.size(); ++k) set_nucleus_long(t, k, true);
        } else if (in(million_set(), t)) {
            set_nucleus_long(t, static_cast<std::int64_t>(t.nuclei.size()) - 1, true);
        }
    }
}

void shift_stress(std::vector<Token>& tokens, VoiceLanguage language) {
    if (tokens.size() < 2) return;
    const bool croatian = language == VoiceLanguage::Croatian;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        Token& p = tokens[i - 1];
        Token& w = tokens[i];
        if (!p.unstressed || w.unstressed || w.nuclei.empty() || w.marked_stress || w.spelled)
            continue;
        // An unset level counts as 2 in what is moved.
        const std::uint8_t level = w.stress_level == 0 ? 2 : w.stress_level;
        if (p.letters == U"ne") {
            // Stress leaves the word after "ne" for a znati form, for a negated-verb form outside
            // Croatian, or for a stressed one-syllable word.
            const bool moves = in(znati_set(), w) || (!croatian && in(negated_verb_set(), w)) ||
                               (w.nuclei.size() == 1 && w.stress_level > 0);
            if (!moves) continue;
            p.unstressed = 0;
            p.stress_level = level;
            p.stress_syllable = 0;
            p.accent_kind = 3;
            // The word keeps the level but is marked unstressed and as having given its stress, so
            // mark_clitics skips it; Croatian also shortens its nuclei.
            w.unstressed = 1;
            w.gave_stress = 1;
            w.stress_level = level;
            if (croatian)
                for (std::size_t k = 0; k < w.nuclei.size(); ++k) set_nucleus_long(w, k, false);
        } else if (language == VoiceLanguage::Bosnian && p.nuclei.size() == 1 &&
                   in(stress_preposition_set(), p) && in(stress_noun_set(), w)) {
            // Bosnian only: a one-syllable listed preposition takes rising stress from a listed
            // noun after it, and the noun drops to level 0.
            p.unstressed = 0;
            p.stress_level = level;
            p.stress_syllable = 0;
            p.accent_kind = 3;
            w.stress_level = 0;
            w.unstressed = 1;
        }
    }
}

// Counts tokens that are not unstressed and have nuclei; only keeps the last one counted.
void settle_stress_levels(std::vector<Token>& tokens) {
    std::size_t stressed = 0;
    Token* only = nullptr;
    for (Token& t : tokens) {
        if (!t.unstressed && !t.nuclei.empty()) {
            ++stressed;
            only = &t;
        }
    }
    if (stressed == 0) {
        // With no stressed word, the last token with nuclei is stressed at level 2; a clause with
        // no nuclei at all stays unchanged.
        for (std::size_t i = tokens.size(); i-- > 0;) {
            if (tokens[i].nuclei.empty()) continue;
            tokens[i].stress_level = 2;
            tokens[i].unstressed = 0;
            only = &tokens[i];
            stressed = 1;
            break;
        }
    }
    // A lone stressed word, whether found or forced, is raised to level 2.
    if (stressed == 1) only->stress_level = 2;
}

}  // namespace tralmek::formant
