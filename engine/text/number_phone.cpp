// Telephone numbers (international, with a country code, or national), read
// group by group with a pause between the groups.
#include <algorithm>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "text/croatian_numbers.h"
#include "text/number_currency_phone.h"
#include "text/number_phone_tables.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

// The table is turned into a WordSet once, on first use.
const WordSet& country_calling_codes() {
    static const WordSet s(tables::kCountryCallingCodes);
    return s;
}

const WordSet& slovenian_two_digit_codes() {
    static const WordSet s(tables::kSlovenianTwoDigitCodes);
    return s;
}

bool one_of(std::string_view code, std::initializer_list<std::string_view> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// The word "plus" written for the international prefix:
// the position where it starts, or none.
std::optional<std::size_t> plus_word_start(std::string_view text, std::size_t pos) {
    // At least one space or tab must separate the word from the digits, otherwise there is no
    // result. The four bytes before those spaces are compared case-insensitively with "plus". A
    // preceding word byte or underscore rejects the match, so a longer word that merely ends in
    // "plus" is not taken.
    std::size_t e = pos;
    while (e > 0 && (byte_at(text, e - 1) == ' ' || byte_at(text, e - 1) == '\t')) --e;
    if (e == pos) return std::nullopt;
    std::size_t start = e;
    if (e >= 4 && ascii_lower(text.substr(e - 4, 4)) == "plus") start = e - 4;
    if (start == e) return std::nullopt;
    if (start > 0) {
        const unsigned char b = byte_at(text, start - 1);
        if (is_word_byte(b) || b == '_') return std::nullopt;
    }
    return start;
}

// Length of a dash-like group separator at pos: - / U+2011 U+2013.
std::size_t phone_dash_length(std::string_view text, std::size_t pos) {
    // U+2011 and U+2013 are the three-byte UTF-8 sequences E2 80 91 and E2 80 93. Any other byte
    // gives length 0.
    const unsigned char c = byte_at(text, pos);
    if (c == '-' || c == '/') return 1;
    if (c == 0xE2 && byte_at(text, pos + 1) == 0x80 &&
        (byte_at(text, pos + 2) == 0x91 || byte_at(text, pos + 2) == 0x93))
        return 3;
    return 0;
}

}  // namespace

// Tries prefixes of one, two and three digits, shortest first, and returns the first listed code.
// The cap of n-1 digits always leaves at least one national digit.
std::size_t country_code_length(std::string_view digits) {
    const std::size_t n = digits.size();
    if (n < 2) return 0;
    for (std::size_t len = 1; len <= std::min<std::size_t>(n - 1, 3); ++len)
        if (country_calling_codes().contains(digits.substr(0, len))) return len;
    return 0;
}

// `d` holds the national digits after the country code, with any trunk zero already skipped by the
// caller (except for code 39). The codes 385, 387 and 381 always return inside their own branch.
// Other codes fall back to the total length when their branch gives no answer: 8 or 9 digits give
// 2, 10 give 3, and anything else gives 0.
std::size_t area_code_length(std::string_view code, std::string_view d) {
    if (d.empty()) return 0;
    const char f = d[0];
    const auto starts = [&](std::string_view p) { return starts_with(d, p); };
    if (code == "385") return f == '1' ? 1 : f == '8' ? 3 : 2;
    if (code == "387") return 2;
    if (code == "381") {
        if (f >= '7') return 3;
        if (d.size() < 3) return 2;
        if (starts("230") || starts("280") || starts("290") || starts("390")) return 3;
        return 2;
    }
    if (code == "386") {
        if (starts("59") || (f == '8' && !starts("80") && !starts("89"))) return 3;
        if (d.size() >= 2 && slovenian_two_digit_codes().contains(d.substr(0, 2))) return 2;
        if (f == '8' || f == '9') return 2;
        if (f >= '1' && f <= '7') return 1;
    } else if (one_of(code, {"800", "808", "870", "878", "881", "882", "883", "888", "979"})) {
        return 0;  // non-geographic numbers have no area
    } else if (code == "39") {
        // For Italy the leading 0 is kept, so "02…" or "06…" has a two-digit area, and any other 0
        // number has three or four digits depending on its third digit.
        if (f == '0' && d.size() >= 2 && (d[1] == '2' || d[1] == '6')) return 2;
        if (f == '0' && d.size() >= 3)
            return (d[2] == '0' || d[2] == '1' || d[2] == '5' || d[2] == '9') ? 3 : 4;
    } else if (code == "44") {
        if (f == '2') return 2;
        if (f == '7') return 4;
    } else if (code == "1" || code == "7") {
        return 3;
    }
    const std::size_t n = d.size();
    if (n == 8 || n == 9) return 2;
    if (n == 10) return 3;
    return 0;
}

