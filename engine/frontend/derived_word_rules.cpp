// Two rules that look at a word's make-up rather than one suffix: prefixed verb
// forms (stress on the syllable before the thematic vowel) and derived nouns
// such as agent nouns in -ač, -ar, -ik or -anac.
#include <algorithm>

#include "frontend/stress_rule_tables.h"
#include "frontend/stress_rules.h"

namespace tralmek::formant {

namespace st = stress_tables;
using View = std::u32string_view;

// Rows are scanned in table order. The first row whose ending fits, and whose preceding letter is
// a thematic vowel (a, i, u, or e after j) not itself preceded by a plain vowel, decides alone:
// the rule then either stresses the word or gives up without trying later rows.
bool verb_ending_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    for (const st::VerbEndingRow& row : st::kVerbEndingRows) {
        const View e = row.ending;
        // Requiring three letters beyond the ending keeps p at 2 or more, so w[p - 1] below is
        // always in range.
        if (w.size() < e.size() + 3 || !ends_with(w, e)) continue;
        const std::size_t p = w.size() - e.size() - 1;
        const char32_t v = w[p];
        const bool thematic = v == U'a' || v == U'i' || v == U'u' || (v == U'e' && w[p - 1] == U'j');
        if (!thematic || (row.a_only && v != U'a') || is_plain_vowel(w[p - 1])) continue;
        // This row decides.
        const int j = syllable_at(info, p);
        // A j of at least 2 keeps the stress off syllable 0. A thematic vowel in syllable 3 puts
        // the stress on syllable 2.
        if (j < 2 || !prefixed_with_vowel(info, p, false)) return false;
        out = StressChoice{};
        out.syllable = j - 1;
        out.accent_kind = 3;
        return true;
    }
    return false;
}

namespace {

bool in(View word, std::initializer_list<View> list) {
    return std::find(list.begin(), list.end(), word) != list.end();
}

bool ends_in(View word, std::initializer_list<View> list) {
    for (const View e : list)
        if (ends_with(word, e)) return true;
    return false;
}

// "ne" + a prefix chain of 1 to 6 letters with a vowel after it: a negated,
// prefixed form, which this rule leaves alone.
bool negated_prefixed(View w) {
    // For each chain length from 1 to 6 that matches after "ne", any plain vowel anywhere after
    // the chain is enough.
    if (w.size() <= 4 || !starts_with(w, U"ne")) return false;
    for (std::size_t len = 1; len <= 6 && 2 + len <= w.size(); ++len) {
        if (!is_prefix_chain(w.substr(2, len))) continue;
        for (std::size_t k = 2 + len; k < w.size(); ++k)
            if (is_plain_vowel(w[k])) return true;
    }
    return false;
}

// Whether the stem's last-vowel part T (with the ending E and the syllable H of
// its vowel) makes the word one this rule stresses.
bool takes_word(const WordInfo& info, View stem, std::size_t v, int h, View e) {
    const View t = stem.substr(v);
    const View before = stem.substr(0, v);
    const char32_t prev = v > 0 ? stem[v - 1] : 0;
    auto prefixed = [&info] { return word_prefixed_with_vowel(info); };
    const bool case_i = e == U"i" || e == U"ima";
    const bool uz_al_tail = starts_with(e, U"ov") || starts_with(e, U"ev");

    // Here h is the syllable of the tail's vowel and e is the case ending. Some tails always
    // qualify; others depend on the ending, on the letters before the vowel, on h differing from
    // 1, or on the whole word having a vowel-final prefix.
    if (in(t, {U"ač", U"až", U"ar", U"ir", U"un"})) return true;
    if (t == U"aš") return h != 1 || e != U"e";
    if (in(t, {U"on", U"ad", U"iz"})) return !prefixed();
    if (t == U"at") return !prefixed() && e != U"e" && e != U"i";
    if (t == U"an")
        return h != 1 && !prefixed() && ends_in(before, {U"av", U"iv", U"ir", U"al"});
    if (t == U"er" || t == U"id") return h != 1;
    if (t == U"et") return h != 1 && e != U"e";
    // For the tail in, the short case endings listed reject the word and any other ending accepts
    // it. With no ending, the word needs h other than 1 and one of n, c, č, k, j just before the
    // vowel.
    if (t == U"in") {
        if (in(e, {U"a", U"e", U"i", U"u", U"o", U"om", U"ama"})) return false;
        if (!e.empty()) return true;
        return h != 1 &&
               (prev == U'n' || prev == U'c' || prev == U'č' || prev == U'k' || prev == U'j');
    }
    if (t == U"ak" || (t == U"ac" && case_i)) return ends_in(before, {U"nj", U"lj"});
    if (t == U"ik" || (t == U"ic" && case_i))
        return prev == U'n' && v >= 2 && is_plain_vowel(stem[v - 2]) && prefixed();
    if (t == U"iv") return ends_in(before, {U"t", U"h", U"s"});
    if (t == U"uz") return in(e, {U"", U"a", U"u", U"om", U"em", U"ima"}) || uz_al_tail;
    if (t == U"al") return in(e, {U"", U"u", U"om", U"em", U"ima"}) || uz_al_tail;
    if (t == U"itk" || t == U"utk") return !e.empty();
    if (in(t, {U"anc", U"inc", U"unc", U"onc", U"enc", U"irc", U"alc", U"olc"}))
        return !e.empty();
    return false;
}

}  // namespace

