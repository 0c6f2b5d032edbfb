// Currency amounts and phone numbers, and the sign helpers they share.
#include "text/number_currency_phone.h"

#include "text/croatian_numbers.h"
#include "text/number_text.h"

namespace tralmek {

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

// Amounts of euros and dollars are read by the currency reader, which is not
// written yet: it declines every run, so the number is read by the later steps.
std::size_t CroatianNumbers::convert_currency_number(std::string_view, std::size_t,
                                                     std::string&, bool) const {
    return 0;
}

// Telephone numbers are likewise not recognised yet: declined.
std::size_t CroatianNumbers::convert_phone_number(std::string_view, std::size_t,
                                                  std::string&, bool) const {
    return 0;
}

}  // namespace tralmek
