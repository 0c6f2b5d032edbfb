// Roman numerals read as ordinals in Croatian, Serbian and Bosnian text:
// "II. svjetski rat", "Ivan Pavao II.", "u XX veku", "kralj Petar II". Only where
// the words around them show a numeral. Letters that are as often an
// abbreviation (CD, CV, XL ...), a single I, V or X unless it follows a name
// with its period, and anything in a clause written in capitals stay
// letters.
#include <array>
#include <string>

#include "text/clause_capitals.h"
#include "text/croatian_numbers.h"
#include "text/number_context_hr_rules.h"
#include "text/number_nouns.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

unsigned letter_value(unsigned char c) {
    switch (c) {
        case 'I': return 1;
        case 'V': return 5;
        case 'X': return 10;
        case 'L': return 50;
        case 'C': return 100;
        case 'D': return 500;
        case 'M': return 1000;
        default: return 0;
    }
}

std::string to_roman(unsigned v) {
    static constexpr std::array<std::pair<unsigned, std::string_view>, 13> kParts{{
        {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
        {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}}};
    std::string out;
    for (const auto& [value, letters] : kParts)
        while (v >= value) {
            out += letters;
            v -= value;
        }
    return out;
}

// Value of an upper-case numeral written the usual way (XIX, not XVIIII);
// 0 for anything else.
unsigned roman_value(std::string_view s) {
    if (s.empty() || s.size() > 12) return 0;
    unsigned total = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned v = letter_value(static_cast<unsigned char>(s[i]));
        if (v == 0) return 0;
        const unsigned next =
            i + 1 < s.size() ? letter_value(static_cast<unsigned char>(s[i + 1])) : 0;
        if (v < next) total -= v;
        else total += v;
    }
    return total > 0 && total < 4000 && to_roman(total) == s ? total : 0;
}

// Abbreviations that happen to be numerals.
bool is_abbreviation(std::string_view s) {
    static constexpr std::string_view kLetters[] = {"CD", "CV", "CC", "DC", "MC", "MD", "XL"};
    for (std::string_view a : kLetters)
        if (s == a) return true;
    return false;
}

// Pronouns and words that look like numerals (MI, VI); letters in text
// written in capitals.
bool is_capital_word(std::string_view s) {
    return s == "MI" || s == "VI" || s == "LI" || s == "DI";
}

bool only_ivx(std::string_view s) {
    return s.find_first_not_of("IVX") == std::string_view::npos;
}

// A name written with a capital and then lower-case letters (Pavao, Petar)
// directly before the numeral. The first word of a clause is written with a
// capital whatever it is, so there it counts as a name only when the numeral
// carries its period and the sentence goes on in lower case (Luj XIV. bio je
// kralj). Rulers' numerals are written with I, V and X; after a name CLI or
// MDI is a program's abbreviation.
bool is_name_before(std::string_view text, const PrevWord& p, bool sentence_goes_on) {
    if (p.word.empty()) return false;
    if (!p.capital) return false;
    const std::string_view written = text.substr(p.start, p.end - p.start);
    bool lower = false;
    for (std::size_t i = 1; i < written.size(); ++i) {
        const char32_t cp = utf8_code_point_at(written, i);
        if (is_upper_letter(cp)) return false;  // AirKey, PackageKit
        lower = lower || is_lower_letter(cp);
    }
    if (!lower) return false;
    const bool first = p.before == 0 || hr_context::is_sentence_break(byte_at(text, p.before - 1));
    return !first || sentence_goes_on;
}

// The ordinal ending a ruler's name asks for: Pavao II. drugi, Pavla II.
// drugog, Pavlom II. drugim, Elizabeta II. druga, Elizabetom II. drugom.
std::string ending_after_name(std::string_view name) {
    if (is_female_ruler_name(name)) {
        if (ends_with(name, "om")) return "Om";
        switch (name.back()) {
            case 'e': return "e";
            case 'i': return "oj";
            case 'u': return "u";
            default: return "a";
        }
    }
    if (ends_with(name, "om") || ends_with(name, "em")) return "im";
    switch (name.back()) {
        case 'a': return "og";
        case 'u': return "om";
        default: return "i";
    }
}

