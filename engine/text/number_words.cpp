// Cardinal numbers: digits, teens, tens, hundreds, groups of three and the
// long-scale words up to the centilion.
#include <string>

#include "text/croatian_numbers.h"
#include "text/number_text.h"
#include "text/number_words_tables.h"

namespace tralmek {

namespace {

// Group s, counted from the right, takes scale type s - 1, so kLargestScaleType + 2 groups of
// three digits still have words; the value 60 means 20 groups and a largest type of 18.
constexpr std::size_t kMaxScaledDigits = 3 * (tables::kLargestScaleType + 2);  // 60

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }
bool is_nonzero_digit(char c) { return c >= '1' && c <= '9'; }

// Column of the word tables; an unknown dialect reads as Croatian.
std::size_t column(std::uint32_t dialect) { return dialect <= 3 ? dialect : 0; }

// Digits 1 to 4 each get their own ending column; 0, 5 to 9 and any other byte share column 4.
std::size_t ending_index(char m) {
    switch (m) {
        case '1': return 0;
        case '2': return 1;
        case '3': return 2;
        case '4': return 3;
        default: return 4;
    }
}

// Replaces the word after the last space of `text`.
void replace_last_word(std::string& text, std::string_view word) {
    // With no space the whole text is the last word: jedan becomes jedna, and dvadeset jedan
    // becomes dvadeset jedna.
    const std::size_t cut = text.rfind(' ');
    text.erase(cut == std::string::npos ? 0 : cut + 1);
    text += word;
}

void append_word(std::string& out, std::string_view word) {
    // Dropping empty words means a missing hundreds or tens part leaves no double space.
    if (word.empty()) return;
    if (!out.empty()) out += ' ';
    out += word;
}

}  // namespace

std::string CroatianNumbers::digit_to_word(char ch) const {
    if (!is_digit_char(ch)) return {};
    return std::string(tables::kDigitWords[ch - '0'][column(dialect)]);
}

std::string CroatianNumbers::digit_name(char ch) const {
    // Only digit-by-digit reading passes through here; counting uses digit_to_word and the table
    // word for 2.
    if (ch == '2' && slovenian()) return "dve";
    return digit_to_word(ch);
}

std::string CroatianNumbers::zero_word() const { return digit_to_word('0'); }

std::string CroatianNumbers::slovenian_compound_unit(char ch) const {
    if (!is_nonzero_digit(ch)) return {};
    return std::string(tables::kSlovenianCompoundUnits[ch - '0']);
}

std::string CroatianNumbers::teens_to_words(char units) const {
    if (!is_nonzero_digit(units)) return {};
    return std::string(tables::kTeenWords[units - '0'][column(dialect)]);
}

std::string CroatianNumbers::tens_to_words(char tens) const {
    if (!is_nonzero_digit(tens)) return {};
    return std::string(tables::kTensWords[tens - '0'][column(dialect)]);
}

std::string CroatianNumbers::hundreds_word(char hundreds) const {
    if (!is_nonzero_digit(hundreds)) return {};
    return std::string(tables::kHundredsWords[hundreds - '0'][column(dialect)]);
}

std::string CroatianNumbers::two_digit_to_words(std::string_view digits) const {
    if (digits.size() != 2 || !is_valid_number(digits)) return {};
    const char tens = digits[0];
    const char units = digits[1];
    // Order matters: a zero units digit gives the tens word alone (00 gives empty text), a zero
    // tens digit the unit word (07), a tens digit 1 the teen word.
    if (units == '0') return tens_to_words(tens);
    if (tens == '0') return digit_to_word(units);
    if (tens == '1') return teens_to_words(units);
    // For 25 this joins the unit word for 5, in and the tens word for 2 with no spaces.
    if (slovenian()) return slovenian_compound_unit(units) + "in" + tens_to_words(tens);
    return tens_to_words(tens) + " " + digit_to_word(units);
}

std::string CroatianNumbers::three_digit_to_words(std::string_view digits) const {
    if (digits.size() != 3 || !is_valid_number(digits)) return {};
    // For 0 the hundreds word is empty, so 045 reads as 45 and 100 as the hundreds word alone.
    std::string out = hundreds_word(digits[0]);
    append_word(out, two_digit_to_words(digits.substr(1)));
    return out;
}

std::string CroatianNumbers::group_to_words(std::string_view digits) const {
    switch (digits.size()) {
        case 1: return digit_to_word(digits[0]);
        case 2: return two_digit_to_words(digits);
        case 3: return three_digit_to_words(digits);
        default: return {};
    }
}

std::string CroatianNumbers::get_thousand_variant(char m) const {
    return std::string(tables::kThousandEndings[column(dialect)][ending_index(m)]);
}

std::string CroatianNumbers::get_million_variant(std::string_view prefix, char m) const {
    return std::string(prefix) +
           std::string(tables::kMillionEndings[column(dialect)][ending_index(m)]);
}

std::string CroatianNumbers::get_milliard_variant(std::string_view prefix, char m) const {
    return std::string(prefix) +
           std::string(tables::kMilliardEndings[column(dialect)][ending_index(m)]);
}

std::string CroatianNumbers::get_large_number_suffix(int type, char m) const {
    if (type == 0) return get_thousand_variant(m);
    if (type < 0 || type > tables::kLargestScaleType) return {};
    const std::string_view prefix = tables::kScalePrefixes[type];
    // Odd types and types from 11 up take million endings; types 2, 4, 6, 8 and 10 take milliard
    // endings.
    const bool million = (type % 2 == 1) || type >= 11;
    return million ? get_million_variant(prefix, m) : get_milliard_variant(prefix, m);
}

