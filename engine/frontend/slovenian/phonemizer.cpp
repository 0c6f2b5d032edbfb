// Where a Slovenian word's letters and flags come from: typed accents, the
// user lexicon, the pipeline's reading, the built-in lexicon, the compound
// numeral rule, or the bare spelling; then the letter map, the stress and the
// finishing touches.
#include "frontend/slovenian/phonemizer.h"

#include <array>
#include <unordered_set>

#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/names.h"
#include "frontend/slovenian/notation.h"
#include "frontend/slovenian/phonemizer_steps.h"

namespace tralmek::formant::slovenian {

namespace {

bool is_vowel(char32_t c) { return c == U'a' || c == U'e' || c == U'i' || c == U'o' || c == U'u'; }

bool ends_with(const std::u32string& word, std::u32string_view ending) {
    return word.size() >= ending.size() &&
           word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}

// Flags typed with combining accents, in the notation's bits.
std::uint8_t typed_flag(char32_t letter, std::uint8_t f) {
    if (letter == U'e' || letter == U'o') {
        if ((f & 2) != 0 && (f & 8) != 0) return kStressed | kLong | kClosed;
        if ((f & 1) != 0) return static_cast<std::uint8_t>((f & 3) | kOpen);
        return f & 2;
    }
    return f & 3;
}

// Stress moved onto one letter: the others lose stress, length and quality.
void stress_only(LetterString& s, std::size_t at) {
    constexpr std::uint8_t cleared = kStressed | kLong | kClosed | kOpen;
    for (std::uint8_t& f : s.flags) f &= static_cast<std::uint8_t>(~cleared);
    s.flags[at] |= kStressed | kLong;
    if (s.letters[at] == U'e' || s.letters[at] == U'o') s.flags[at] |= kClosed;
}

// What the letters after a stem do to the stem's reading: an l before c, k, n,
// s or t (or "lišč") draws the stress; a lone final l after a vowel is [w].
void apply_stem_rest(LetterString& s, const std::u32string& rest) {
    const std::size_t r = s.reading_length;
    if (rest.size() >= 2 && rest[0] == U'l' && r > 0 && is_vowel(s.letters[r - 1])) {
        if (rest.compare(0, 4, U"lišč") == 0) {
            stress_only(s, r + 1);
        } else if (rest[1] == U'c' || rest[1] == U'k' || rest[1] == U'n' || rest[1] == U's' ||
                   rest[1] == U't') {
            std::size_t v = r;
            while (v > 0 && !is_vowel(s.letters[v - 1])) --v;
            if (v > 0) stress_only(s, v - 1);
        }
    }
    if (rest == U"l" && r > 0 && is_vowel(s.letters[r - 1]) && s.letters[r - 1] != U'o')
        s.flags[r] |= kSpokenW;
}

// The reading and its stem length from the first source that has one.
bool find_reading(const std::u32string& word, const Lexicon* user, bool spelled,
                  const char32_t* pipeline_reading, Capital capital, bool foreign,
                  std::u32string& reading, std::size_t& stem_length) {
    const std::size_t n = word.size();
    if (!spelled && user != nullptr) {
        if (user->find_exact(word, reading)) {
            stem_length = n;
            return true;
        }
        if (user->find_stem(word, stem_length, reading)) return true;
    }
    if (!spelled && pipeline_reading != nullptr) {
        reading = pipeline_reading;
        stem_length = n;
        return true;
    }
    const Lexicon& builtin = builtin_lexicon();
    if (!spelled || n >= 3) {
        if (builtin.find_exact(word, reading)) {
            stem_length = n;
            return true;
        }
        // A surname in -ović is read by the name rule, not by a stem.
        const bool ovic_check = capital != Capital::kNone || foreign;
        if (!(ovic_check && find_ovic(word) >= 0)) {
            Lexicon::EndingTest test;
            if (capital == Capital::kInside || foreign) test = name_ending_ok;
            if (builtin.find_stem(word, stem_length, reading, test)) return true;
        }
    }
    if (!spelled) {
        std::u32string units, tens, tens_reading;
        if (split_compound_numeral(word, units, tens) && builtin.find_exact(tens, tens_reading)) {
            reading = units + U"in" + tens_reading;
            stem_length = n;
            return true;
        }
    }
    return false;
}

// The stressed syllable given by the flags: the last whose nucleus letter is
// stressed (and lies within `limit` letters), or -1.
std::int32_t marked_stress(const LetterString& s, const WordPhones& out, std::size_t limit) {
    std::int32_t stressed = -1;
    for (std::size_t k = 0; k < out.nuclei.size(); ++k) {
        const auto letter = static_cast<std::size_t>(out.letter_of_phone[out.nuclei[k]]);
        if (letter < limit && (s.flags[letter] & kStressed) != 0)
            stressed = static_cast<std::int32_t>(k);
    }
    return stressed;
}

}  // namespace

void phonemize(const std::u32string& word, const std::vector<std::uint8_t>& letter_flags,
               const Lexicon* user_lexicon, bool spelled, WordPhones& result,
               const char32_t* reading, Capital capital) {
    result = WordPhones{};
    LetterString s;
    s.spelled = spelled;
    s.foreign = word.find_first_of(U"ćđ") != std::u32string::npos;

    bool typed = false;
    for (std::size_t i = 0; i < word.size() && i < letter_flags.size(); ++i)
        typed = typed || letter_flags[i] != 0;

    std::size_t limit = 0;  // letters whose stress marks count
    if (typed) {
        s.letters = word;
        s.flags.assign(word.size(), 0);
        for (std::size_t i = 0; i < word.size() && i < letter_flags.size(); ++i)
            s.flags[i] = typed_flag(word[i], letter_flags[i]);
        limit = word.size();
    } else {
        std::u32string found;
        std::size_t stem_length = 0;
        std::u32string letters;
        std::vector<std::uint8_t> flags;
        if (find_reading(word, user_lexicon, spelled, reading, capital, s.foreign, found,
                         stem_length) &&
            stem_length <= word.size() && parse_notation(found, letters, flags)) {
            s.reading_length = letters.size();
            s.letters = letters + word.substr(stem_length);
            s.flags = flags;
            s.flags.resize(s.letters.size(), 0);
            if (stem_length < word.size()) apply_stem_rest(s, word.substr(stem_length));
            limit = s.reading_length;
        } else {
            s.letters = word;
            s.flags.assign(word.size(), 0);
            s.capitalised = capital != Capital::kNone;
        }
    }

    // A spelled letter name keeps its l: el is [ɛl], never [ɛu̯] (LCD, NLB).
    if (spelled)
        for (std::size_t i = 0; i < s.letters.size(); ++i)
            if (s.letters[i] == U'l' && (s.flags[i] & kSpokenW) == 0) s.flags[i] |= kHardL;

    std::int32_t non_candidate = -1;
    map_letters(s, result, non_candidate);
    result.stressed = marked_stress(s, result, limit);
    if (result.stressed < 0) result.stressed = stress_by_rules(s, result, non_candidate, capital);
    finish_word(s, result);
}

std::int32_t find_ovic(const std::u32string& word) {
    static constexpr std::array<std::u32string_view, 21> kEndings = {
        U"evimi", U"evega", U"evemu", U"evem", U"evih", U"evim", U"ema", U"ama", U"eva", U"evo",
        U"evi",   U"eve",   U"em",    U"om",   U"ev",   U"ih",   U"a",   U"u",   U"i",   U"e",
        U""};
    for (const std::u32string_view ending : kEndings) {
        if (!ends_with(word, ending)) continue;
        const std::size_t before = word.size() - ending.size();
        if (before < 5) continue;
        const char32_t vowel = word[before - 4];
        const char32_t last = word[before - 1];
        if ((vowel == U'e' || vowel == U'o') && word[before - 3] == U'v' &&
            word[before - 2] == U'i' && (last == U'c' || last == U'ć' || last == U'č'))
            return static_cast<std::int32_t>(before - 4);
    }
    return -1;
}

bool name_ending_ok(const std::u32string& ending) {
    static const std::unordered_set<std::u32string> kNameEndings = [] {
        std::unordered_set<std::u32string> set;
        for (const char32_t* e :
             {U"evimi", U"ovimi", U"inimi", U"evega", U"ovega", U"inega", U"evemu", U"ovemu",
              U"inemu", U"evem",  U"ovem",  U"inem",  U"evih",  U"ovih",  U"inih",  U"evim",
              U"ovim",  U"inim",  U"eva",   U"evo",   U"evi",   U"eve",   U"ova",   U"ovo",
              U"ovi",   U"ove",   U"ina",   U"ino",   U"ini",   U"ine",   U"ega",   U"emu",
              U"imi",   U"ima",   U"ama",   U"ami",   U"ema",   U"oma",   U"ah",    U"am",
              U"em",    U"om",    U"ih",    U"im",    U"ov",    U"ev",    U"in",    U"ijo",
              U"jo",    U"a",     U"e",     U"i",     U"o",     U"u",     U""})
            set.insert(e);
        return set;
    }();
    if (kNameEndings.count(ending) != 0) return true;
    // A stem may end in a consonant the name's forms add (lj, nj or one letter).
    const std::size_t k =
        (ending.compare(0, 2, U"lj") == 0 || ending.compare(0, 2, U"nj") == 0) ? 2 : 1;
    return ending.size() > k && !is_vowel(ending[k]) && kNameEndings.count(ending.substr(k)) != 0;
}

}  // namespace tralmek::formant::slovenian