// Only the codes 385, 386, 387 and 381 can pass. For 385, a number starting with 1 must have
// exactly 8 digits. Any other code makes a number without a plus sign or 00 fail.
bool is_valid_local_number(std::string_view code, std::string_view d) {
    if (code.size() != 3 || d.empty()) return false;
    const std::size_t n = d.size();
    const char c = d[0];
    const bool eight_or_nine = n == 8 || n == 9;
    if (code == "385")
        return (c == '1' && n == 8) || (((c >= '2' && c <= '5') || c == '9') && eight_or_nine);
    if (code == "386") return c >= '1' && c <= '7' && n == 8;
    if (code == "387") return (c == '6' && eight_or_nine) || (c >= '3' && c <= '5' && n == 8);
    if (code == "381") return ((c >= '1' && c <= '3') || c == '6') && eight_or_nine;
    return false;
}

// Each leading zero is read as the zero word, and the last digit is always kept, so "012" is read
// as zero, then twelve.
std::string read_phone_group(const CroatianNumbers& reader, std::string_view group,
                             bool digit_mode) {
    if (group.empty()) return {};
    if (digit_mode) return reader.spell_digit_string(group);
    std::string words;
    std::size_t i = 0;
    while (i + 1 < group.size() && group[i] == '0') {
        words += reader.zero_word();
        words += ' ';
        ++i;
    }
    const std::string_view rest = group.substr(i);
    words += rest.size() == 1 ? reader.digit_name(rest[0]) : reader.process_number_groups(rest);
    return words;
}