// Without a period only a preposition before the numeral (u XX veku) tells
// that the word after it is the noun it counts.
bool is_preposition(std::string_view w) {
    const NumberWordSets& sets = number_word_sets();
    return sets.hr_genitive_prepositions.contains(w) ||
           sets.hr_locative_prepositions.contains(w) ||
           sets.hr_dative_prepositions.contains(w) ||
           sets.hr_instrumental_prepositions.contains(w);
}

bool is_range_joiner(std::string_view w) {
    return w == "i" || w == "ili" || w == "do" || w == "te" || w == "odnosno";
}

}  // namespace

std::size_t CroatianNumbers::roman_numeral_at(std::string_view text, std::size_t pos,
                                              std::string& out,
                                              ClauseCapitals& capitals) const {
    if (slovenian() || letter_value(byte_at(text, pos)) == 0) return 0;
    if (pos > 0) {
        const unsigned char b = byte_at(text, pos - 1);
        if (is_word_byte(b) || b == '-' || b == '/' || b == '.' || b == '_' || b == '\'' ||
            b == '@')
            return 0;
    }
    std::size_t end = pos;
    while (end < text.size() && end - pos < 16 && letter_value(byte_at(text, end)) != 0) ++end;
    const unsigned char after = byte_at(text, end);
    if (is_word_byte(after) || after == '-' || after == '\'' || after == '_') return 0;
    const std::string_view letters = text.substr(pos, end - pos);
    const unsigned value = roman_value(letters);
    const bool single = letters.size() == 1;
    if (value == 0 || is_abbreviation(letters) || value > 2030) return 0;
    if (single && letters != "I" && letters != "V" && letters != "X") return 0;
    if (capitals.in_capitals(text, pos, end)) return 0;

    const PrevWord prev = prev_word(text, pos);
    const std::string& prevL = prev.word;  // lower-case already
    if (is_capital_word(letters)) {
        // MI, VI ... beside a word in capitals are words of a heading.
        const NextWord next = next_word(text, byte_at(text, end) == '.' ? end + 1 : end);
        const auto all_capitals = [](std::string_view w) {
            if (w.size() < 2) return false;
            for (std::size_t i = 0; i < w.size(); ++i)
                if (is_lower_letter(utf8_code_point_at(w, i))) return false;
            return true;
        };
        if (all_capitals(text.substr(prev.start, prev.end - prev.start)) ||
            all_capitals(next.word))
            return 0;
    }

    const bool dot = after == '.';
    const NextWord next = next_word(text, dot ? end + 1 : end);
    const bool next_capital = is_upper_letter(utf8_code_point_at(text, next.start));
    std::string ending;
    // "Dio II. i III." at a sentence start counts parts, not rulers.
    const bool goes_on = dot && next.starts_lower && !is_range_joiner(lower_word(next.word));
    if (is_name_before(text, prev, goes_on) && only_ivx(letters) && value <= 39) {
        // Karlo V., Pio X.; but Ivan V. Horvat has an initial, and without
        // its period a single letter names a model (System V, AirKey V).
        if (single && (next_capital || !dot)) return 0;
        ending = ending_after_name(prevL);
    } else if (single) {
        return 0;
    } else if (next.starts_lower && (dot || (only_ivx(letters) && value <= 39 &&
                                             is_preposition(prevL)))) {
        const std::string nextL = lower_word(next.word);
        // "XIX. i XX. stoljeće": both read with the ending of the noun after
        // the second.
        if (dot && is_range_joiner(nextL)) {
            const NextWord second = next_word(text, next.end);
            const unsigned second_value =
                is_abbreviation(second.word) ? 0 : roman_value(second.word);
            if (second_value != 0 && byte_at(text, second.end) == '.') {
                const NextWord noun = next_word(text, second.end + 1);
                if (!noun.starts_lower) return 0;
                ending = hr_ordinal_ending(prevL, lower_word(noun.word), serbian());
                if (ending.empty()) return 0;
                std::string words = hr_ordinal(std::to_string(value), ending);
                words += ' ';
                words += nextL;
                words += ' ';
                words += hr_ordinal(std::to_string(second_value), ending);
                const std::size_t r = consume_date_dot(text, second.end, words);
                out += words;
                return r;
            }
        }
        ending = hr_ordinal_ending(prevL, nextL, serbian());
    }
    if (ending.empty()) return 0;

    std::string words = hr_ordinal(std::to_string(value), ending);
    const std::size_t r = dot ? consume_date_dot(text, end, words) : end;
    out += words;
    return r;
}

}  // namespace tralmek
