// Currency amounts and phone numbers: the sign helpers they share with the
// digit-mode driver, the phone numbering rules, and the amount record that
// the Slovenian currency reading receives.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tralmek {

struct CroatianNumbers;

// Start of a minus sign ("-", U+2212 or U+2013) that ends at pos, or pos.
std::size_t minus_sign_start(std::string_view text, std::size_t pos);
// Whether a sign may start at pos: at the text start, after a space, or after
// ASCII punctuation other than + , - . / _ (never after a letter or digit).
bool sign_allowed_before(std::string_view text, std::size_t pos);

// An amount of money as the currency reader found it.
struct CurrencyAmount {
    std::size_t prefix_start = 0;  // first byte of a sign, bracket or currency before it
    std::string integer;           // integer digits, thousands separators removed
    std::string fraction;          // digits after the decimal separator
    bool decimal = false;          // whether there is a decimal part
    int kind = 0;                  // 1 euro, 2 dollar
};

// The Slovenian words of an amount with its currency noun, in number mode or
// digit by digit; an empty text leaves the amount to the later readers.
std::string slovenian_amount_words(const CroatianNumbers& reader, std::string_view text,
                                   const CurrencyAmount& amount, bool digit_mode);

// Length of the country calling code at the start of `digits` (0 if none).
std::size_t country_code_length(std::string_view digits);
// Length of the area code in the national digits after the trunk zero.
std::size_t area_code_length(std::string_view country_code, std::string_view national);
// Whether the digits after a three-digit country code form a local number
// of that country (for numbers written without + or 00).
bool is_valid_local_number(std::string_view country_code, std::string_view national);
// One group of a phone number: leading zeros one by one, then a cardinal.
std::string read_phone_group(const CroatianNumbers& reader, std::string_view group,
                             bool digit_mode);

}  // namespace tralmek
