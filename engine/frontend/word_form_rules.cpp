// Word-form rules of the native stress cascade that look at a whole word rather
// than one suffix: superlatives, "-godišnji" and "-godište", number compounds,
// personal names in -mir, -dar, -zar, and the verbs in "-laziti".
#include "frontend/word_form_rules.h"

#include "frontend/clitics.h"
#include "frontend/letters_to_phones.h"
#include "frontend/stress_rule_tables.h"
#include "frontend/tokenizer.h"

namespace tralmek::formant {

namespace st = stress_tables;
using View = std::u32string_view;

namespace {

// A rising stress on the syllable; the other fields keep their defaults: short, with no second
// long syllable.
StressChoice rising_at(int syllable) {
    StressChoice c;
    c.syllable = syllable;
    c.accent_kind = 3;
    return c;
}

// The letters a superlative base may end in; the base gor passes without one.
bool is_soft_letter(char32_t c) {
    return c == U'j' || c == U'ć' || c == U'đ' || c == U'č' || c == U'ž' || c == U'š';
}

// The word ends with `end` + one of the endings (the first that fits); the
// ending is returned in `ending`.
bool ends_with_plus(View w, View end, EndingList endings, View& ending) {
    // Endings are tried in list order, and one that ends the word without `end` before it does not
    // stop the search. For dragomira, end mir and ending a, letters 5 to 7 must be mir.
    for (const View e : endings) {
        if (w.size() < end.size() + e.size() || !ends_with(w, e)) continue;
        if (w.substr(w.size() - e.size() - end.size(), end.size()) != end) continue;
        ending = e;
        return true;
    }
    return false;
}

}  // namespace

// The size test leaves out the bare word ih.
bool is_quantity_or_ih_word(const std::u32string& word) {
    if (number_word_set().count(word) != 0) return true;
    if (is_one_of(word, st::kQuantityWords)) return true;
    return word.size() >= 3 && ends_with(word, U"ih");
}

bool superlative_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    if (info.syllables() < 2 || !starts_with(w, U"naj") || w.size() < 4) return false;
    const View rest = w.substr(3);
    if (!is_consonant_letter(rest[0])) return false;
    View base;
    bool found = false;
    // Only the first ending in table order that fits is used; base lies between naj and it.
    for (const View e : st::kSuperlativeEndings) {
        if (ends_with(rest, e)) {
            base = rest.substr(0, rest.size() - e.size());
            found = true;
            break;
        }
    }
    if (!found) return false;
    int vowels = 0;
    // Only a, e, i, o, u count, so bolj has one vowel; a base without one is a syllable only
    // through a syllabic r.
    for (const char32_t c : base) vowels += is_plain_vowel(c) ? 1 : 0;
    const bool one_syllable =
        vowels == 1 || (vowels == 0 && has_syllabic_r(Token(std::u32string(base))));
    if (!one_syllable) return false;
    if (base != U"gor" && (base.empty() || !is_soft_letter(base.back()))) return false;
    // Syllable 0 holds naj: long and falling (accent kind 2).
    out = StressChoice{0, 1, -1, 2};
    return true;
}

bool godisnji_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    // The search starts at letter 1, so something must come before godišnj, and only its first
    // occurrence is checked; its 7 letters give pos + 7.
    const std::size_t pos = w.find(U"godišnj", 1);
    if (pos == View::npos) return false;
    const View after = w.substr(pos + 7);
    if (is_one_of(after, st::kAdjectiveEndings) || is_one_of(after, st::kGodisnjakEndings)) {
        // pos + 1 is the o of godišnj; pos + 7 below is the a of akinj.
        const int k = syllable_at(info, pos + 1);
        if (k < 0) return false;
        out = rising_at(k);
        return true;
    }
    if (starts_with(after, U"akinj") && is_one_of(after.substr(5), st::kAkinjEndings)) {
        const int k = syllable_at(info, pos + 7);
        if (k < 0) return false;
        out = rising_at(k);
        return true;
    }
    return false;
}

bool godiste_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    const std::size_t pos = w.find(U"godišt", 1);
    if (pos == View::npos || !is_one_of(w.substr(pos + 6), st::kGodistEndings)) return false;
    const int k = syllable_at(info, pos + 1);
    if (k < 0) return false;
    out = rising_at(k);
    // Outside Croatian the i of godišt at pos + 3 is long too; -1, the default, when it is no
    // nucleus.
    if (!info.croatian()) out.second_long = syllable_at(info, pos + 3);
    return true;
}

