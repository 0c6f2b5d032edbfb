// Which single periods end a clause. A period glued to what follows usually
// belongs to an abbreviation, a number or a name; a period before a space
// usually ends the sentence, except after an initial before a name and after
// an abbreviation that the sentence plainly goes on from ("komp. os. za",
// "Rec. 709").
#include "core/clause_periods.h"

#include "core/inflection_processor.h"

namespace tralmek {

namespace {

bool is_ascii_alnum(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

bool is_ascii_letter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }

bool is_digit(char32_t c) { return c >= U'0' && c <= U'9'; }

// Latin and Cyrillic letters, the scripts of the four languages.
bool is_letter(char32_t c) {
    return is_ascii_letter(c) || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) ||
           (c >= 0x400 && c <= 0x4FF);
}

bool is_upper_letter(char32_t c) {
    if (c >= U'A' && c <= U'Z') return true;
    if (c >= 0xC0 && c <= 0xDE) return c != 0xD7;
    if (c >= 0x100 && c <= 0x137) return c % 2 == 0;
    if (c >= 0x139 && c <= 0x148) return c % 2 == 1;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 0;
    if (c == 0x178) return true;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 1;
    return c >= 0x400 && c <= 0x42F;
}

bool is_upper_for_abbrev(char32_t c) {
    return (c >= U'A' && c <= U'Z') || c == U'Ć' || c == U'Č' || c == U'Đ' || c == U'Š' ||
           c == U'Ž' || (c >= 0x400 && c <= 0x42F);
}

bool is_opening_mark(char32_t c) {
    switch (c) {
        case U'"': case U'\'': case U'(': case U'[': case U'{': case U'<':
        case 0x2018: case 0x201A: case 0x201C: case 0x201E: case 0x2039: case 0x00AB:
        case 0x00BB: case 0x203A:
            return true;
        default:
            return false;
    }
}

// Start of the run of letters that ends right before `end`.
std::size_t word_start(const std::u32string& t, std::size_t end) {
    std::size_t w = end;
    while (w > 0 && is_letter(t[w - 1])) --w;
    return w;
}

bool is_lower_letter(char32_t c) { return is_letter(c) && !is_upper_letter(c); }

bool is_vowel(char32_t c) {
    switch (c) {
        case U'a': case U'e': case U'i': case U'o': case U'u':
        case U'\u0430': case U'\u0435': case U'\u0438': case U'\u043E': case U'\u0443':
            return true;
        default:
            return false;
    }
}

// A word of up to four letters in lower case, its first letter perhaps a
// capital, before the period: an abbreviation such as "komp.", "os.",
// "maks." or "Rec.". Abbreviations are cut before a vowel, so one ending in
// a vowel ("dve.", "ovo.") is a word that ends its sentence.
bool is_abbreviation_word(const std::u32string& t, std::size_t w, std::size_t end) {
    if (end == w || end - w > 4 || is_vowel(t[end - 1])) return false;
    bool lower = false;
    for (std::size_t k = w; k < end; ++k) {
        if (is_lower_letter(t[k])) lower = true;
        else if (k > w) return false;
    }
    return lower;
}

bool is_minus(char32_t c) { return c == U'-' || c == 0x2212; }

// What shows that the sentence goes on after an abbreviation's period: a
// lower-case word, a number, "=" or a bracket opening on either.
bool sentence_goes_on(const std::u32string& t, std::size_t k) {
    const auto at = [&](std::size_t m) { return m < t.size() ? t[m] : char32_t{0}; };
    const char32_t c = at(k);
    if (is_lower_letter(c) || is_digit(c) || c == U'=') return true;
    if (is_minus(c)) return is_digit(at(k + 1));
    if (c == U'(' || c == U'[') return is_lower_letter(at(k + 1)) || is_digit(at(k + 1));
    return false;
}

// The single capital letter at w stands where an initial does: first in its
// clause, after another initial, or after a capitalised word.
bool letter_in_initial_position(const std::u32string& t, std::size_t start, std::size_t w) {
    std::size_t q = w;
    while (q > start && (is_unicode_space(t[q - 1]) || is_opening_mark(t[q - 1]))) --q;
    if (q <= start) return true;
    const char32_t before = t[q - 1];
    if (before == U'.') {
        if (q < 2 || !is_upper_letter(t[q - 2])) return false;
        return q == 2 || (!is_letter(t[q - 3]) && !is_digit(t[q - 3]));
    }
    if (q == w || !is_letter(before)) return false;
    return is_upper_letter(t[word_start(t, q)]);
}

}  // namespace

bool glued_period_stays_inside(const std::u32string& t, std::size_t i, std::size_t j) {
    const char32_t next = j < t.size() ? t[j] : 0;
    if (i > 0) {
        const char32_t before = t[i - 1];
        const bool word_char = is_ascii_letter(before) || is_digit(before) || before >= 0x80;
        if (word_char) {
            const bool single = (i - 1 == 0) || (t[i - 2] < 0x80 && !is_ascii_alnum(t[i - 2]));
            if (single) return true;
        }
        // A file or object name: "gschemas.compiled", "org.freedesktop.DBus".
        if (is_letter(before) && is_letter(next)) return true;
    }
    // "min.=5": an abbreviation before a sign that goes on with a value.
    if (next == U'=' && is_abbreviation_word(t, word_start(t, i), i)) return true;
    // A name that begins with its dot (".desktop") cannot follow a sentence end.
    if ((i == 0 || is_unicode_space(t[i - 1]) || is_opening_mark(t[i - 1])) && is_letter(next))
        return true;
    std::size_t k = j;
    while (k < t.size() && !(t[k] < 0x80 && !is_ascii_alnum(t[k]))) ++k;
    const std::size_t len = k - j;
    if (len < 1 || len > 5) return false;
    bool has_non_digit = false, has_upper = false, has_other = false;
    for (std::size_t m = j; m < k; ++m) {
        const char32_t c = t[m];
        if (!is_digit(c)) has_non_digit = true;
        if (is_upper_for_abbrev(c)) has_upper = true;
        else if (!is_digit(c)) has_other = true;
    }
    return has_non_digit && !(has_upper && has_other);
}

bool spaced_period_stays_inside(const std::u32string& t, std::size_t start, std::size_t i) {
    const std::size_t n = t.size();
    std::size_t k = i + 1;
    while (k < n && is_unicode_space(t[k]) && !is_line_break(t[k])) ++k;
    if (k == n || k == i + 1 || is_line_break(t[k])) return false;
    const char32_t next = t[k];
    const std::size_t w = word_start(t, i);
    if (w == i || (w > 0 && is_digit(t[w - 1]))) return false;

    if (is_abbreviation_word(t, w, i) && sentence_goes_on(t, k)) return true;

    // An initial: one capital letter before a capitalised word.
    if (i - w != 1 || !is_upper_letter(t[w]) || !is_upper_letter(next)) return false;
    return letter_in_initial_position(t, start, w);
}

}  // namespace tralmek