bool CroatianNumbers::is_feminine_scale(int type) const {
    // Thousands are feminine except in Slovenian; the milliard-ending types are feminine in every
    // dialect.
    if (type == 0) return !slovenian();
    return type == 2 || type == 4 || type == 6 || type == 8 || type == 10;
}

std::string_view CroatianNumbers::remove_leading_zeros(std::string_view digits) {
    // At least one digit is kept (000 becomes 0, 0012 becomes 12); the digits are not checked.
    if (digits.size() <= 1) return digits;
    std::size_t i = 0;
    while (i + 1 < digits.size() && digits[i] == '0') ++i;
    return digits.substr(i);
}

bool CroatianNumbers::is_valid_number(std::string_view digits) {
    if (digits.empty()) return false;
    for (char c : digits)
        if (!is_digit_char(c)) return false;
    return true;
}

std::string CroatianNumbers::spell_digit_string(std::string_view digits) const {
    std::string out;
    out.reserve(digits.size() * 6);
    for (char c : digits) append_word(out, digit_name(c));
    return out;
}

std::string CroatianNumbers::process_number_groups(std::string_view digits) const {
    if (!is_valid_number(digits)) return {};
    const std::string_view d = remove_leading_zeros(digits);
    if (d == "0") return zero_word();
    // Past the centilions there are no scale words: reading the groups without
    // them would garble the number, so such a number is read digit by digit.
    if (d.size() > kMaxScaledDigits) return spell_digit_string(d);

    const std::size_t n = d.size();
    // Groups are cut from the left, the first taking the remainder: 1234567 gives 1, 234 and 567
    // with s = 2, 1, 0.
    const std::size_t groups = (n + 2) / 3;
    const std::size_t first_len = n - 3 * (groups - 1);
    std::string out;
    std::size_t at = 0;
    for (std::size_t i = 0; i < groups; ++i) {
        const std::size_t len = i == 0 ? first_len : 3;
        std::string_view group = d.substr(at, len);
        at += len;
        const int s = static_cast<int>(groups - 1 - i);
        while (!group.empty() && group[0] == '0') group.remove_prefix(1);
        // An all-zero group is skipped with its scale word, so 1000000 reads only the scale word
        // of its first group.
        if (group.empty()) continue;

        const bool single = group.size() == 1;
        const char units = group.back();
        const char tens = single ? '0' : group[group.size() - 2];
        const bool teen = !single && tens == '1';
        const bool tens_zero = single || tens == '0';
        const bool not_lone_one = !single || units != '1';

        // A lone 1 before a scale word is not spoken: 1000 gives only the thousand word, picked
        // with m = 1.
        if (!(single && units == '1' && s > 0)) {
            std::string words = group_to_words(group);
            if (s > 0) {
                if (!slovenian()) {
                    // Same scales as is_feminine_scale; teens keep their word, so 21000 reads
                    // dvadeset jedna while 12000 stays unchanged.
                    const bool feminine = s == 1 || (s % 2 == 1 && s <= 11);
                    if (feminine && !teen && (units == '1' || units == '2'))
                        replace_last_word(words, units == '1' ? "jedna"
                                                 : serbian()  ? "dve"
                                                              : "dvije");
                } else if (tens_zero && units >= '1' && units <= '4') {
                    // Only groups ending in 1 to 4 after a zero tens digit change; thousands take
                    // tri and štiri but en and dva.
                    const bool f = s % 2 == 1 && s >= 3 && s <= 11;
                    std::string_view w;
                    if (units == '1') w = f ? "ena" : "en";
                    else if (units == '2') w = f ? "dve" : "dva";
                    else if (units == '3') w = (f || s == 1) ? "tri" : "trije";
                    else w = (f || s == 1) ? "štiri" : "štirje";
                    replace_last_word(words, w);
                }
            }
            append_word(out, words);
        }
        if (s > 0) {
            char m = units;
            // 21000 takes the column-4 ending while 1000 takes column 0; in Slovenian any nonzero
            // tens digit also gives column 4, so 25000 does.
            if (teen) m = '0';
            else if (units == '1' && not_lone_one && s == 1) m = '0';
            if (slovenian() && !tens_zero) m = '0';
            append_word(out, get_large_number_suffix(s - 1, m));
        }
    }
    return out;
}

std::string CroatianNumbers::number_to_words(std::string_view digits) const {
    return process_number_groups(digits);
}

std::string CroatianNumbers::digit_group_to_words(std::string_view digits) const {
    if (digits.size() == 1) return digit_name(digits[0]);
    std::string out;
    // Each leading zero except the last digit is read as the zero word: 007 gives zero, zero, then
    // the word for 7, and 00 gives zero twice.
    while (digits.size() >= 2 && digits[0] == '0') {
        out += zero_word();
        out += ' ';
        digits.remove_prefix(1);
    }
    out += process_number_groups(digits);
    return out;
}

void CroatianNumbers::feminine_two(std::string& text) {
    const std::size_t n = text.size();
    if (n < 3 || text.compare(n - 3, 3, "dva") != 0) return;
    // Only a whole last word changes: dvadeset dva becomes dvadeset dve, while a longer word
    // ending in dva is left alone.
    if (n == 3 || text[n - 4] == ' ') text[n - 1] = 'e';
}

std::string CroatianNumbers::separator_words(char separator) const {
    if (separator == '.') return "\xE2\x80\xA4";  // U+2024 ONE DOT LEADER
    // Every byte other than the dot, comma included, gets the spaced comma word.
    return slovenian() ? " vejica " : " zarez ";
}

}  // namespace tralmek
