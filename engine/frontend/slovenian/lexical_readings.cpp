/*
 * Finds readings that hold only in some position or context, each by its own lookup.
 * Clause-opening imperatives come from a small table in this file and then a head lexicon. Proper
 * names come from two name lexicons, split by whether the name is also an ordinary word. Surnames
 * in -e after a given name follow a shape rule, and homographs are found by a binary search over a
 * table. Each lexicon is built once, on first use, from a packed exact table and an empty stem
 * table, so only whole-word lookups can succeed.
 */
#include "frontend/slovenian/lexical_readings.h"

#include <cstring>
#include <unordered_set>

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/notation.h"
#include "frontend/slovenian/word_classes.h"
#include "frontend/slovenian/word_table_data.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {

namespace {

// One clause-opening imperative: the exact spelling to match, its stressed reading, and the flag
// head_reading reports through complement_sensitive.
struct HeadRow {
    const char32_t* word;
    const char32_t* reading;
    bool complement_sensitive;
};

// Scanned in order before the head lexicon, so a row here wins over a lexicon entry for the same
// word, and the first of two equal spellings shadows the second.
constexpr HeadRow kHeadRows[] = {
    {U"živijo", U"žívijo", false},   {U"živio", U"žívio", false},
    {U"naredi", U"narêdi", false},   {U"govori", U"govôri", true},
    {U"odgovori", U"odgovôri", true}, {U"dobi", U"dôbi", false},
    {U"zapusti", U"zapústi", false}, {U"spusti", U"spústi", false},
    {U"stori", U"stôri", false},     {U"prosi", U"prôsi", true},
    {U"deli", U"dêli", false},       {U"uredi", U"urêdi", false},
    {U"ponovi", U"ponôvi", false},   {U"obnovi", U"obnôvi", false},
    {U"naloži", U"nalôži", false},   {U"osveži", U"osvéži", false},
};

// Its maps and stem table stay empty, so find_exact consults only the packed table and find_stem
// returns false at once.
Lexicon make_exact_only(const Lexicon::Table& exact) {
    Lexicon lexicon;
    lexicon.set_tables(exact, Lexicon::Table{});
    return lexicon;
}

const Lexicon& head_lexicon() {
    // A function-local static is built on the first call, with thread-safe initialisation under
    // C++11 rules, and shared by every later call.
    static const Lexicon lexicon = make_exact_only(head_lexicon_exact_table());
    return lexicon;
}

const Lexicon& unambiguous_names() {
    static const Lexicon lexicon = make_exact_only(names_unambiguous_exact_table());
    return lexicon;
}

const Lexicon& ambiguous_names() {
    static const Lexicon lexicon = make_exact_only(names_ambiguous_exact_table());
    return lexicon;
}

// Shaped like surnames, yet barred from the final-e stress; matched against the whole word, so
// only an identical spelling is blocked.
const std::unordered_set<std::u32string>& surname_exceptions() {
    static const std::unordered_set<std::u32string> s = [] {
        std::unordered_set<std::u32string> set;
        set.max_load_factor(1.0f);
        for (const char32_t* w :
             {U"lapajne", U"barle", U"strmole", U"kobe", U"habe", U"maze", U"mate", U"kette",
              U"mengele", U"verne", U"inge", U"arne", U"stipe", U"felipe", U"dante", U"monte",
              U"ante", U"palme", U"pavle", U"pepe", U"polde", U"nande", U"nace", U"rade",
              U"dane", U"dare", U"bine", U"brane", U"cene", U"france", U"frane", U"jože",
              U"jure", U"lojze", U"stane", U"tine", U"tone", U"zvone", U"žare", U"čare",
              U"čile"})
            set.insert(w);
        return set;
    }();
    return s;
}

// Only the five plain vowels count; an accented letter such as é is treated as a consonant here.
bool is_vowel(char32_t c) { return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u'; }

// The letters of a word that could be a surname: no foreign letter, no doubled
// letter, no two vowels together but "au", no ch/th/sh/ph/gh or ck, and a vowel.
bool looks_like_surname_stem(const std::u32string& word) {
    // Requires a non-empty word, since n is size() - 1; surname_reading calls it only for words of
    // three letters or more.
    bool vowel = false;
    const std::size_t n = word.size() - 1;  // the final e is not examined
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = word[i];
        if (c == U'q' || c == U'w' || c == U'x' || c == U'y') return false;
        if (is_vowel(c)) vowel = true;
        if (i == 0) continue;
        const char32_t p = word[i - 1];
        if (c == p) return false;
        // "laube" passes, because a followed by u is allowed, while "koabe" fails on the pair o,
        // a.
        if (is_vowel(p) && is_vowel(c) && !(p == U'a' && c == U'u')) return false;
        if (c == U'h' && (p == U'c' || p == U't' || p == U's' || p == U'p' || p == U'g'))
            return false;
        if (c == U'k' && p == U'c') return false;
    }
    // A stem with no plain vowel fails; for "brze" the letters b, r, z give false, since r is not
    // counted here.
    return vowel;
}

}  // namespace