// Returns the position just past the last group, or 0 when the text is not a phone number. Every
// return of 0 happens before `out` is changed. `out` must already hold the text before pos,
// because the written prefix is checked against its end.
std::size_t CroatianNumbers::convert_phone_number(std::string_view text, std::size_t pos,
                                                  std::string& out, bool digit_mode) const {
    if (pos >= text.size() || !digit_at(text, pos)) return 0;

    // The international prefix "+", or a bracket around the first group.
    const std::size_t b = skip_spaces_back(text, pos);
    // `b` has already skipped spaces back, so "+ 385" is accepted as well as "+385".
    bool plus = b > 0 && byte_at(text, b - 1) == '+';
    const bool paren = !plus && pos > 0 && byte_at(text, pos - 1) == '(';
    const std::size_t prefix_start = plus ? b - 1 : paren ? pos - 1 : pos;
    // The prefix must not continue a longer token, so a letter, digit, non-ASCII byte, '+', '-',
    // '/' or '_' just before it rejects the number.
    if (prefix_start > 0) {
        const unsigned char c = byte_at(text, prefix_start - 1);
        if (c >= 0x80 || is_ascii_letter(c) || is_ascii_digit(c) || c == '+' || c == '-' ||
            c == '/' || c == '_')
            return 0;
    }
    // The prefix written as the word "plus"; after a number it is arithmetic.
    bool plus_word = false;
    if (!plus && !paren) {
        if (const auto w = plus_word_start(text, pos)) {
            const std::size_t bw = skip_spaces_back(text, *w);
            // A digit before the word makes it arithmetic, as in "5 plus 3".
            if (bw > 0 && digit_at(text, bw - 1)) return 0;
            plus = plus_word = true;
        }
    }

    // "00" is the international access prefix, which is why limit allows 17 digits instead of 15.
    const bool double_zero = !plus && byte_at(text, pos) == '0' && byte_at(text, pos + 1) == '0';
    const bool international = plus || double_zero;
    const bool national = !international && byte_at(text, pos) == '0';
    const bool plain = !international && !national;
    // A number without any prefix that follows a digit, point or comma is taken as part of a
    // longer number.
    if (plain && b > 0) {
        const unsigned char c = byte_at(text, b - 1);
        if (is_ascii_digit(c) || c == '.' || c == ',') return 0;
    }

    // Digit groups, with the positions (in digits) where written groups end.
    std::string digits;
    std::vector<std::size_t> group_ends;
    const std::size_t limit = double_zero ? 17 : 15;
    std::size_t p = pos;
    bool open = paren;
    std::size_t end = pos;
    // Each pass appends one run of digits and records the running digit count. Groups may be
    // separated by spaces, by one dash-like mark with optional spaces, or by an opening bracket
    // that has no dash before it. A bracketed group must close right after its digits. For
    // example, "+385 (1) 234-5678" gives group_ends 3, 4, 7, 11.
    for (;;) {
        std::size_t e = digit_run_end(text, p);
        digits.append(text.substr(p, e - p));
        if (digits.size() > limit) return 0;
        if (open) {
            if (byte_at(text, e) != ')') return 0;
            ++e;
        }
        group_ends.push_back(digits.size());
        end = e;
        std::size_t q = skip_spaces(text, e);
        const std::size_t dl = phone_dash_length(text, q);
        if (dl != 0) q = skip_spaces(text, q + dl);
        open = dl == 0 && byte_at(text, q) == '(';
        if (open) ++q;
        if (!digit_at(text, q)) break;
        p = q;
    }

    // Letters, a colon or a decimal part glued to the end: not a phone number.
    if (end < text.size() && skip_spaces(text, end) == end) {
        const unsigned char a = byte_at(text, end);
        if (a >= 0x80 || is_ascii_letter(a) || is_ascii_digit(a) || a == '_' || a == ':' ||
            is_decimal_point(text, end))
            return 0;
    }

    const std::string_view all(digits);
    std::string_view code;
    std::size_t national_start = 0;
    if (national) {
        // A national number has 8 to 11 digits, trunk zero included. Its country code comes from
        // the dialect, and any dialect above 3 falls back to the first code.
        if (all.size() < 8 || all.size() > 11) return 0;
        static constexpr std::string_view kDefaultCodes[] = {"385", "381", "387", "386"};
        code = kDefaultCodes[dialect <= 3 ? dialect : 0];
    } else {
        const std::size_t skip = double_zero ? 2 : 0;
        const std::string_view d = all.substr(skip);
        if (d.size() < 7 || d.size() > 15) return 0;
        const std::size_t cc = country_code_length(d);
        if (cc == 0) return 0;
        code = d.substr(0, cc);
        if (plain) {
            // Without a prefix, the first written group must be exactly the country code, as in
            // "385 1 2345678".
            if (group_ends.size() > 1 && group_ends[0] != cc) return 0;
            // Groups of three are a number written in thousands (385 123 456).
            bool threes = group_ends.size() >= 2 && d.size() % 3 == 0;
            for (std::size_t i = 0; threes && i < group_ends.size(); ++i)
                threes = group_ends[i] - (i == 0 ? 0 : group_ends[i - 1]) == 3;
            if (threes) return 0;
            std::string_view local = d.substr(cc);
            // A trunk zero after the code is dropped before the local number is checked.
            if (!local.empty() && local[0] == '0') local.remove_prefix(1);
            if (!is_valid_local_number(code, local)) return 0;
        }
        national_start = skip + cc;
    }

    // The area group: a trunk zero belongs to it (not in Italy, where the
    // zero is part of the number).
    const bool trunk = national_start < all.size() && all[national_start] == '0' && code != "39";
    const std::size_t area_from = national_start + (trunk ? 1 : 0);
    std::size_t area_end = 0;
    bool written = false;
    // The first written group that ends one to five digits after area_from, with more than three
    // digits still to follow, becomes the area group. For "+385 1 2345678", all is "38512345678"
    // and the group end at 4 qualifies, with seven digits left.
    for (std::size_t ge : group_ends) {
        if (ge >= area_from + 1 && ge <= area_from + 5 && all.size() - ge > 3) {
            area_end = ge;
            written = true;
            break;
        }
    }
    // When no written group fits, area_code_length decides the area length.
    if (!written) {
        const std::size_t from = std::min(area_from, all.size());
        area_end = from + area_code_length(code, all.substr(from));
    }
    // At least four subscriber digits must remain after the area group.
    if (area_end > all.size() || all.size() - area_end < 4) return 0;
    if (national) {
        const std::size_t area = area_end - national_start;
        // For a national number the area group, trunk zero included, must have 2 to 4 digits, and
        // at most seven subscriber digits may follow.
        if (area < 2 || area > 4 || all.size() - area_end > 7) return 0;
    }

    // Output: the brackets and spaces of the prefix give way to the groups.
    if (plus && !plus_word) {
        // Removes the "+" and its spaces from `out` except for the "+" itself, then adds a single
        // space. If `out` does not end with exactly that text, the number is rejected and `out` is
        // left as it was.
        const std::string_view written_prefix = text.substr(prefix_start, pos - prefix_start);
        if (!ends_with(out, written_prefix)) return 0;
        out.erase(out.size() - written_prefix.size() + 1);  // keep the "+"
        out += ' ';
    } else if (plus_word) {
        // The word stays as written; only make sure a space follows it.
        if (!out.empty() && out.back() != ' ' && out.back() != '\t') out += ' ';
    } else if (paren && !out.empty() && out.back() == '(') {
        // The bracket already copied to `out` is removed, because the groups are read with pauses
        // instead.
        out.pop_back();
    }

    std::string words;
    // Joining the groups with ", " makes a pause between them.
    const auto add = [&](std::string_view group) {
        if (!words.empty()) words += ", ";
        words += read_phone_group(*this, group, digit_mode);
    };
    // A national number has no country group, since national_start is 0.
    if (!national) add(all.substr(0, national_start));
    if (area_end > national_start) add(all.substr(national_start, area_end - national_start));
    std::string_view rest = all.substr(area_end);
    // Groups of two and three written after the area group (01 234 56 78)
    // are read as written: that is how the number is said and remembered.
    std::vector<std::size_t> written_after;
    bool as_written = false;
    // "01 234 56 78" has all equal to "012345678", the area ends at 2, and the later groups have
    // sizes 3, 2 and 2, so they are read as written. A group of any other size after the area
    // sends the number to the fallback split.
    for (std::size_t k = 0; k < group_ends.size(); ++k) {
        if (group_ends[k] != area_end) continue;
        as_written = k + 1 < group_ends.size();
        for (std::size_t j = k + 1; as_written && j < group_ends.size(); ++j) {
            const std::size_t size = group_ends[j] - group_ends[j - 1];
            as_written = size == 2 || size == 3;
            written_after.push_back(size);
        }
        break;
    }
    if (as_written) {
        for (const std::size_t size : written_after) {
            add(rest.substr(0, size));
            rest.remove_prefix(size);
        }
    } else if (rest.size() == 8) {
        add(rest.substr(0, 4));
        add(rest.substr(4));
    } else {
        while (rest.size() > 4) {
            add(rest.substr(0, 3));
            rest.remove_prefix(3);
        }
        add(rest);
    }
    out += words;
    // `end` is the position after the last group or its closing bracket, not after any spaces that
    // follow.
    return end;
}

}  // namespace tralmek