bool agent_noun_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    if (negated_prefixed(w)) return false;

    // Words in -anac, -inac, -unac, -onac, -enac or -irac give a long stress to the vowel four
    // letters from the end, provided its syllable is past 0. In amerikanac (10 letters) that vowel
    // is the a at index 6. Otherwise the ending loop below still runs.
    if (w.size() > 4 && ends_with(w, U"ac") &&
        in(w.substr(w.size() - 4, 2), {U"an", U"in", U"un", U"on", U"en", U"ir"})) {
        const int k = syllable_at(info, w.size() - 4);
        if (k > 0) {
            out = StressChoice{};
            out.syllable = k;
            out.is_long = 1;
            return true;
        }
    }

    for (const View e : st::kAgentEndings) {
        if (!ends_with(w, e)) continue;
        const View stem = w.substr(0, w.size() - e.size());
        if (stem.size() < 3 || is_plain_vowel(stem.back())) continue;
        // Walks back to the stem's last plain vowel, leaving v at its index. Tails with more than
        // three letters after that vowel are skipped, as are vowels in syllable 0.
        std::size_t v = stem.size();
        while (v > 0 && !is_plain_vowel(stem[v - 1])) --v;
        if (v == 0) continue;  // no vowel
        --v;
        if (stem.size() - 1 - v > 3) continue;
        const int h = syllable_at(info, v);
        if (h < 1) continue;
        // An e after ij is skipped unless the tail is exactly er and syllable_at maps the i two
        // letters back to a syllable.
        if (v >= 2 && stem[v] == U'e' && stem[v - 1] == U'j' && stem[v - 2] == U'i' &&
            (stem.substr(v) != U"er" || syllable_at(info, v - 2) < 0))
            continue;
        if (!takes_word(info, stem, v, h, e)) continue;

        const bool ik = starts_with(stem.substr(v), U"ik") || starts_with(stem.substr(v), U"ic");
        const bool add_second = !info.croatian();
        out = StressChoice{};
        // -ik/-ic tails whose vowel is in syllable 1 or 2 take stress on syllable 0. Otherwise a
        // non-empty ending puts a long stress on the tail's own syllable h. With no ending the
        // stress moves back two syllables for -ik/-ic (clamped at 0) and one for the rest, so h =
        // 3 gives syllable 1 or 2. Outside Croatian, the forms stressed earlier also mark syllable
        // h as second_long.
        if (h <= 2 && ik) {
            out.syllable = 0;
            if (add_second) out.second_long = h;
        } else if (!e.empty()) {
            out.syllable = h;
            out.is_long = 1;
        } else {
            out.syllable = ik ? std::max(h - 2, 0) : h - 1;
            if (add_second) out.second_long = h;
        }
        return true;
    }
    return false;
}

}  // namespace tralmek::formant
