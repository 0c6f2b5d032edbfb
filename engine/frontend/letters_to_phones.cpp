/*
 * Turns a token's letters into phones and syllable nuclei. Foreign letters q, w, x, y are first
 * respelled natively, each new letter keeping its source index and mark; the letters are then
 * walked left to right, joining dž, lj, nj unless a prefix or morpheme boundary splits them,
 * reading ije as one long syllable where the word allows, and giving syllabic r and a word-final l
 * or n a schwa nucleus. Letter-sound tokens take a shorter path to a consonant and an AX nucleus,
 * and count_syllables reuses the main path.
 */
#include "frontend/letters_to_phones.h"

#include <array>
#include <string_view>

#include "frontend/frontend.h"
#include "frontend/letters.h"

namespace tralmek::formant {

namespace {

using View = std::u32string_view;

bool starts_with(View word, View prefix) { return word.substr(0, prefix.size()) == prefix; }

bool is_vowel(char32_t c) { return is_vowel_letter(c); }

// "dž" across a prefix boundary: od-živjeti, pod-župan, nad-žeti.
bool dz_is_split(View word, std::size_t d) {
    static constexpr std::array<View, 4> kPrefixes{U"nad", U"pod", U"od", U"pred"};
    static constexpr std::array<View, 5> kRoots{U"\u017Eiv", U"\u017Enj", U"\u017Eup",
                                                U"\u017Ee\u0107", U"\u017Eet"};
    // The word splits only when a listed prefix ends exactly at the d and a listed root follows:
    // in "podžupan" d is 2, "pod" has 3 letters and "župan" starts with "žup".
    bool prefixed = false;
    for (View p : kPrefixes)
        if (p.size() == d + 1 && starts_with(word, p)) prefixed = true;
    if (!prefixed) return false;
    const View rest = word.substr(d + 1);
    for (View r : kRoots)
        if (starts_with(rest, r)) return true;
    return false;
}

// "nj" across a morpheme boundary: in-jekcija, kon-jugacija.
bool nj_is_split(View word, std::size_t n) {
    // back is how many letters before the n the text begins: in "konjugacija" n is 2 and back is
    // 2, so the match starts at 0.
    struct Row {
        View text;
        std::size_t back;
    };
    static constexpr std::array<Row, 6> kRows{{{U"injekc", 1},
                                               {U"injic", 1},
                                               {U"konjug", 2},
                                               {U"konjunk", 2},
                                               {U"vanjezi", 2},
                                               {U"tanjug", 2}}};
    for (const Row& r : kRows) {
        // Skipping rows that would start before the word keeps n - back from wrapping below zero.
        if (n < r.back) continue;
        if (starts_with(word.substr(n - r.back), r.text)) return true;
    }
    return false;
}

template <std::size_t N>
bool is_one_of(View word, const std::array<View, N>& list) {
    for (View w : list)
        if (word == w) return true;
    return false;
}

}  // namespace

bool is_consonant_letter(char32_t c) { return is_native_letter(c) && !is_vowel(c); }

// The caller checks that the letter is r; it is not syllabic before a vowel, j or r or after r,
// and it is syllabic at the start or after a consonant, as in "prst".
bool is_syllabic_r_at(const Token& token, std::size_t i) {
    const std::u32string& l = token.letters;
    if (l.size() < 2 || i >= l.size()) return false;
    const char32_t p = i > 0 ? l[i - 1] : 0;
    const char32_t n = i + 1 < l.size() ? l[i + 1] : 0;
    if ((n && is_vowel(n)) || p == U'r' || n == U'j' || n == U'r') return false;
    if (!p || !is_vowel(p)) return true;
    // After a vowel only "rđa" after a prefix (zarđao, nerđajući) is syllabic;
    // in Đorđe, Đurđevdan the r closes the syllable before đ.
    if (n != U'\u0111') return false;
    // In "zarđao" i is 2 and the prefix is "za", so the r is a nucleus.
    const std::u32string_view prefix = std::u32string_view(l).substr(0, i);
    return prefix == U"za" || prefix == U"ne" || prefix == U"neza";
}

// i indexes the i of "ije", and the caller makes sure all three letters fit; false keeps i and e
// as two syllables. Each test picks out endings or stems that stay two syllables, and a word
// passing them all reads ije as one.
bool ije_is_one_syllable(const std::u32string& text, std::size_t i) {
    const View word(text);
    const View rest = word.substr(i + 3);
    const View before = word.substr(0, i);

    if (rest.empty()) return false;
    if (is_vowel(rest[0])) return false;
    if (rest == U"m" || rest == U"\u0161" || rest == U"mo") return false;
    if (rest == U"te")
        return word == U"dijete" || word == U"svijete" || word == U"cvijete";
    // These endings stay two syllables only when a vowel comes before the ije.
    if (rest == U"g" || rest == U"ga" || rest == U"mu" || rest == U"h") {
        if (before.find_first_of(U"aeiouy") != View::npos) return false;
    }
    if (starts_with(rest, U"nt") || word == U"pacijenata") return false;
    if (rest[0] == U'r' && word.find(U"zvijer") == View::npos &&
        !starts_with(word, U"pomijer") && !starts_with(word, U"prije") &&
        !starts_with(word, U"poslije"))
        return false;
    if (starts_with(word, U"higijen") || starts_with(word, U"hijen") ||
        starts_with(word, U"danijel") || starts_with(word, U"gabrijel"))
        return false;
    // b plus ije plus n after a listed prefix, optionally behind ne, stays two syllables: in
    // "obijen" the prefix is "o", and the empty entry covers a word that starts with bijen.
    if (i > 0 && word[i - 1] == U'b' && rest[0] == U'n') {
        static constexpr std::array<View, 14> kBPrefixes{
            U"", U"o", U"u", U"do", U"iz", U"na", U"od", U"po", U"pre", U"pri", U"pro",
            U"raz", U"s", U"za"};
        View p = word.substr(0, i - 1);
        if (starts_with(p, U"ne")) p.remove_prefix(2);
        if (is_one_of(p, kBPrefixes)) return false;
    }
    if (i > 0 && word[i - 1] == U'v' && rest[0] == U'n') {
        static constexpr std::array<View, 12> kVPrefixes{
            U"raz", U"sa", U"za", U"u", U"pre", U"iz", U"po", U"od", U"oba", U"pod",
            U"nad", U"pri"};
        if (is_one_of(word.substr(0, i - 1), kVPrefixes)) return false;
    }
    // dijet- forms longer than 8 letters read one syllable; shorter ones ending in -ta, -ti, -tu,
    // -tom or -tama read two, so "dijeta" (rest "ta") is di-je-ta.
    if (starts_with(word, U"dijet") && word != U"dijete") {
        if (word.size() > 8) return true;
        return !(rest == U"ta" || rest == U"ti" || rest == U"tu" || rest == U"tom" ||
                 rest == U"tama");
    }
    return true;
}

// q becomes k, or kv when qu precedes a vowel, so "quiz" becomes "kviz"; w becomes v, x becomes
// ks, and y becomes j next to a vowel, else i keeping its mark; the marks of q, w and x are
// dropped.
void respell_token_letters(Token& token) {
    const std::u32string& old = token.letters;
    std::u32string letters;
    std::vector<std::uint8_t> marks;
    // For each new letter, the index of the letter it came from.
    std::vector<std::int32_t> sources;
    auto mark_of = [&token](std::size_t i) -> std::uint8_t {
        return i < token.marks.size() ? token.marks[i] : 0;
    };
    auto put = [&](char32_t c, std::uint8_t mark, std::size_t source) {
        letters += c;
        marks.push_back(mark);
        sources.push_back(static_cast<std::int32_t>(source));
    };
    for (std::size_t i = 0; i < old.size(); ++i) {
        const char32_t c = old[i];
        if (c == U'q') {
            put(U'k', 0, i);
            if (i + 2 < old.size() && old[i + 1] == U'u' && is_vowel(old[i + 2])) {
                put(U'v', 0, i + 1);
                ++i;
            }
        } else if (c == U'w') {
            put(U'v', 0, i);
        } else if (c == U'x') {
            put(U'k', 0, i);
            put(U's', 0, i);
        } else if (c == U'y') {
            const bool by_vowel = (i > 0 && is_vowel(old[i - 1])) ||
                                  (i + 1 < old.size() && is_vowel(old[i + 1]));
            if (by_vowel)
                put(U'j', 0, i);
            else
                put(U'i', mark_of(i), i);
        } else {
            put(c, mark_of(i), i);
        }
    }
    token.respelled = letters != old ? 1 : 0;
    // spelling is copied before letters is replaced, because old refers to token.letters.
    token.spelling = old;
    token.source_letters = std::move(sources);
    token.letters = std::move(letters);
    token.marks = std::move(marks);
}

// The first phone is the digraph or the first letter's consonant, followed by an AX nucleus tied
// to the last letter, so "lj" gives LJ AX and a vowel letter gives AX alone.
void fill_letter_name_phones(Token& token) {
    token.phones.clear();
    token.phone_letters.clear();
    token.nuclei.clear();
    const std::u32string& l = token.letters;
    std::optional<Ph> first = digraph_phone(l);
    if (!first && !l.empty()) first = consonant_phone(l[0]);
    if (first) token.add_phone(*first, 0, false);
    const auto last = static_cast<std::int32_t>(l.empty() ? 0 : l.size() - 1);
    token.add_phone(Ph::AX, last, true);
    token.stress_syllable = 0;
}

void fill_token_phones(Token& token) {
    if (token.letter_sound) {
        fill_letter_name_phones(token);
        return;
    }
    respell_token_letters(token);
    token.phones.clear();
    token.phone_letters.clear();
    token.nuclei.clear();
    // Marks are padded with zeros to the letter count so that marks[j] below stays in range.
    if (token.marks.size() < token.letters.size()) token.marks.resize(token.letters.size(), 0);

    const std::u32string& l = token.letters;
    const std::size_t n = l.size();
    std::size_t j = 0;
    while (j < n) {
        const char32_t c = l[j];
        const char32_t w = j + 1 < n ? l[j + 1] : 0;
        const auto at = static_cast<std::int32_t>(j);
        if (c == U'd' && w == U'\u017E' && !dz_is_split(l, j)) {
            token.add_phone(Ph::DZH, at, false);
            j += 2;
            continue;
        }
        if (c == U'l' && w == U'j') {
            token.add_phone(Ph::LJ, at, false);
            j += 2;
            continue;
        }
        if (c == U'n' && w == U'j' && !nj_is_split(l, j)) {
            token.add_phone(Ph::NJ, at, false);
            j += 2;
            continue;
        }
        // ije after a consonant becomes a J glide and a long E nucleus on the e, and the i's mark
        // moves to the e so that stress and length land on the nucleus letter.
        if (c == U'i' && w == U'j' && j + 2 < n && l[j + 2] == U'e' && j > 0 &&
            is_consonant_letter(l[j - 1]) && ije_is_one_syllable(l, j)) {
            token.add_phone(Ph::J, at, false);
            token.phones.back().glide = 1;
            token.add_phone(Ph::E, at + 2, true);
            token.phones.back().is_long = 1;
            token.marks[j + 2] |= token.marks[j];
            token.marks[j] = 0;
            j += 3;
            continue;
        }
        if (auto v = vowel_phone(c)) {
            token.add_phone(*v, at, true);
        } else if ((c == U'l' || c == U'n') && j + 1 == n && j > 0 &&
                   is_consonant_letter(l[j - 1]) && l[j - 1] != U'j' && l[j - 1] != U'l' &&
                   l[j - 1] != U'r') {
            // A final l or n after a consonant other than j, l or r gets a schwa nucleus before
            // it, which gives the word its last syllable.
            token.add_phone(Ph::SCHWA, at, true);
            token.add_phone(*consonant_phone(c), at, false);
        } else if (c == U'r' && is_syllabic_r_at(token, j)) {
            // Syllabic r is a schwa nucleus, then R and a second schwa, both marked syllabic; only
            // the first is a nucleus, so it counts as one syllable.
            token.add_phone(Ph::SCHWA, at, true);
            token.add_phone(Ph::R, at, false);
            token.phones.back().syllabic = 1;
            token.add_phone(Ph::SCHWA, at, false);
            token.phones.back().syllabic = 1;
        } else if (auto k = consonant_phone(c)) {
            token.add_phone(*k, at, false);
        }
        ++j;
    }
}

// Syllables are the nuclei of a throwaway token run through the same path, so "prst" counts one.
int count_syllables(const std::u32string& letters) {
    Token token(letters);
    fill_token_phones(token);
    return static_cast<int>(token.nuclei.size());
}

// These members only forward to the free functions and read no front-end state.
void Frontend::respell_foreign_letters(Token& token) const { respell_token_letters(token); }

void Frontend::token_phones(Token& token) const { fill_token_phones(token); }

void Frontend::letter_name_phones(Token& token) const { fill_letter_name_phones(token); }

}  // namespace tralmek::formant
