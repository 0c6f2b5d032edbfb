// The stress cascade for words that no lexicon knows: one branch for words that
// look English, one for native words. The first rule that answers decides.
#include "frontend/stress_rule_tables.h"
#include "frontend/stress_rules.h"
#include "frontend/verb_root.h"
#include "frontend/word_form_rules.h"

namespace tralmek::formant {

namespace st = stress_tables;
using View = std::u32string_view;

namespace {

// Sets accent_kind 3, the same kind that moved_back gives.
StressChoice rising(StressChoice c) {
    c.accent_kind = 3;
    return c;
}

// Marks the chosen syllable long when the choice is applied.
StressChoice lengthened(StressChoice c) {
    c.is_long = 1;
    return c;
}

// Where Croatian keeps a long stressed syllable, Serbian and Bosnian stress the
// syllable before it, rising, and keep the length on the later one.
StressChoice moved_back(const StressChoice& c) {
    // For a choice on syllable 2 this gives stress on syllable 1 with kind 3 and syllable 2 long.
    StressChoice m;
    m.syllable = c.syllable - 1;
    m.accent_kind = 3;
    m.second_long = c.syllable;
    return m;
}

// -ina, -ine, ... on a later syllable: domovina, Argentina, planina.
bool in_rule(const WordInfo& info, StressChoice& c) {
    // The -ina rule stops at the first test that refuses, so its order matters.
    const View w = info.letters;
    if (ends_with_one_of(w, st::kBinaEnds)) return false;
    std::size_t stem = 0;
    // The ending must leave a stem of two letters or more, and syllable_at must place it at
    // syllable index 2 or later.
    if (!ending_stem(w, U"in", st::kInEndings, stem) || stem <= 1) return false;
    if (syllable_at(info, stem) < 2) return false;
    const View before = w.substr(0, stem);
    if (ends_with_one_of(before, st::kInRefusedBefore)) return false;
    // -ovin and -evin put the stress on the syllable before the ending.
    if (ending6_syllable_before(info, U"ovin", st::kInEndings, c) ||
        ending6_syllable_before(info, U"evin", st::kInEndings, c))
        return true;
    if (ends_with_one_of(before, st::kInBeforeEnds) &&
        ending6_syllable_before(info, U"in", st::kInEndings, c))
        return true;
    // Failing those, the stress falls on the syllable of -in itself.
    return ending6_syllable_at(info, U"in", st::kInEndings, 0, c);
}

// Learned suffixes of words of three syllables or more.
bool learned_suffix(const WordInfo& info, StressChoice& c) {
    const View w = info.letters;
    if (ij_rule(info, c)) {
        // After ij_rule, a stressed a followed by cij is also long.
        const auto p = static_cast<std::size_t>(info.nuclei[static_cast<std::size_t>(c.syllable)]);
        if (w[p] == U'a' && w.substr(p + 1, 3) == U"cij") c.is_long = 1;
        return true;
    }
    if (izam_rule(info, c)) return true;
    // Outside Croatian a word ending in bare -itet gets a new choice built on the syllable before
    // the found one; otherwise the found syllable is made long.
    if (ending_syllable_at(info, U"itet", st::kLearnedEndings, 2, c)) {
        if (!info.croatian() && ends_with(w, U"itet"))
            c = StressChoice{c.syllable - 1, 0, c.syllable, 0};
        else
            c.is_long = 1;
        return true;
    }
    if (ending_syllable_at(info, U"ator", st::kLearnedEndings, 0, c)) {
        c.is_long = 1;
        return true;
    }
    // The first base whose ending fits decides.
    for (const View base : st::kLearnedBases)
        if (ending_syllable_before(info, base, st::kLearnedEndings, c)) return true;
    if (ending6_syllable_at(info, U"ur", st::kUrEndings, 0, c)) {
        c.is_long = 1;
        return true;
    }
    return false;
}

// Stress on the first syllable, except that a word of four syllables or more ending in a vowel
// plus -ti is stressed on the third syllable from the end; with four syllables that is syllable 1.
StressChoice default_stress(const WordInfo& info) {
    const View w = info.letters;
    const int n = info.syllables();
    StressChoice c;
    c.syllable = 0;
    if (n > 3 && w.size() > 2 && ends_with(w, U"ti") && is_plain_vowel(w[w.size() - 3]))
        c.syllable = n - 3;
    return c;
}

}  // namespace

// A negative second_long means no second long syllable is set.
void apply_stress_choice(Token& token, const StressChoice& choice) {
    token.stress_syllable = choice.syllable;
    token.accent_kind = choice.accent_kind;
    if (choice.is_long) set_nucleus_long(token, choice.syllable);
    if (choice.second_long >= 0) set_nucleus_long(token, choice.second_long);
}

// The spelling before respelling is used when the token has one. The first case ending that leaves
// at least four letters and is followed by a listed suffix decides; an ending with no matching
// suffix passes on to the next ending, and with no match the stress stays on the first syllable.
StressChoice english_suffix_stress(const Token& token, const WordInfo& info) {
    const View spelling = token.spelling.empty() ? View(token.letters) : View(token.spelling);
    // Nucleus positions in the spelling before respelling.
    auto position = [&](std::size_t k) -> std::size_t {
        const auto letter = static_cast<std::size_t>(info.nuclei[k]);
        // Letter indices past the end of source_letters are used as they are.
        return letter < token.source_letters.size()
                   ? static_cast<std::size_t>(token.source_letters[letter])
                   : letter;
    };
    StressChoice c;
    c.syllable = 0;
    for (const View e : st::kEnglishCaseEndings) {
        if (spelling.size() < e.size() + 4 || !ends_with(spelling, e)) continue;
        const View rest = spelling.substr(0, spelling.size() - e.size());
        // A final s after another s is not taken as this case ending.
        if (e == U"s" && ends_with(rest, U"s")) continue;
        for (const View suffix : st::kEnglishBeforeSuffixes) {
            if (rest.size() <= suffix.size() || !ends_with(rest, suffix)) continue;
            const std::size_t start = rest.size() - suffix.size();
            // Before-suffixes put the stress on the last syllable whose nucleus lies before the
            // suffix.
            for (std::size_t k = 0; k < info.nuclei.size(); ++k)
                if (position(k) < start) c.syllable = static_cast<std::int32_t>(k);
            return c;
        }
        for (const View suffix : st::kEnglishOwnSuffixes) {
            if (rest.size() <= suffix.size() || !ends_with(rest, suffix)) continue;
            const std::size_t start = rest.size() - suffix.size();
            // Own suffixes put it on the first syllable from index 1 whose nucleus lies inside the
            // suffix; if none does, it stays at 0.
            for (std::size_t k = 1; k < info.nuclei.size(); ++k) {
                if (position(k) >= start) {
                    c.syllable = static_cast<std::int32_t>(k);
                    break;
                }
            }
            return c;
        }
    }
    return c;
}

StressChoice native_stress(const WordInfo& info) {
    const StressChoice verb = verb_stress(info);
    // A negative syllable from verb_stress means no verb answer, so the rule cascade runs.
    return verb.syllable >= 0 ? verb : native_rule_stress(info);
}

// Each step returns as soon as a rule answers, so moving a step changes which rule wins.
StressChoice native_rule_stress(const WordInfo& info) {
    const View w = info.letters;
    const int n = info.syllables();
    StressChoice c;
    if (superlative_rule(info, c) || godisnji_rule(info, c) || godiste_rule(info, c) ||
        number_compound_rule(info, c) || name_rule(info, c) || laz_rule(info, c))
        return c;
    if (ending6_syllable_at(info, U"teljst", st::kTeljstvoEndings, 1, c)) return rising(c);
    if (ending_syllable_before(info, U"ljiv", st::kLjivEndings, c)) return rising(c);
    if (ant_ent_rule(info, U"ant", c) || ant_ent_rule(info, U"ent", c)) return rising(c);

    // past_forms is cleared for three-syllable words whose present forms failed, so the
    // -ivati/-avati past step is not tried on them; it starts false for words under three
    // syllables.
    bool past_forms = n >= 3;    // step of the -ivati/-avati past forms
    bool in_reached = false;     // the -ina step was reached: its companions run
    if (n >= 3) {
        if (ending_syllable_before(info, U"uj", st::kUjEndings, c)) return rising(c);
        bool present = av_iv_present_rule(info, U"av", c) || av_iv_present_rule(info, U"iv", c);
        bool noun_steps = false;
        if (!present) {
            // A three-syllable word not in a present form gets only the -ač step here.
            if (n == 3) {
                if (ending_syllable_before(info, U"ač", st::kIcaEndings, c)) return c;
                past_forms = false;
            } else if (!ends_with(w, U"slava") && ava_rule(info, c)) {
                present = true;
            } else {
                noun_steps = true;
            }
        }
        // A present form is lengthened in Croatian or when it ends in -aju, and moved back
        // otherwise.
        if (present) {
            if (info.croatian() || ends_with(w, U"aju")) return lengthened(c);
            return moved_back(c);
        }
        if (noun_steps) {
            if (ovic_rule(info, U"ov", c) || ovic_rule(info, U"ev", c)) return lengthened(c);
            if (ending_syllable_before(info, U"ač", st::kIcaEndings, c)) return c;
            // in_reached is set only for words of four syllables or more that reached the noun
            // steps; it gates the -tik, -tic, -ic, -anj and -enj steps below.
            in_reached = true;
            if (in_rule(info, c)) return c;
        }
    }

    if (ir_verb_rule(info, c)) return c;
    if (past_forms && (av_iv_past_rule(info, U"iv", st::kAvIvPastEndings, c) ||
                       av_iv_past_rule(info, U"av", st::kAvIvPastEndings, c)))
        return lengthened(c);
    if (n >= 3 && learned_suffix(info, c)) return c;
    if (in_reached) {
        if (ending6_syllable_before(info, U"tik", st::kUrEndings, c) ||
            ending6_syllable_before(info, U"tic", st::kUrEndings, c) || ic_rule(info, c) ||
            anj_rule(info, c))
            return c;
        if (enj_rule(info, c)) return lengthened(c);
    }
    if (verb_ending_rule(info, c)) return c;
    if (av_iv_past_rule(info, U"ov", st::kOvPastEndings, c)) return rising(c);
    if (telj_ica_rule(info, c) || anin_rule(info, c) || iz_oz_rule(info, c) ||
        agent_noun_rule(info, c))
        return c;
    return default_stress(info);
}

// Without all_rules only the native cascade runs. With it, a known verb root, ir_verb_rule or
// izam_rule answers first, and otherwise the English suffix stress applies and the token is marked
// foreign; in that case the native rules are never tried.
void run_stress_cascade(Token& token, const WordInfo& info, bool all_rules) {
    if (!all_rules) {
        apply_stress_choice(token, native_stress(info));
        return;
    }
    StressChoice c;
    // user_verb_roots may be null, and then the user roots are skipped.
    if ((info.user_verb_roots && find_verb_root(info, *info.user_verb_roots, c)) ||
        ir_verb_rule(info, c) || izam_rule(info, c)) {
        apply_stress_choice(token, c);
        return;
    }
    apply_stress_choice(token, english_suffix_stress(token, info));
    token.foreign = 1;
}

}  // namespace tralmek::formant
