/*
 * Finds the stressed letter of an English word for the front end. english_stress first looks the
 * word up in the sorted lexicon with a binary search over its lines. It then strips English
 * suffixes, recursing at most two levels and also trying a restored base letter or an undoubled
 * consonant. At the top level only, it strips Croatian case endings and retries the stem with a
 * restored final letter. is_english_word guesses from spelling alone whether a lowercase word
 * looks English, and the join step passes its result as the all_rules flag that turns on the
 * inflectional suffix rules.
 */
#include "frontend/english.h"

#include <array>
#include <cstring>
#include <string_view>

#include "frontend/lexicon_data.h"

namespace tralmek::formant {

namespace {

using View = std::u32string_view;

bool ends_with(View w, View end) {
    return w.size() >= end.size() && w.substr(w.size() - end.size()) == end;
}

bool is_vowel(char32_t c) {
    return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u';
}

// Compares one lexicon word (ASCII, optional apostrophe, ends at a space or NUL)
// with a word; reports the entry's length in bytes and its stressed letter.
int compare_entry(const char* entry, View word, std::size_t& length, std::int32_t& stress) {
    // The apostrophe is not a letter. stress becomes the count of letters before it, which is the
    // index of the letter after it, so an entry ho'tel gives 2 and an entry without an apostrophe
    // gives -1.
    stress = -1;
    std::size_t i = 0;
    std::size_t letters = 0;
    int result = 0;
    for (;; ++i) {
        const char b = entry[i];
        // The result is -1 when the entry sorts before the word, including when it is a shorter
        // prefix of it, 1 when it sorts after, and 0 on a match. Bytes are compared as unsigned
        // values against the word's code points. length counts every byte, apostrophe included, so
        // the caller can step to the next entry.
        if (b == '\0' || b == ' ') break;
        if (b == '\'') {
            stress = static_cast<std::int32_t>(letters);
            continue;
        }
        if (result == 0) {
            const char32_t e = static_cast<unsigned char>(b);
            if (letters >= word.size())
                result = 1;
            else if (e != word[letters])
                result = e < word[letters] ? -1 : 1;
        }
        ++letters;
    }
    length = i;
    if (result == 0 && letters < word.size()) result = -1;
    return result;
}

struct SuffixRule {
    View suffix;
    View replacement;
    bool all_rules_only;
};

// Rules are tried in this order and the first whose stripped form yields a stress wins. Longer
// suffixes therefore come before their shorter forms (ments before ment, ers before er, es before
// s), and each ing/ed/er/est rule is tried once plain and once with a restored e. Rules flagged
// true apply only with all_rules.
constexpr std::array<SuffixRule, 24> kSuffixRules{{
    {U"ies", U"y", false},   {U"ied", U"y", false},  {U"ily", U"y", false},
    {U"iness", U"y", false}, {U"ier", U"y", false},  {U"ments", U"", false},
    {U"ment", U"", true},    {U"ness", U"", false},  {U"less", U"", false},
    {U"ful", U"", false},    {U"ally", U"", false},  {U"ly", U"", false},
    {U"ing", U"", true},     {U"ing", U"e", true},   {U"ed", U"", true},
    {U"ed", U"e", true},     {U"ers", U"", true},    {U"ers", U"e", true},
    {U"er", U"", true},      {U"er", U"e", true},    {U"est", U"", true},
    {U"est", U"e", true},    {U"es", U"", true},     {U"s", U"", true},
}};

// Longer ov- forms precede the short endings, so for a word ending in ovima that stem is tried
// before the stems left by ima or a.
constexpr std::array<View, 16> kCroatianEndings{
    U"ovima", U"ovom", U"ovoj", U"ovih", U"ovim", U"ova", U"ove", U"ovi",
    U"ovu",   U"ima",  U"om",   U"em",   U"a",    U"u",   U"e",   U"i"};

// The empty form lets a tail alone make up the head; the other forms prefix the tail with ne, naj,
// pre or their combinations.
constexpr std::array<View, 6> kPrefixForms{U"", U"ne", U"naj", U"najne", U"pre", U"nepre"};

// Whether `text` is one of the prefix forms followed by one of `tails`.
template <std::size_t N>
bool is_prefix_form_then(View text, const std::array<View, N>& tails) {
    // Every tail that ends the text is tried, and the head before it must equal one of the prefix
    // forms exactly.
    for (View tail : tails) {
        if (!ends_with(text, tail)) continue;
        const View head = text.substr(0, text.size() - tail.size());
        for (View p : kPrefixForms)
            if (head == p) return true;
    }
    return false;
}

template <std::size_t N>
bool ends_with_one(View text, const std::array<View, N>& ends) {
    for (View e : ends)
        if (ends_with(text, e)) return true;
    return false;
}

}  // namespace

bool ends_with_any(const std::u32string& word, const char32_t* const* list,
                   std::size_t count) {
    // A null list gives false, and null entries inside it are skipped.
    if (list == nullptr) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (list[i] && ends_with(word, list[i])) return true;
    return false;
}

bool is_english_word(const std::u32string& letters) {
    const View w(letters);
    // Any letter outside a–z, capitals and Croatian letters included, makes the word not English.
    // Otherwise the first spelling clue found returns true.
    for (char32_t c : w)
        if (c < U'a' || c > U'z') return false;
    if (w.find_first_of(U"qwxy") != View::npos) return true;
    if (w.find(U"ch") != View::npos || w.find(U"gh") != View::npos) return true;

    static constexpr std::array<View, 5> kThTails{U"pret", U"pot", U"ot", U"nat", U"post"};
    static constexpr std::array<View, 1> kPhTails{U"op"};
    // th and ph count as clues unless the text up to their first letter is a prefix form plus a
    // listed tail. In pothvat, the text pot is the empty form plus pot, so that th is no clue.
    for (std::size_t k = w.find(U"th"); k != View::npos; k = w.find(U"th", k + 1))
        if (!is_prefix_form_then(w.substr(0, k + 1), kThTails)) return true;
    for (std::size_t k = w.find(U"ph"); k != View::npos; k = w.find(U"ph", k + 1))
        if (!is_prefix_form_then(w.substr(0, k + 1), kPhTails)) return true;
    // ck counts at the end of the word or before a consonant.
    for (std::size_t k = w.find(U"ck"); k != View::npos; k = w.find(U"ck", k + 1))
        if (k + 2 >= w.size() || !is_vowel(w[k + 2])) return true;

    static constexpr std::array<View, 5> kEndings{U"sh", U"tion", U"tions", U"sion", U"sions"};
    if (ends_with_one(w, kEndings)) return true;

    static constexpr std::array<View, 2> kITails{U"i", U"bi"};
    static constexpr std::array<View, 7> kIEnds{U"pri",   U"tri",  U"anti", U"poli",
                                                U"multi", U"semi", U"arhi"};
    static constexpr std::array<View, 6> kDoubleEnds{U"van",  U"hiper", U"super",
                                                     U"post", U"trans", U"inter"};
    for (std::size_t k = 1; k < w.size(); ++k) {
        const char32_t c = w[k];
        const View before = w.substr(0, k);
        // ia, ie and iu count unless the text before them ends in a prefix form plus i or bi, or
        // in pri, tri, anti and the like. A doubled consonant other than d, j or z counts unless
        // the text before ends in van, hiper, super, post, trans or inter; in transsibirski the ss
        // follows trans, so it is no clue.
        if ((c == U'a' || c == U'e' || c == U'u') && w[k - 1] == U'i') {
            if (!is_prefix_form_then(before, kITails) && !ends_with_one(before, kIEnds))
                return true;
        } else if (c == w[k - 1] && !is_vowel(c) && c != U'd' && c != U'j' && c != U'z') {
            if (!ends_with_one(before, kDoubleEnds)) return true;
        }
    }
    return false;
}

bool english_lexicon_stress(const EnglishLexicon& lexicon, const std::u32string& word,
                            std::int32_t& out) {
    const char* const* lines = lexicon.lines;
    const std::size_t count = lexicon.count;
    if (lines == nullptr || count == 0) return false;
    const View w(word);
    std::size_t length = 0;
    std::int32_t stress = -1;
    // Last line whose first word is not greater than the word.
    std::size_t lo = 0;
    std::size_t hi = count;
    // Only each line's first entry is compared, so lines must be sorted by first entry and the
    // entries within a line must ascend. A null line acts as greater than the word. lo ends one
    // past the last line whose first entry is not above the word.
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        if (lines[mid] && compare_entry(lines[mid], w, length, stress) <= 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    // lo = 0 means every first entry sorts after the word.
    if (lo == 0) return false;
    const char* p = lines[lo - 1];
    // Walks that line's space-separated entries and stops at the first one that sorts after the
    // word.
    while (p && *p) {
        const int cmp = compare_entry(p, w, length, stress);
        if (cmp > 0) return false;
        if (cmp == 0) {
            // A match without an apostrophe still returns true, with out = -1.
            out = stress;
            return true;
        }
        p += length;
        while (*p == ' ') ++p;
    }
    return false;
}

EnglishLexicon builtin_english_lexicon() {
    EnglishLexicon lexicon;
    lexicon.lines = lexicon_english(lexicon.count);
    return lexicon;
}

bool english_lexicon_stress(const std::u32string& word, std::int32_t& out) {
    return english_lexicon_stress(builtin_english_lexicon(), word, out);
}

bool english_stress(const std::u32string& word, bool all_rules, std::int32_t& out,
                    std::uint32_t depth) {
    return english_stress(builtin_english_lexicon(), word, all_rules, out, depth);
}

bool english_stress(const EnglishLexicon& lexicon, const std::u32string& word,
                    bool all_rules, std::int32_t& out, std::uint32_t depth) {
    std::int32_t found = -1;
    if (english_lexicon_stress(lexicon, word, found)) {
        out = found;
        // A lexicon hit decides the result even without a stress mark: the word then gets false,
        // and no suffix is tried.
        return found >= 0;
    }
    // Depth caps the chain at two stripped suffixes in turn: depth 0, then 1, then 2.
    if (depth >= 2) return false;

    const View w(word);
    for (const SuffixRule& rule : kSuffixRules) {
        if (rule.all_rules_only && !all_rules) continue;
        if (w.size() < rule.suffix.size() + 3 || !ends_with(w, rule.suffix)) continue;
        const View rest = w.substr(0, w.size() - rule.suffix.size());
        // rest is non-empty because of the length check. A final s after s or u is kept, so glass
        // is not reduced to glas.
        if (rule.suffix == U"s" && (rest.back() == U's' || rest.back() == U'u')) continue;
        std::u32string candidate(rest);
        candidate += rule.replacement;
        // For example, cities becomes city through the ies → y rule, looked up at depth 1.
        if (english_stress(lexicon, candidate, all_rules, out, depth + 1)) return true;
        const std::size_t n = rest.size();
        // With no replacement, a stem ending in a doubled consonant is also tried with one copy
        // removed: running gives runn, and then run.
        if (rule.replacement.empty() && n >= 3 && rest[n - 1] == rest[n - 2] &&
            !is_vowel(rest[n - 1])) {
            if (english_stress(lexicon, std::u32string(rest.substr(0, n - 1)), all_rules,
                               out, depth + 1))
                return true;
        }
    }

    // Croatian endings are tried only on the word as given, never on stems produced by suffix
    // stripping.
    if (depth != 0) return false;
    for (View ending : kCroatianEndings) {
        if (w.size() < ending.size() + 3 || !ends_with(w, ending)) continue;
        const View stem = w.substr(0, w.size() - ending.size());
        for (View tail : {View(), View(U"o"), View(U"e"), View(U"a")}) {
            std::u32string candidate(stem);
            candidate += tail;
            std::int32_t o = -1;
            // With all_rules the candidate goes through the whole English chain starting at depth
            // 1; otherwise only a lexicon entry with a marked stress counts.
            const bool hit = all_rules
                                 ? english_stress(lexicon, candidate, true, o, 1)
                                 : (english_lexicon_stress(lexicon, candidate, o) && o >= 0);
            // The stress must fall inside the stem, since a restored tail letter is not in the
            // word. hotelom gives the stem hotel with the empty tail.
            if (hit && o >= 0 && static_cast<std::size_t>(o) < stem.size()) {
                out = o;
                return true;
            }
        }
    }
    return false;
}

}  // namespace tralmek::formant
