// Word-level steps of the driver before stress: joining camel-case pieces and
// cutting "tiflo" compounds.
#include <string_view>

#include "frontend/driver_steps.h"
#include "frontend/english.h"
#include "frontend/frontend.h"
#include "frontend/letters_to_phones.h"
#include "frontend/stress_rules.h"
#include "frontend/tokenizer.h"
#include "frontend/verb_root.h"

namespace tralmek::formant {

namespace {

using View = std::u32string_view;

// A joined word also reads as one when removing one of these endings leaves a single syllable.
// Joined gradova ends in ova, and grad is one syllable.
constexpr View kJoinEndings[]{U"a", U"u", U"e", U"i", U"om", U"em", U"ov", U"ova"};
constexpr View kTiflo = U"tiflo";

// Whether the pieces tokens[first, last) read as one word.
bool pieces_form_one_word(const Frontend& fe, const std::vector<Token>& tokens,
                          std::size_t first, std::size_t last, const std::u32string& joined) {
    // Every piece except the last must be one syllable before the syllable tests apply. When that
    // fails, or the tests do, the lexicons decide.
    bool short_pieces = true;
    for (std::size_t k = first; k + 1 < last && short_pieces; ++k)
        short_pieces = count_syllables(tokens[k].letters) == 1;
    if (short_pieces) {
        if (count_syllables(tokens[last - 1].letters) == 1) return true;
        for (const View e : kJoinEndings) {
            if (joined.size() > e.size() + 1 && ends_with(joined, e) &&
                count_syllables(joined.substr(0, joined.size() - e.size())) == 1)
                return true;
        }
    }
    // The lookups use the respelled letters, while the final English check uses the joined letters
    // as typed. That check takes is_english_word as its all_rules flag and discards the stress it
    // finds.
    Token probe(joined);
    fe.respell_foreign_letters(probe);
    const std::u32string& word = probe.letters;
    if (fe.user_words().count(word) != 0 || fe.word_table().contains(word) ||
        fe.user_stem_matches(word))
        return true;
    if (fe.language() == VoiceLanguage::Croatian && starts_with(word, kTiflo)) return true;
    std::int32_t out = -1;
    return english_stress(joined, is_english_word(joined), out, 0);
}

bool has_marks(const Token& t) {
    for (const std::uint8_t m : t.marks)
        if (m != 0) return true;
    return false;
}

// Phones are built on a copy, so the caller's token stays untouched; without user verb roots the
// answer is false.
bool user_verb_covers(const Frontend& fe, const Token& t) {
    const std::vector<VerbRoot>* roots = fe.user_verb_roots().get();
    if (!roots || roots->empty()) return false;
    Token probe = t;  // the rules need phones; the real ones are built later
    fe.token_phones(probe);
    const WordInfo info(probe, fe.language(), true, roots);
    StressChoice c;
    return find_verb_root(info, *roots, c);
}

bool splits_as_tiflo(const Frontend& fe, const Token& t) {
    // The rest must hold a vowel or a syllabic r. Tokens with typed marks, spelled tokens, user
    // words, user stems and words covered by a user verb root are never split.
    if (t.letters.size() <= kTiflo.size() || !starts_with(t.letters, kTiflo)) return false;
    const std::u32string rest = t.letters.substr(kTiflo.size());
    if (!has_vowel(rest) && !has_syllabic_r(Token(rest))) return false;
    if (has_marks(t) || t.spelled || fe.user_words().count(t.letters) != 0 ||
        fe.user_stem_matches(t.letters))
        return false;
    return !user_verb_covers(fe, t);
}

}  // namespace

void join_split_words(const Frontend& fe, std::vector<Token>& tokens) {
    bool any_split = false;
    for (const Token& t : tokens) any_split = any_split || t.split_start;
    // Nothing is rebuilt when no token begins a split piece.
    if (!any_split) return;

    std::vector<Token> out;
    out.reserve(tokens.size());
    std::size_t i = 0;
    while (i < tokens.size()) {
        // A group is token i plus every following token flagged split_start. A lone token passes
        // through unchanged, and a group that does not read as one word is copied back piece by
        // piece.
        std::size_t end = i + 1;
        while (end < tokens.size() && tokens[end].split_start) ++end;
        if (end - i < 2) {
            out.push_back(std::move(tokens[i]));
            i = end;
            continue;
        }
        std::u32string joined;
        for (std::size_t k = i; k < end; ++k) joined += tokens[k].letters;
        if (!pieces_form_one_word(fe, tokens, i, end, joined)) {
            for (std::size_t k = i; k < end; ++k) out.push_back(std::move(tokens[k]));
            i = end;
            continue;
        }
        Token word = std::move(tokens[i]);
        for (std::size_t k = i + 1; k < end; ++k) {
            const Token& piece = tokens[k];
            word.letters += piece.letters;
            word.marks.insert(word.marks.end(), piece.marks.begin(), piece.marks.end());
            // The joined word stays all_caps only if every piece was.
            word.all_caps = word.all_caps && piece.all_caps ? 1 : 0;
        }
        // Marks are padded with zeros or cut to exactly one per letter; the hyphen comes from the
        // last piece.
        word.marks.resize(word.letters.size(), 0);
        word.hyphen_after = tokens[end - 1].hyphen_after;
        word.split = 0;
        out.push_back(std::move(word));
        i = end;
    }
    tokens = std::move(out);
}

void split_tiflo_compounds(const Frontend& fe, std::vector<Token>& tokens) {
    std::vector<Token> out;
    // out stays empty until the first split, so a clause without tiflo compounds is left in place
    // without copying. At that first split, the tokens before it are moved in.
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (!splits_as_tiflo(fe, tokens[i])) {
            if (!out.empty()) out.push_back(std::move(tokens[i]));
            continue;
        }
        if (out.empty()) {
            out.reserve(tokens.size() + 1);
            for (std::size_t k = 0; k < i; ++k) out.push_back(std::move(tokens[k]));
        }
        Token& t = tokens[i];
        Token rest(t.letters.substr(kTiflo.size()));
        // The rest becomes a new token flagged gave_stress and carries the compound's hyphen. The
        // head keeps only the five letters of tiflo and their marks and loses the hyphen.
        rest.gave_stress = 1;
        rest.hyphen_after = t.hyphen_after;
        t.letters.resize(kTiflo.size());
        t.marks.resize(kTiflo.size());
        t.hyphen_after = 0;
        out.push_back(std::move(t));
        out.push_back(std::move(rest));
    }
    if (!out.empty()) tokens = std::move(out);
}

}  // namespace tralmek::formant
