// Slovenian unit abbreviations after a number (km, kg, min, h ...) read as
// their unit nouns, so the number and the noun agree: 2 km reads dva
// kilometra, 5 min pet minut, 90 km/h devetdeset kilometrov na uro.
// Not here: tisoč, bit and bajt, which are words written out, and px, dpi,
// fps, which are spelled.
#include <algorithm>
#include <array>
#include <iterator>

#include "text/number_slovenian.h"

namespace tralmek {

namespace {

// A unit noun's 13 forms, in the field order of SlUnit after the feminine
// flag: nominative singular, dual, plural, accusative plural, genitive
// plural, genitive singular, accusative singular, dative and locative
// singular, instrumental singular, dative and instrumental dual, dative,
// locative and instrumental plural.
#define TRALMEK_MASCULINE(abbr, stem, fleeting)                                                \
    SlUnit {                                                                                   \
        abbr, 0, fleeting, stem "a", stem "i", stem "e", stem "ov", stem "a", fleeting,        \
            stem "u", stem "om", stem "oma", stem "om", stem "ih", stem "i"                    \
    }
// A stem in -c takes -ev and -em for -ov and -om.
#define TRALMEK_MASCULINE_C(abbr, stem)                                                        \
    SlUnit {                                                                                   \
        abbr, 0, stem, stem "a", stem "i", stem "e", stem "ev", stem "a", stem, stem "u",      \
            stem "em", stem "ema", stem "em", stem "ih", stem "i"                              \
    }
#define TRALMEK_FEMININE(abbr, stem)                                                           \
    SlUnit {                                                                                   \
        abbr, 1, stem "a", stem "i", stem "e", stem "e", stem, stem "e", stem "o", stem "i",    \
            stem "o", stem "ama", stem "am", stem "ah", stem "ami"                             \
    }
// kWh: kilovatna ura, the adjective agreeing with the noun.
#define TRALMEK_WATT_HOUR(abbr, adj)                                                           \
    SlUnit {                                                                                   \
        abbr, 1, adj "a ura", adj "i uri", adj "e ure", adj "e ure", adj "ih ur",              \
            adj "e ure", adj "o uro", adj "i uri", adj "o uro", adj "ima urama",               \
            adj "im uram", adj "ih urah", adj "imi urami"                                      \
    }

// The abbreviations in lower case, matched without regard to case, except
// the one-letter ones, which are matched as written (see kOneLetter).
constexpr std::array kUnitWords{
    TRALMEK_MASCULINE("m", "metr", "meter"),
    TRALMEK_MASCULINE("cm", "centimetr", "centimeter"),
    TRALMEK_MASCULINE("mm", "milimetr", "milimeter"),
    TRALMEK_MASCULINE("dm", "decimetr", "decimeter"),
    TRALMEK_MASCULINE("km", "kilometr", "kilometer"),
    TRALMEK_MASCULINE("kg", "kilogram", "kilogram"),
    TRALMEK_MASCULINE("g", "gram", "gram"),
    TRALMEK_MASCULINE("dag", "dekagram", "dekagram"),
    TRALMEK_MASCULINE("mg", "miligram", "miligram"),
    TRALMEK_MASCULINE("l", "litr", "liter"),
    TRALMEK_MASCULINE("dl", "decilitr", "deciliter"),
    TRALMEK_MASCULINE("cl", "centilitr", "centiliter"),
    TRALMEK_MASCULINE("ml", "mililitr", "mililiter"),
    TRALMEK_MASCULINE("hl", "hektolitr", "hektoliter"),
    TRALMEK_MASCULINE("kb", "kilobajt", "kilobajt"),
    TRALMEK_MASCULINE("mb", "megabajt", "megabajt"),
    TRALMEK_MASCULINE("gb", "gigabajt", "gigabajt"),
    TRALMEK_MASCULINE("tb", "terabajt", "terabajt"),
    TRALMEK_MASCULINE("pb", "petabajt", "petabajt"),
    TRALMEK_MASCULINE_C("hz", "herc"),
    TRALMEK_MASCULINE_C("khz", "kiloherc"),
    TRALMEK_MASCULINE_C("mhz", "megaherc"),
    TRALMEK_MASCULINE_C("ghz", "gigaherc"),
    TRALMEK_MASCULINE("w", "vat", "vat"),
    TRALMEK_MASCULINE("kw", "kilovat", "kilovat"),
    TRALMEK_MASCULINE("mw", "megavat", "megavat"),
    TRALMEK_WATT_HOUR("kwh", "kilovatn"),
    TRALMEK_WATT_HOUR("mwh", "megavatn"),
    TRALMEK_MASCULINE("bar", "bar", "bar"),
    TRALMEK_MASCULINE("mbar", "milibar", "milibar"),
    TRALMEK_FEMININE("h", "ur"),
    TRALMEK_FEMININE("min", "minut"),
    TRALMEK_FEMININE("t", "ton"),
    TRALMEK_FEMININE("s", "sekund"),
    TRALMEK_FEMININE("sek", "sekund"),
    TRALMEK_FEMININE("ms", "milisekund"),
};

#undef TRALMEK_MASCULINE
#undef TRALMEK_MASCULINE_C
#undef TRALMEK_FEMININE
#undef TRALMEK_WATT_HOUR

// One-letter units as they are written; any other case is some other sign.
constexpr std::string_view kOneLetter[] = {"m", "g", "l", "L", "W", "h", "t", "s"};

bool is_ascii_word_byte(unsigned char c) { return is_ascii_letter(c) || is_ascii_digit(c); }

// The unit abbreviation of letters text[from, to), or null.
const SlUnit* unit_word(std::string_view text, std::size_t from, std::size_t to) {
    const std::string_view written = text.substr(from, to - from);
    if (written.size() == 1 &&
        std::find(std::begin(kOneLetter), std::end(kOneLetter), written) == std::end(kOneLetter))
        return nullptr;
    const std::string lower = ascii_lower(written);
    for (const SlUnit& u : kUnitWords)
        if (u.symbol == lower) return &u;
    return nullptr;
}

// End of the ASCII letters from pos.
std::size_t letters_end(std::string_view text, std::size_t pos) {
    while (pos < text.size() && is_ascii_letter(byte_at(text, pos))) ++pos;
    return pos;
}

}  // namespace

UnitMatch slovenian_unit_word_after_number(std::string_view text, std::size_t pos) {
    UnitMatch m;
    const std::size_t q = skip_spaces(text, pos);
    const std::size_t e = letters_end(text, q);
    if (e == q || (e < text.size() && (is_word_byte(byte_at(text, e)) || byte_at(text, e) == '_')))
        return m;
    const SlUnit* unit = unit_word(text, q, e);
    if (unit == nullptr) return m;
    // The one-letter "s" is also the preposition: a word after it ("5 s
    // prijatelji") makes it one.
    if (unit->symbol == "s" && next_word(text, e).starts_lower) return m;
    m.unit = unit;
    m.end = e;
    // km/h: the second unit in the accusative after "na".
    if (byte_at(text, e) == '/') {
        const std::size_t e2 = letters_end(text, e + 1);
        if (e2 > e + 1 && (e2 >= text.size() || !is_ascii_word_byte(byte_at(text, e2)))) {
            if (const SlUnit* per = unit_word(text, e + 1, e2); per != nullptr) {
                m.suffix = " na ";
                m.suffix += per->feminine ? per->accusative_one : per->one;
                m.end = e2;
            }
        }
    }
    return m;
}

}  // namespace tralmek