const char32_t* head_reading(const std::u32string& word, bool* complement_sensitive) {
    // Reset first, so a miss or a lexicon hit reports false and only a row of kHeadRows can report
    // true.
    if (complement_sensitive != nullptr) *complement_sensitive = false;
    for (const HeadRow& row : kHeadRows) {
        if (word == row.word) {
            if (complement_sensitive != nullptr) *complement_sensitive = row.complement_sensitive;
            return row.reading;
        }
    }
    // One buffer per thread; the returned pointer aliases it until the next lexicon hit on this
    // thread, while pointers into kHeadRows stay valid for the whole run.
    thread_local std::u32string result;
    if (!head_lexicon().find_exact(word, result)) return nullptr;
    return result.c_str();
}

bool name_reading(const std::u32string& word, bool clause_start, std::u32string& reading) {
    // At the clause start a capital proves nothing, so only names that are
    // never ordinary words count there.
    if (unambiguous_names().find_exact(word, reading)) return true;
    if (clause_start) return false;
    return ambiguous_names().find_exact(word, reading);
}

bool surname_reading(const std::u32string& word, const std::u32string& previous,
                     bool previous_capitalised, std::u32string& reading) {
    // The checks go from cheapest to costliest: the capital flag, the word's shape, the exception
    // set, the letter scan, and last the given-name test of the previous word.
    if (!previous_capitalised) return false;
    const std::size_t n = word.size();
    // The word needs three letters or more, a final e and a consonant before it: "kobe" passes
    // here and is stopped by the exception set, while "zoe" fails because o precedes the e.
    if (n < 3 || word[n - 1] != U'e' || is_vowel(word[n - 2])) return false;
    if (surname_exceptions().count(word) != 0) return false;
    if (!looks_like_surname_stem(word)) return false;
    if (!is_given_name(previous)) return false;
    // The final e becomes è, so "kralje" after a given name reads "kraljè".
    reading = word.substr(0, n - 1) + U"è";
    return true;
}

bool verb_noun_readings(const std::u32string& word, VerbNounReadings& readings) {
    // Copied into a static once; the halving search requires the rows to be sorted in
    // compare_folded order of their first (verb) form.
    static const HomographTable table = homographs_table();
    std::size_t lo = 0;
    std::size_t hi = table.count;
    while (lo < hi) {
        const std::size_t mid = lo + (hi - lo) / 2;
        const HomographRow& row = table.rows[mid];
        const int c = compare_folded(word, row.first);
        if (c < 0) {
            hi = mid;
        } else if (c > 0) {
            lo = mid + 1;
        } else {
            // Both forms are stored as UTF-8 and converted only on a hit; on a miss, readings is
            // left untouched.
            readings.first = PhonemeMapper::utf8_to_utf32(row.first, std::strlen(row.first));
            readings.second = PhonemeMapper::utf8_to_utf32(row.second, std::strlen(row.second));
            readings.participle = row.participle;
            readings.weight = row.weight;
            return true;
        }
    }
    return false;
}

}  // namespace tralmek::formant::slovenian
