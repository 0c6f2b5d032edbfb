/*
 * Resolves Croatian homographs by setting a token's stress syllable, accent kind and vowel lengths
 * from its neighbours. apply_croatian_homographs first runs the "nada" and "veseli" rules over
 * every token. It then hands each later token with nuclei to context_rules, which looks at the
 * word before it and, through attribute_candidate, past up to two attribute words to a preposition
 * or count word. Tokens with marked stress, a user entry or spelled letters keep their stress.
 */
#include "frontend/croatian_homographs.h"

#include <string_view>

#include "frontend/clitics.h"
#include "frontend/driver_word_sets.h"
#include "frontend/homograph_tables.h"
#include "frontend/stress_rules.h"

namespace tralmek::formant {

namespace ht = homograph_tables;
using View = std::u32string_view;

namespace {

bool rules_may_touch(const Token& t) { return !t.marked_stress && !t.user_entry && !t.spelled; }

bool in_set(const WordSet& set, const Token& t) { return set.count(t.letters) != 0; }

void clear_all_long(Token& t) {
    for (std::size_t k = 0; k < t.nuclei.size(); ++k)
        set_nucleus_long(t, static_cast<std::int64_t>(k), false);
}

// Accent kind 3 is rising; the first nucleus is made long or short as asked.
void rising_first(Token& t, bool is_long) {
    t.stress_syllable = 0;
    t.accent_kind = 3;
    set_nucleus_long(t, 0, is_long);
}

bool count_word(const Token& t) { return is_quantity_or_ih_word(t.letters); }

// The word before w, passing over at most two attribute words; -1 when the walk
// would pass the clause's first token.
template <typename Attribute>
long attribute_candidate(const std::vector<Token>& tokens, std::size_t i, Attribute attribute) {
    // Needs i >= 1. For "u velikoj noći" with an -oj test, i = 2: "velikoj" is passed and index 0
    // ("u") is returned; for "velikoj noći" the attribute is at index 0, so -1 is returned.
    std::size_t j = i - 1;
    for (int passed = 0; passed < 2 && attribute(tokens[j].letters); ++passed) {
        if (j == 0) return -1;
        --j;
    }
    // After two attributes the walk stops even if this word is a third one.
    return static_cast<long>(j);
}

bool candidate_in(const std::vector<Token>& tokens, long c, const WordSet& set) {
    return c >= 0 && in_set(set, tokens[static_cast<std::size_t>(c)]);
}

bool candidate_is_one_of(const std::vector<Token>& tokens, long c, EndingList list) {
    return c >= 0 && is_one_of(tokens[static_cast<std::size_t>(c)].letters, list);
}

// "nada" as a verb form (se nada, nada se): falling.
void nada_rule(std::vector<Token>& tokens, std::size_t i, const std::vector<VerbRoot>* roots) {
    Token& t = tokens[i];
    if (t.letters != U"nada" || !rules_may_touch(t) || t.nuclei.size() != 2) return;
    // A capitalised word inside the clause is left alone; an all-caps or clause-initial one is
    // still checked.
    if (i > 0 && t.capitalised && !t.all_caps) return;
    bool falling = i > 0 && tokens[i - 1].letters == U"se";
    if (!falling && i + 1 < tokens.size() && tokens[i + 1].letters == U"se") {
        // "nada se" that closes the clause is falling; otherwise it is falling only when
        // verb_stress gives a negative syllable for the word after "se".
        if (i + 2 >= tokens.size()) {
            falling = true;
        } else {
            const WordInfo next(tokens[i + 2], VoiceLanguage::Croatian, false, roots);
            falling = verb_stress(next).syllable < 0;
        }
    }
    // Only the accent kind changes; the stress syllable and lengths stay as they were.
    if (falling) t.accent_kind = 2;
}

// "veseli" next to a pronoun clitic is the verb: second syllable, rising.
void veseli_rule(std::vector<Token>& tokens, std::size_t i) {
    Token& t = tokens[i];
    if (!(t.letters == U"veseli" || t.letters == U"vesele" || t.letters == U"veselim") ||
        !rules_may_touch(t))
        return;
    bool fire = false;
    if (i > 0) {
        const std::u32string& prev = tokens[i - 1].letters;
        // "te vesele" is excluded only as left context; a listed word after it can still fire the
        // rule.
        fire = is_one_of(prev, ht::kVeseliClitics) && !(prev == U"te" && t.letters == U"vesele");
    }
    if (!fire && i + 1 < tokens.size()) fire = is_one_of(tokens[i + 1].letters, ht::kVeseliClitics);
    if (fire) {
        t.stress_syllable = 1;
        t.accent_kind = 3;
    }
}

// The rules that look at the word before w; true when w's word had a rule (so
// no later rule runs for it).
bool context_rules(std::vector<Token>& tokens, std::size_t i) {
    // Needs i >= 1. Once a word matches a branch, the function returns true whether or not the
    // rule fired; only "zraku" with no zrak stem before it falls through to the later checks.
    Token& w = tokens[i];
    const Token& prev = tokens[i - 1];
    const View word(w.letters);
    const View p(prev.letters);

    if (word == U"zraka" || word == U"zraku" || word == U"zrakom") {
        // "zrak" is four letters, so the ending is "a", "u" or "om"; the word before must be a
        // listed stem plus that same ending.
        const View ending = word.substr(4);
        for (const View stem : ht::kZrakStems) {
            if (p.size() == stem.size() + ending.size() && starts_with(p, stem) &&
                ends_with(p, ending)) {
                w.stress_syllable = 0;
                w.accent_kind = 2;
                set_nucleus_long(w, 0, false);
                return true;
            }
        }
        if (word != U"zraku") return true;
    }
    if (is_one_of(word, ht::kLocativeWords)) {
        const long c = attribute_candidate(tokens, i, [](const std::u32string& a) {
            return ends_with_one_of(a, ht::kLocativeAttributeEndings);
        });
        bool fire = candidate_in(tokens, c, locative_preposition_set());
        // "na boli" is excluded even though it follows a locative preposition.
        if (word == U"boli" && c >= 0 && tokens[static_cast<std::size_t>(c)].letters == U"na")
            fire = false;
        // "vijesti" and "stvari" replace the preposition test with o, po or pri; "stvari" also
        // fires straight after a count word.
        if (word == U"vijesti" || word == U"stvari") {
            static constexpr View kAbout[]{U"o", U"po", U"pri"};
            fire = candidate_is_one_of(tokens, c, kAbout);
        }
        if (word == U"stvari" && count_word(prev)) fire = true;
        if (fire) rising_first(w, true);
        return true;
    }
    if (word == U"noći") {
        const long c = attribute_candidate(tokens, i, [](const std::u32string& a) { return ends_with(a, U"oj"); });
        if (candidate_in(tokens, c, locative_preposition_set()) || count_word(prev))
            rising_first(w, false);
        return true;
    }
    if (word == U"dana") {
        if (count_word(prev) || is_one_of(p, ht::kDanaTimeWords)) rising_first(w, true);
        return true;
    }
    if (word == U"duše") {
        const long c = attribute_candidate(tokens, i, [](const std::u32string& a) {
            // An attribute must end in -e and must not itself be a genitive preposition, so the
            // walk stops on one.
            return ends_with(a, U"e") && genitive_preposition_set().count(a) == 0;
        });
        if (candidate_in(tokens, c, genitive_preposition_set()) || p == U"mirne")
            rising_first(w, true);
        return true;
    }
    if (word == U"zaštita") {
        if (count_word(prev)) w.accent_kind = 2;
        return true;
    }
    if (word == U"događaju" || word == U"osjećaju") {
        const long c = attribute_candidate(tokens, i, [](const std::u32string& a) {
            return ends_with_one_of(a, ht::kEventAttributeEndings);
        });
        const bool fire = is_one_of(p, ht::kEventPronouns) ||
                          candidate_in(tokens, c, locative_preposition_set()) ||
                          candidate_is_one_of(tokens, c, ht::kDativePrepositions);
        if (fire) {
            clear_all_long(w);
            w.stress_syllable = 0;
            w.accent_kind = 2;
        }
        return true;
    }
    if (word == U"pada" || word == U"nebesa") {
        const long c = attribute_candidate(tokens, i, [](const std::u32string& a) {
            return ends_with_one_of(a, ht::kGenitiveAttributeEndings) &&
                   time_preposition_set().count(a) == 0;
        });
        if (candidate_in(tokens, c, time_preposition_set()))
            set_nucleus_long(w, w.stress_syllable, true);
        return true;
    }
    if (word == U"ministarstva") {
        if (count_word(prev)) {
            clear_all_long(w);
            w.stress_syllable = 1;
            w.accent_kind = 3;
        }
        return true;
    }
    if (is_one_of(word, ht::kNounsAfterNumbers)) {
        if (count_word(prev)) {
            // Three lists choose the reading: second syllable or first, falling or rising, and
            // short or long on the stressed nucleus.
            w.stress_syllable = is_one_of(word, ht::kSecondSyllableNouns) ? 1 : 0;
            w.accent_kind = is_one_of(word, ht::kFallingNouns) ? 2 : 3;
            set_nucleus_long(w, w.stress_syllable, !is_one_of(word, ht::kShortNouns));
        }
        return true;
    }
    if (word == U"komponenti") {
        const long c = attribute_candidate(tokens, i, [](const std::u32string& a) { return ends_with(a, U"oj"); });
        static constexpr View kTowards[]{U"k", U"ka", U"prema"};
        // Besides the walked candidate, a word ending in -oj directly before also fires the rule.
        if (candidate_in(tokens, c, locative_preposition_set()) ||
            candidate_is_one_of(tokens, c, kTowards) || ends_with(p, U"oj")) {
            w.stress_syllable = 2;
            w.accent_kind = 3;
        }
        return true;
    }
    if (word == U"sati") {
        // "ih" endings count only on words of three or more letters; "koliko je sati" fires
        // through the "je" test.
        const bool fire = in_set(number_word_set(), prev) || in_set(quantity_word_set(), prev) ||
                          (p.size() >= 3 && ends_with(p, U"ih")) ||
                          (p == U"je" && i >= 2 && tokens[i - 2].letters == U"koliko");
        if (fire) rising_first(w, true);
        return true;
    }
    return false;
}

}  // namespace

void apply_croatian_homographs(std::vector<Token>& tokens,
                               const std::vector<VerbRoot>* user_verb_roots) {
    for (std::size_t i = 0; i < tokens.size(); ++i) nada_rule(tokens, i, user_verb_roots);
    for (std::size_t i = 0; i < tokens.size(); ++i) veseli_rule(tokens, i);
    // nada and veseli have already run on every token; the context rules need a word before, so
    // index 0 is skipped.
    if (tokens.size() < 2) return;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const Token& w = tokens[i];
        if (w.nuclei.empty() || !rules_may_touch(w)) continue;
        context_rules(tokens, i);
    }
}

}  // namespace tralmek::formant
