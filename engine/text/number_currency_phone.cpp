// Currency amounts (euros and dollars with signs, thousands separators and
// decimals), and the sign helpers shared with the phone and digit readers.
#include "text/number_currency_phone.h"

#include <algorithm>
#include <vector>

#include "text/croatian_numbers.h"
#include "text/number_slovenian.h"
#include "text/number_text.h"
#include "text/number_units.h"

namespace tralmek {

// Returns where a minus sign ending just before pos begins. An ASCII hyphen is one byte back, and
// the three-byte UTF-8 forms of U+2212 and U+2013 are three bytes back. A result equal to pos
// means no sign, and a pos past the end comes back unchanged.
std::size_t minus_sign_start(std::string_view text, std::size_t pos) {
    if (pos > text.size()) return pos;
    if (pos >= 1 && byte_at(text, pos - 1) == '-') return pos - 1;
    if (pos >= 3 && byte_at(text, pos - 3) == 0xE2) {
        const unsigned char b = byte_at(text, pos - 2);
        const unsigned char c = byte_at(text, pos - 1);
        if ((b == 0x88 && c == 0x92) || (b == 0x80 && c == 0x93)) return pos - 3;
    }
    return pos;
}

// A sign may stand at the text start or after one or more spaces. Otherwise the byte before
// decides: a letter, a digit or any byte of 0x80 or above refuses, so a sign glued to a word or
// number is not read as a sign.
bool sign_allowed_before(std::string_view text, std::size_t pos) {
    if (pos == 0) return true;
    if (pos > text.size()) return false;
    if (skip_spaces_back(text, pos) < pos) return true;
    const unsigned char c = byte_at(text, pos - 1);
    if (c >= 0x80 || is_ascii_letter(c) || is_ascii_digit(c)) return false;
    switch (c) {
        case '+': case ',': case '-': case '.': case '/': case '_':
            return false;
        default:
            return true;  // other punctuation, line breaks and control characters
    }
}

namespace {

// One currency spelling. kind is copied into CurrencyHit and CurrencyAmount, and letter_code marks
// the three-letter codes that need a word boundary around them.
struct CurrencyRow {
    std::string_view text;
    int kind;  // 1 euro, 2 dollar
    bool letter_code;
};

// Rows are scanned in order and the first match wins.
constexpr CurrencyRow kCurrencyTable[] = {
    {"\xE2\x82\xAC", 1, false},  // €
    {"$", 2, false},
    {"EUR", 1, true},
    {"USD", 2, true},
};

// A currency found in the text: kind 0 means no match, and start..end are the byte offsets of the
// sign or code.
struct CurrencyHit {
    int kind = 0;
    std::size_t start = 0;
    std::size_t end = 0;
};

// A currency sign or code that starts at pos; a letter code must stand alone.
CurrencyHit match_currency(std::string_view text, std::size_t pos) {
    for (const CurrencyRow& row : kCurrencyTable) {
        // pos is clamped, so a position at or past the end gives an empty tail and no match.
        if (!starts_with(text.substr(std::min(pos, text.size())), row.text)) continue;
        const std::size_t end = pos + row.text.size();
        // A letter code directly followed by a letter, digit or non-ASCII byte (EURO, USD5) is
        // skipped; symbols need no such check.
        if (row.letter_code && end < text.size()) {
            const unsigned char c = byte_at(text, end);
            if (c >= 0x80 || is_ascii_letter(c) || is_ascii_digit(c)) continue;
        }
        return {row.kind, pos, end};
    }
    return {};
}

// A currency sign or code that ends at pos (before an amount).
CurrencyHit currency_ending_at(std::string_view text, std::size_t pos) {
    for (const CurrencyRow& row : kCurrencyTable) {
        const std::size_t len = row.text.size();
        // The pos < len test keeps pos - len from wrapping below zero.
        if (pos < len || text.substr(pos - len, len) != row.text) continue;
        // A code before an amount must itself start at a boundary, so xEUR 5 gives no currency.
        if (row.letter_code && !sign_allowed_before(text, pos - len)) continue;
        return {row.kind, pos - len, pos};
    }
    return {};
}

// Length of a "-" or U+2212 at pos, or 0.
std::size_t trailing_minus_length(std::string_view text, std::size_t pos) {
    if (byte_at(text, pos) == '-') return 1;
    if (byte_at(text, pos) == 0xE2 && byte_at(text, pos + 1) == 0x88 &&
        byte_at(text, pos + 2) == 0x92)
        return 3;
    return 0;
}

// Kinds of separator between digit groups; Spaces covers a run of one or more spaces.
enum class Sep { Apostrophe, Dot, Comma, Spaces };

// A half-open range [from, to) of consecutive digits in the text.
struct Group {
    std::size_t from;
    std::size_t to;
    std::size_t size() const { return to - from; }
};

}  // namespace

// The Slovenian amount: the number with the noun in the case that the word
// before the amount governs (za 3 € reads za tri evre).
std::string slovenian_amount_words(const CroatianNumbers& reader, std::string_view text,
                                   const CurrencyAmount& amount, bool digit_mode) {
    // Only euros and dollars have a noun; any other kind gives an empty text, which the caller
    // treats as declining the amount.
    if (amount.kind != 1 && amount.kind != 2) return {};
    const SlUnit& unit = slovenian_unit_table()[amount.kind == 1 ? kUnitEuro : kUnitDollar];
    // The case is taken from the word before the whole prefix, so a sign or bracket between that
    // word and the digits does not hide it.
    const SlCase c = count_case(text, prev_word(text, amount.prefix_start));
    if (!digit_mode) {
        if (amount.decimal)
            return reader.slovenian_decimal(amount.integer, amount.fraction) + " " +
                   std::string(unit.after_decimal);
        return slovenian_count(reader, amount.integer, unit, {}, c);
    }
    // In digit mode the integer and fraction are spelled digit by digit, with vejica between them.
    std::string words = reader.spell_digit_string(amount.integer);
    if (amount.decimal) {
        words += " vejica ";
        words += reader.spell_digit_string(amount.fraction);
    }
    words += ' ';
    if (amount.decimal) {
        words += unit.after_decimal;
    } else {
        const std::string count = slovenian_count(reader, amount.integer, unit, {}, c);
        // Only the last word of the counted form is kept, which is the noun in the form the count
        // requires. If the count holds no space, rfind gives npos, npos + 1 wraps to 0, and the
        // whole text is kept.
        words += count.substr(count.rfind(' ') + 1);
    }
    return words;
}

std::size_t CroatianNumbers::convert_currency_number(std::string_view text, std::size_t pos,
                                                     std::string& out, bool digit_mode) const {
    // Returns the end of the amount, or 0 to leave the digit run at pos to the later readers.
    if (pos >= text.size() || !digit_at(text, pos)) return 0;

    // 1. Sign, bracket and currency before the digits, read backwards.
    bool has_sign = false;
    bool negative = false;
    bool positive = false;
    bool has_paren = false;
    int kind = 0;
    std::size_t prefix_start = pos;
    // Up to three steps walk back over at most one sign, one opening bracket and one currency, in
    // any order, skipping spaces before each. For -$5 the $ is found first and then the minus, so
    // prefix_start ends at the minus.
    for (int step = 0; step < 3; ++step) {
        const std::size_t q = skip_spaces_back(text, prefix_start);
        if (!has_sign) {
            if (const std::size_t s = minus_sign_start(text, q); s < q) {
                has_sign = negative = true;
                prefix_start = s;
                continue;
            }
            if (q > 0 && byte_at(text, q - 1) == '+') {
                has_sign = positive = true;
                prefix_start = q - 1;
                continue;
            }
        }
        if (!has_paren && q > 0 && byte_at(text, q - 1) == '(') {
            has_paren = true;
            prefix_start = q - 1;
            continue;
        }
        if (kind == 0) {
            if (const CurrencyHit hit = currency_ending_at(text, q); hit.kind != 0) {
                kind = hit.kind;
                prefix_start = hit.start;
                continue;
            }
        }
        break;
    }
    // The outermost prefix must itself start at a boundary, so a5 € and x-5 € are refused as a
    // whole.
    if (!sign_allowed_before(text, prefix_start)) return 0;

    // 2. Digit groups and their separators.
    std::vector<Group> groups{{pos, digit_run_end(text, pos)}};
    // groups[0] is the first digit run, and seps[i] lies between groups[i] and groups[i + 1].
    std::vector<Sep> seps;
    std::size_t p = groups[0].to;
    for (;;) {
        Sep sep;
        std::size_t q;
        const unsigned char c = byte_at(text, p);
        if (c == '\'') {
            sep = Sep::Apostrophe;
            q = p + 1;
        } else if (c == 0xE2 && byte_at(text, p + 1) == 0x80 && byte_at(text, p + 2) == 0x99) {
            sep = Sep::Apostrophe;  // U+2019
            q = p + 3;
        } else if (c == '.') {
            sep = Sep::Dot;
            q = p + 1;
        } else if (c == ',') {
            sep = Sep::Comma;
            q = p + 1;
        } else {
            q = skip_spaces(text, p);
            if (q == p) break;
            sep = Sep::Spaces;
        }
        if (!digit_at(text, q)) break;
        const std::size_t e = digit_run_end(text, q);
        // Apostrophes and spaces serve only as thousands separators. They are accepted only when
        // the first group has at most three digits and the new group has exactly three. So 12 345
        // is one number, while 1234 567 and 12 34 stop before the separator.
        if ((sep == Sep::Apostrophe || sep == Sep::Spaces) &&
            (groups[0].size() > 3 || e - q != 3))
            break;
        groups.push_back({q, e});
        seps.push_back(sep);
        p = e;
        // More than 105 groups makes the whole reading decline.
        if (groups.size() > 105) return 0;
    }
    // digits_end stays at the last digit, while end moves on over a following currency, minus or
    // bracket.
    const std::size_t digits_end = p;
    std::size_t end = p;

    // 3. Currency after the number; a minus between them makes it negative.
    if (kind == 0) {
        // A currency after the number is looked for only if none came before it. With no sign yet,
        // 5 -€ is also accepted and read as negative.
        const std::size_t s = skip_spaces(text, end);
        if (const CurrencyHit hit = match_currency(text, s); hit.kind != 0) {
            kind = hit.kind;
            end = hit.end;
        } else if (!has_sign) {
            if (const std::size_t ml = trailing_minus_length(text, s); ml != 0) {
                const CurrencyHit after = match_currency(text, skip_spaces(text, s + ml));
                if (after.kind != 0) {
                    kind = after.kind;
                    has_sign = negative = true;
                    end = after.end;
                }
            }
        }
    }
    // 4. A minus after the currency (5 € -).
    if (kind != 0 && !has_sign) {
        const std::size_t s = skip_spaces(text, end);
        if (const std::size_t ml = trailing_minus_length(text, s); ml != 0) {
            const std::size_t t = skip_spaces(text, s + ml);
            const unsigned char c = byte_at(text, t);
            // The minus after the currency counts only before the end of the text, or (after
            // spaces) before ASCII that is not a letter, digit or $. So in 5 € -3 or 5 € -x the
            // hyphen is left alone.
            if (t >= text.size() ||
                (c < 0x80 && c != '$' && !is_ascii_letter(c) && !is_ascii_digit(c))) {
                has_sign = negative = true;
                end = s + ml;
            }
        }
    }
    // 5. An amount in brackets is negative.
    if (has_paren) {
        // Brackets are accepted only around an amount with a currency and a closing ')'; otherwise
        // the reading declines. A + inside is overridden, so (+5 €) reads as minus.
        const std::size_t s = skip_spaces(text, end);
        if (kind == 0 || byte_at(text, s) != ')') return 0;
        end = s + 1;
        negative = true;
        positive = false;
    }
    // 6. Nothing may be glued to the end.
    if (end < text.size() && skip_spaces(text, end) == end) {
        // When a byte follows end with no space, a letter, digit, non-ASCII byte, colon,
        // underscore or decimal point there makes the reading decline.
        const unsigned char c = byte_at(text, end);
        if (c >= 0x80 || is_ascii_letter(c) || is_ascii_digit(c) || c == ':' || c == '_' ||
            is_decimal_point(text, end))
            return 0;
    }

    // 7. Which separator, if any, starts the decimal part.
    bool decimal = false;
    // Only the last separator can open a decimal part, and only if it is a dot or comma used once.
    // With several separators, as in 1.234,56, it is decimal. A lone separator before three digits
    // stays thousands for 1.000 € and 1,000 $, but 1,000 € and 1.5 € read as decimals.
    if (!seps.empty()) {
        const Sep last = seps.back();
        if ((last == Sep::Dot || last == Sep::Comma) &&
            std::count(seps.begin(), seps.end(), last) == 1) {
            const bool three = groups.back().size() == 3;
            if (seps.size() > 1) decimal = true;
            else if (last == Sep::Comma) decimal = !(kind == 2 && three);  // 1,000 $
            else decimal = !three;                                        // 1.000 €
        }
    }
    // 8. Thousands groups: three digits each, one separator throughout.
    const std::size_t integer_groups = groups.size() - (decimal ? 1 : 0);
    const bool thousands = integer_groups > 1;
    if (thousands) {
        if (groups[0].size() > 3) return 0;
        for (std::size_t i = 1; i < integer_groups; ++i)
            if (groups[i].size() != 3 || seps[i - 1] != seps[0]) return 0;
        if (decimal && seps.back() == seps[0]) return 0;
    }
    // 9. Without a currency only a grouped decimal number is read here.
    if (kind == 0 && (!thousands || !decimal || unit_after_number(text, digits_end).unit))
        return 0;

    // 10. Words.
    CurrencyAmount amount;
    // Reaching this point without a currency means a grouped decimal such as 1.234,56 with no unit
    // after it.
    amount.prefix_start = prefix_start;
    amount.decimal = decimal;
    amount.kind = kind;
    // The integer digits are joined without separators: 1.234,56 gives integer 1234 and fraction
    // 56.
    for (std::size_t i = 0; i < integer_groups; ++i)
        amount.integer.append(text.substr(groups[i].from, groups[i].size()));
    if (decimal) amount.fraction.assign(text.substr(groups.back().from, groups.back().size()));

    std::string words;
    // The noun comes from the Croatian table for the current dialect; a null unit means no
    // currency.
    const SlUnit* unit = kind == 0 ? nullptr
                                   : &hr_unit_table(dialect)[kind == 1 ? kUnitEuro : kUnitDollar];
    // A Slovenian amount with a currency is worded by slovenian_amount_words, and an empty result
    // declines the amount.
    if (slovenian() && kind != 0) {
        words = slovenian_amount_words(*this, text, amount, digit_mode);
        if (words.empty()) return 0;
    } else if (digit_mode) {
        // Digit mode: digits one by one, zarez or vejica before the fraction, then the noun if
        // there is a currency.
        words = spell_digit_string(amount.integer);
        if (decimal) {
            words += slovenian() ? " vejica " : " zarez ";
            words += spell_digit_string(amount.fraction);
        }
        if (unit != nullptr) {
            words += ' ';
            if (decimal) {
                words += unit->after_decimal;
            } else {
                const std::string count = hr_count(amount.integer, *unit, {});
                words += count.substr(count.rfind(' ') + 1);
            }
        }
    } else if (!decimal) {
        // Only reached with a currency, since a kind of 0 needs a decimal part to get past step 9,
        // so unit is not null here.
        words = hr_count(amount.integer, *unit, {});
    } else {
        // A decimal amount takes the decimal reading of the language and the noun form used after
        // decimals.
        words = slovenian() ? slovenian_decimal(amount.integer, amount.fraction)
                            : hr_decimal(amount.integer, amount.fraction);
        if (unit != nullptr) {
            words += ' ';
            words += unit->after_decimal;
        }
    }

    // 11. The prefix that the driver copied gives way to the words.
    const std::string_view prefix = text.substr(prefix_start, pos - prefix_start);
    // The driver has already copied the sign, bracket and currency into out, and they are removed
    // so the words replace them. If out does not end with exactly that text, the reading declines.
    // A space then follows remaining output that ends in a letter, digit or non-ASCII byte.
    if (!ends_with(out, prefix)) return 0;
    out.erase(out.size() - prefix.size());
    if (!out.empty()) {
        const unsigned char c = static_cast<unsigned char>(out.back());
        if (c >= 0x80 || is_ascii_letter(c) || is_ascii_digit(c)) out += ' ';
    }
    // The sign word comes before the amount even when the sign was written after it, as in 5 € -.
    if (negative) out += "minus ";
    else if (positive) out += "plus ";
    out += words;
    // The returned end may lie past a closing bracket, trailing currency or trailing minus.
    return end;
}

}  // namespace tralmek