bool number_compound_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    // Rows go in table order, each stem found only at its first occurrence after letter 0 and only
    // after a whole number prefix.
    for (const st::CompoundRow& row : st::kCompoundRows) {
        const std::size_t pos = w.find(row.stem, 1);
        if (pos == View::npos || !is_number_prefix(w.substr(0, pos))) continue;
        const View after = w.substr(pos + row.stem.size());
        const bool fits = row.long_endings ? is_one_of(after, st::kCompoundLongEndings)
                          : row.stem.back() == U'n' ? is_one_of(after, st::kAdjectiveEndings)
                                                     : is_one_of(after, st::kCompoundEndings);
        if (!fits) continue;
        // This row decides, with or without an answer.
        const int k = syllable_before(info, pos);
        // k is the last syllable of the number prefix; the first fitting row decides even when it
        // has none.
        if (k < 0) return false;
        StressChoice c = rising_at(k);
        if (!info.croatian()) {
            // Outside Croatian, k + 1 counts the prefix's syllables: with minimum 2, dvo (k = 0)
            // keeps the stress, and a two-syllable prefix moves it to the nucleus at pos +
            // offset1.
            if (row.minimum != 0 && row.minimum <= k + 1) {
                const int moved = syllable_at(info, pos + static_cast<std::size_t>(row.offset1));
                if (moved < 0) return false;
                c.syllable = moved;
            }
            if (row.offset2 != 0) {
                const int later = syllable_at(info, pos + static_cast<std::size_t>(row.offset2));
                // A second long syllable is set only after the stressed one; -1 never passes.
                if (later > c.syllable) c.second_long = later;
            }
        }
        out = c;
        return true;
    }
    return false;
}

bool name_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    if (!info.proper || info.syllables() < 3 || starts_with(w, U"gospod")) return false;
    for (const View name : st::kNameEnds) {
        View ending;
        if (!ends_with_plus(w, name, st::kNameEndings, ending)) continue;
        // before is where the name end starts: for dragomira with ending a, 9 - 1 - 3 = 5.
        const std::size_t before = w.size() - ending.size() - name.size();
        if (before <= 2) continue;
        // A clause-initial "-mira" may be a common word (a case form), not a name.
        if (info.clause_start && ending == U"a") continue;
        const char32_t b = w[before - 1];
        // The linking letter must be i or o; e links only before mir.
        if (!(b == U'i' || b == U'o' || (b == U'e' && name == U"mir"))) continue;
        // A syllable must precede the linking letter, as the a of dra does in dragomira.
        if (!nucleus_before(info, before - 1)) continue;
        // The reset leaves the syllable short with accent kind 0, none; only the syllable is set.
        out = StressChoice{};
        out.syllable = 0;
        return true;
    }
    return false;
}

bool laz_rule(const WordInfo& info, StressChoice& out) {
    const View w = info.letters;
    View ending;
    bool laz = true;
    std::size_t pos = 0;
    if (ends_with_plus(w, U"laz", st::kLazEndings, ending)) {
        pos = w.size() - ending.size() - 3;
    } else if (ends_with_plus(w, U"laž", st::kLazhEndings, ending)) {
        laz = false;
        pos = w.size() - ending.size() - 3;
    } else {
        return false;
    }
    View prefix = w.substr(0, pos);
    // ne is dropped only when the beginning is not yet a chain, then a final linking i the same
    // way: neizi becomes izi, then iz.
    if (!is_prefix_chain(prefix) && starts_with(prefix, U"ne")) prefix.remove_prefix(2);
    if (!is_prefix_chain(prefix) && ends_with(prefix, U"i")) prefix.remove_suffix(1);
    if (prefix.empty() || !is_prefix_chain(prefix)) return false;
    const int k = syllable_before(info, pos);
    if (k < 0) return false;
    // A one-syllable listed prefix before laz with ending i or e gets no answer; laž forms are
    // never refused here.
    if (k == 0 && laz && (ending == U"i" || ending == U"e") &&
        is_one_of(prefix, st::kLazRefusedPrefixes))
        return false;
    out = rising_at(k);
    return true;
}

}  // namespace tralmek::formant
