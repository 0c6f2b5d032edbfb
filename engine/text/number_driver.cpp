// Conversion of every number in a text: words mode and digits mode.
#include "text/number_driver.h"

#include <optional>

#include "text/clause_capitals.h"
#include "text/croatian_numbers.h"
#include "text/number_currency_phone.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {

namespace {

// A byte that may belong to a word: an ASCII letter or digit, or any byte of a multi-byte UTF-8
// sequence.
bool high_or_alnum(unsigned char c) {
    return c >= 0x80 || is_ascii_letter(c) || is_ascii_digit(c);
}

// ASCII capitals only; accented capitals are multi-byte and never match.
bool is_capital(unsigned char c) { return c >= 'A' && c <= 'Z'; }

// What may stand before the one or two letters of a code.
bool code_may_follow(std::string_view text, std::size_t letters_start) {
    // A code may start at the text start, after spaces, after a line break, or after punctuation
    // that is_code_boundary_punct accepts.
    if (letters_start == 0) return true;
    const unsigned char b = byte_at(text, letters_start - 1);
    return skip_spaces_back(text, letters_start) < letters_start || b == '\n' || b == '\r' ||
           is_code_boundary_punct(b);
}

// A code written apart from its number ("E 45" at the end of a line): the
// position of its first letter.
std::optional<std::size_t> spaced_code_start(std::string_view text, std::size_t g) {
    // Exactly the byte before g must be a space, and one or two capitals before it form the code.
    // In XE 45 the start is at X.
    if (g < 2 || byte_at(text, g - 1) != ' ') return std::nullopt;
    const std::size_t letters_end = g - 1;
    std::size_t k = 0;
    while (k < 2 && letters_end > k && is_capital(byte_at(text, letters_end - k - 1))) ++k;
    if (k == 0) return std::nullopt;
    const std::size_t start = letters_end - k;
    if (!code_may_follow(text, start)) return std::nullopt;

    // An all-capital word of three letters or more before it (ZAGREB E 45)
    // makes the letters part of a heading, not a code.
    const std::size_t word_end = skip_spaces_back(text, start);
    // The word before the letters is found by skipping spaces back and then walking over word
    // bytes.
    std::size_t word_start = word_end;
    while (word_start > 0 && is_word_byte(byte_at(text, word_start - 1))) --word_start;
    if (word_end - word_start >= 3) {
        bool all_capitals = true;
        for (std::size_t i = word_start; i < word_end; ++i)
            all_capitals = all_capitals && is_capital(byte_at(text, i));
        if (all_capitals) return std::nullopt;
    }

    const std::size_t run_end = digit_run_end(text, g);
    // The number must have at most seven digits and must not start with zero. It must also end its
    // line: the text end, a line break, or a space followed by the end or by another space.
    if (run_end - g > 7 || byte_at(text, g) == '0') return std::nullopt;
    const unsigned char after = byte_at(text, run_end);
    const bool ends = run_end >= text.size() || after == '\n' || after == '\r' ||
                      (after == ' ' && (run_end + 1 >= text.size() ||
                                        byte_at(text, run_end + 1) == ' '));
    if (!ends) return std::nullopt;
    return start;
}

}  // namespace

// Lower-cased words after which mark_letter_code puts no code separator before a clean code; the
// match is exact.
bool is_code_preceding_word(std::string_view word) {
    static const WordSet words{
        "u",    "na",   "o",     "po",  "pri",   "iz",    "od",     "do",   "s",    "sa",
        "k",    "ka",   "za",    "uz",  "kod",   "bez",   "kroz",   "pred", "nad",  "pod",
        "oko",  "prema", "preko", "između", "i",  "ili",   "a",      "te",   "pa",   "ni",
        "niti", "ali",  "da",    "kao", "nego",  "v",     "z",      "h",    "ob",   "in",
        "ter",  "kot",  "med",   "čez", "skozi", "proti"};
    return words.contains(word);
}

// Decides whether the comma at e separates a list of single digits rather than opening a decimal.
// Both neighbours must be single digits. The span then grows two bytes at a time over single
// digits joined by a comma or space. It is a list with at least six digits, at least two of them
// free of commas on both sides. In 1,2 3 4 5,6 the span has six digits, with 3 and 4 free, so it
// is a list.
bool is_digit_list_comma(std::string_view text, std::size_t e, ListCommaCache* cache) {
    if (!is_decimal_point(text, e) || byte_at(text, e) != ',') return false;
    if ((e >= 2 && digit_at(text, e - 2)) || digit_at(text, e + 2)) return false;
    // A comma strictly inside the last span found reuses that span's verdict, so one list is not
    // rescanned for each of its commas.
    if (cache != nullptr && cache->valid && e > cache->first && e < cache->last)
        return cache->verdict;

    const auto single = [&](std::size_t i) {
        return digit_at(text, i) && (i == 0 || !digit_at(text, i - 1)) &&
               !digit_at(text, i + 1);
    };
    const auto separator = [&](std::size_t i) {
        const unsigned char c = byte_at(text, i);
        return c == ',' || c == ' ';
    };
    // The first >= 2 test keeps first - 2 from wrapping below zero.
    std::size_t first = e - 1;
    while (first >= 2 && separator(first - 1) && single(first - 2)) first -= 2;
    std::size_t last = e + 1;
    while (separator(last + 1) && single(last + 2)) last += 2;

    std::size_t digits = 0;
    std::size_t free_standing = 0;
    for (std::size_t i = first; i <= last; i += 2) {
        ++digits;
        const bool comma_after = byte_at(text, i + 1) == ',';
        const bool comma_before = i != first && byte_at(text, i - 1) == ',';
        if (!comma_after && !comma_before) ++free_standing;
    }
    const bool verdict = digits >= 6 && free_standing >= 2;
    if (cache != nullptr) *cache = ListCommaCache{true, first, last, verdict};
    return verdict;
}

// Appends a space when out ends in a word, so number words do not fuse with it; ASCII non-letters
// at the end get nothing. When glued is set and the word follows a dot that itself follows a
// letter, that dot also becomes a space, so out ab.cd becomes ab cd followed by a space.
void separate_from_word(std::string& out, bool glued) {
    if (out.empty()) return;
    const unsigned char last = static_cast<unsigned char>(out.back());
    if (last < 0x80 && !is_ascii_letter(last)) return;
    std::size_t i = out.size();
    while (i > 0 && is_letter_byte(static_cast<unsigned char>(out[i - 1]))) --i;
    if (glued && i >= 2 && out[i - 1] == '.' &&
        is_letter_byte(static_cast<unsigned char>(out[i - 2])))
        out[i - 1] = ' ';
    out += ' ';
}

std::string CroatianNumbers::digit_to_croatian_word(char ch) const { return digit_name(ch); }

// Rewrites a code written just before the digits at g, from its copied text to its letters
// followed by kCodeLetterEnd and a space. letter_code_start is tried first and sets clean. The
// spaced form from spaced_code_start always counts as clean and drops the space before the digits.
void CroatianNumbers::mark_letter_code(std::string_view text, std::size_t g,
                                       std::string& out) const {
    bool clean = false;
    std::optional<std::size_t> start = letter_code_start(text, g, clean);
    std::size_t letters_end = g;
    if (!start) {
        start = spaced_code_start(text, g);
        clean = true;
        letters_end = g - 1;
    }
    if (start) {
        const std::string_view written = text.substr(*start, g - *start);
        // If the copied code is not at the end of out, nothing is changed.
        if (!ends_with(out, written)) return;
        out.erase(out.size() - written.size());
        const std::size_t ws = skip_spaces_back(text, *start);
        // A clean code after spaces gets code_separator in place of those spaces. This does not
        // happen after the listed punctuation or one of the words of is_code_preceding_word.
        if (clean && ws < *start && ws > 0) {
            const unsigned char c = byte_at(text, ws - 1);
            const bool after_punct =
                std::string_view("\n\r.,;:!?-/=+*<>|^([{").find(static_cast<char>(c)) !=
                std::string_view::npos;
            if (!after_punct &&
                !is_code_preceding_word(lower_word(prev_word(text, *start).word))) {
                trim_trailing_spaces(out);
                out += code_separator();
            }
        }
        out.append(text.substr(*start, letters_end - *start));
        out += kCodeLetterEnd;
        out += ' ';
        return;
    }

    // A number after a code's number (A1 2) starts a new spoken part.
    const std::size_t b = skip_spaces_back(text, g);
    // Otherwise, when spaces separate g from a digit run of up to nine digits that itself follows
    // a clean code, a code separator is put between the two numbers.
    if (b == g || b == 0 || !digit_at(text, b - 1)) return;
    std::size_t run_start = b - 1;
    while (run_start > 0 && digit_at(text, run_start - 1) && b - run_start <= 8) --run_start;
    bool previous_clean = false;
    if (letter_code_start(text, run_start, previous_clean) && previous_clean) {
        trim_trailing_spaces(out);
        out += code_separator();
    }
}

// Words mode. Text between numbers is copied unchanged, and each digit run goes to convert_run,
// which returns where scanning resumes. Outside Slovenian, each byte from C to X is tried as the
// start of a Roman numeral; a hit stops the scan so the numeral's words replace it.
std::string CroatianNumbers::convert_numbers_in_text(std::string_view text) const {
    std::string out;
    out.reserve(text.size() * 2);
    ListCommaCache cache;
    std::size_t pos = 0;
    bool first_pass = true;
    std::string roman;
    ClauseCapitals capitals;
    for (;;) {
        std::size_t g = pos;
        std::size_t roman_end = 0;
        while (g < text.size() && !digit_at(text, g)) {
            if (!slovenian() && byte_at(text, g) >= 'C' && byte_at(text, g) <= 'X') {
                roman.clear();
                roman_end = roman_numeral_at(text, g, roman, capitals);
                if (roman_end > g) break;
            }
            ++g;
        }
        if (g > pos) {
            // Keep the words of the previous number apart from a following word.
            if (!first_pass && is_letter_byte(byte_at(text, pos))) out += ' ';
            // After the words of a number, text that resumes directly with a letter gets a space
            // first.
            out.append(text.substr(pos, g - pos));
        }
        if (g >= text.size()) return out;
        first_pass = false;
        if (roman_end > g) {
            out += roman;
            pos = roman_end;
            continue;
        }
        pos = convert_run(text, g, out, cache);
    }
}

// Tries the readers in a fixed order and takes the first that moves past g; 0 or any position not
// past g counts as declined. Currency runs before separate_from_word because it compares the end
// of out with the copied prefix, and a space added after a prefix such as EUR would break that
// match.
std::size_t CroatianNumbers::convert_run(std::string_view text, std::size_t g,
                                         std::string& out, ListCommaCache& cache) const {
    // A reader's answer counts only when it moved past the run's first digit.
    const auto taken = [&](std::size_t r) { return r > g && r <= text.size(); };

    mark_letter_code(text, g, out);
    if (const std::size_t r = convert_currency_number(text, g, out, false); taken(r)) return r;

    const std::size_t e = digit_run_end(text, g);
    separate_from_word(out, byte_at(text, e) == ':' || is_decimal_point(text, e));

    if (const std::size_t r = convert_phone_number(text, g, out, false); taken(r)) return r;
    const std::size_t in_context = slovenian() ? slovenian_number_at(text, g, out, false)
                                               : hr_number_at(text, g, out, false);
    if (taken(in_context)) return in_context;
    if (const std::size_t r = convert_time_or_date(text, g, out); taken(r)) return r;
    if (slovenian()) {
        if (const std::size_t r = slovenian_dotted_thousands(text, g, out); taken(r)) return r;
    }

    // Leading zeros are read one by one; the last digit never is.
    std::size_t q = g;
    // Leading zeros are read one by one: 007 gives two zero words and then seven, while a lone 0
    // is the last digit and is read as the cardinal.
    while (byte_at(text, q) == '0' && digit_at(text, q + 1)) {
        if (!out.empty() && high_or_alnum(static_cast<unsigned char>(out.back()))) out += ' ';
        out += zero_word();
        out += ' ';
        ++q;
    }

    // When silent_dot_end finds a dot ending the run, an ordinal reading is tried, falling back to
    // the cardinal words. A space follows unless the text goes on with a space or tab.
    if (const std::size_t d = silent_dot_end(text, q, e); d != 0) {
        std::string words = slovenian() ? slovenian_ordinal_before(text, q, e, d)
                                        : hr_ordinal_before(text, q, e, d);
        if (words.empty()) words = process_number_groups(text.substr(q, e - q));
        out += words;
        const unsigned char c = byte_at(text, d);
        if (c != ' ' && c != '\t') out += ' ';
        return d;
    }

    // cardinal_start marks where the cardinal's words begin, so read_fraction can remove them for
    // a Slovenian decimal.
    const std::size_t cardinal_start = out.size();
    std::string words = process_number_groups(text.substr(q, e - q));
    if (!words.empty()) {
        if (slovenian()) slovenian_agree(text, q, e, words);
        else hr_agree(text, q, e, words);
        out += words;
    }

    // A list comma is consumed and written as a comma and space, and the next digit starts a new
    // run.
    if (is_digit_list_comma(text, e, &cache)) {
        out += ", ";
        return e + 1;
    }
    if (is_decimal_point(text, e)) return read_fraction(text, q, e, cardinal_start, out);
    return e;
}

// Reads Slovenian dotted thousands such as 1.234.567 as one number, 1234567. The first group has
// one to three digits and no leading zero, followed by one or more dot groups of exactly three
// digits. It declines when no group follows, or when the last group is followed by a decimal point
// or colon.
std::size_t CroatianNumbers::slovenian_dotted_thousands(std::string_view text, std::size_t g,
                                                        std::string& out) const {
    const std::size_t run_end = digit_run_end(text, g);
    if (byte_at(text, g) == '0' || run_end - g > 3) return 0;
    std::size_t p = run_end;
    std::size_t groups = 0;
    while (byte_at(text, p) == '.' && digit_run_end(text, p + 1) == p + 4) {
        p += 4;
        ++groups;
    }
    if (groups == 0 || is_decimal_point(text, p) || byte_at(text, p) == ':') return 0;
    // An address that goes on with a star part (192.168.*.*, the star read by
    // the dictionary after the dot the groups of an address are read with).
    if (text.substr(p).starts_with(separator_words('.'))) return 0;
    std::string digits;
    digits.reserve(p - g);
    for (std::size_t i = g; i < p; ++i)
        if (digit_at(text, i)) digits += static_cast<char>(byte_at(text, i));
    std::string words = process_number_groups(digits);
    slovenian_agree(text, g, p, words);
    out += words;
    return p;
}

// Leading zeros are read one by one while at least one digit remains. A remaining two digits then
// read as one number, and anything else digit by digit. So 05 gives zero and then five as a digit
// word, 25 one number, 125 three digit words, and 0 a single digit word.
std::string CroatianNumbers::comma_fraction_words(std::string_view f) const {
    std::string words;
    const auto add = [&words](const std::string& w) {
        if (w.empty()) return;
        if (!words.empty()) words += ' ';
        words += w;
    };
    std::size_t i = 0;
    if (f.size() > 1)
        while (i + 1 < f.size() && f[i] == '0') {
            add(zero_word());
            ++i;
        }
    const std::string_view rest = f.substr(i);
    if (rest.size() == 2) {
        add(process_number_groups(rest));
    } else {
        for (char c : rest) add(digit_to_croatian_word(c));
    }
    return words;
}

// Counts the separator-and-digits pairs first, so 1.2.3 has two, and each part of a chain reads as
// digit groups. A Slovenian single comma rereads the whole number with slovenian_decimal,
// replacing the cardinal from cardinal_start. Otherwise each separator's words are followed by its
// digits: digit_group_to_words after a dot or in a chain, comma_fraction_words after a single
// comma.
std::size_t CroatianNumbers::read_fraction(std::string_view text, std::size_t q,
                                           std::size_t e, std::size_t cardinal_start,
                                           std::string& out) const {
    std::size_t pairs = 0;
    std::size_t end = e;
    while (is_decimal_point(text, end)) {
        ++pairs;
        end = digit_run_end(text, end + 1);
    }
    std::size_t p = e;
    while (p < end) {
        const char s = static_cast<char>(byte_at(text, p));
        const std::size_t f_end = digit_run_end(text, p + 1);
        const std::string_view f = text.substr(p + 1, f_end - p - 1);
        if (slovenian() && s == ',' && pairs == 1 && q < e) {
            // The integer is read again together with its fraction.
            out.erase(cardinal_start);
            out += slovenian_decimal(text.substr(q, e - q), f);
        } else {
            out += separator_words(s);
            out += (s == '.' || pairs > 1) ? digit_group_to_words(f) : comma_fraction_words(f);
        }
        p = f_end;
    }
    return end;
}

// Digits mode, with no Roman numerals or ordinals. The currency and phone readers go first; then a
// minus before the digits becomes the word minus, then times and dates are tried. Remaining runs
// are spelled digit by digit, with decimal points read as separator words or list commas as a
// comma and space. A space goes between two digit words but not after a separator.
std::string CroatianNumbers::convert_digits_in_text(std::string_view text) const {
    std::string out;
    out.reserve(text.size() * 4);
    ListCommaCache cache;
    std::size_t pos = 0;
    for (;;) {
        std::size_t g = pos;
        while (g < text.size() && !digit_at(text, g)) ++g;
        out.append(text.substr(pos, g - pos));
        if (g >= text.size()) return out;

        const auto taken = [&](std::size_t r) { return r > g && r <= text.size(); };
        mark_letter_code(text, g, out);
        if (const std::size_t r = convert_currency_number(text, g, out, true); taken(r)) {
            pos = r;
            continue;
        }
        if (const std::size_t r = convert_phone_number(text, g, out, true); taken(r)) {
            pos = r;
            continue;
        }

        const std::size_t b = skip_spaces_back(text, g);
        const std::size_t s = minus_sign_start(text, b);
        if (s < b && sign_allowed_before(text, s)) {
            // The sign text includes any spaces between the sign and the digits, so out must end
            // with the sign and those spaces to be replaced.
            const std::string_view sign = text.substr(s, g - s);
            if (ends_with(out, sign)) {
                out.erase(out.size() - sign.size());
                out += "minus ";
            }
        }

        const std::size_t e = digit_run_end(text, g);
        separate_from_word(out, byte_at(text, e) == ':' || is_decimal_point(text, e));
        if (const std::size_t r = convert_time_or_date(text, g, out); taken(r)) {
            pos = r;
            continue;
        }

        std::size_t p = g;
        bool after_separator = false;
        while (p < text.size()) {
            const unsigned char c = byte_at(text, p);
            if (is_ascii_digit(c)) {
                if (p != g && !after_separator) out += ' ';
                out += digit_to_croatian_word(static_cast<char>(c));
                after_separator = false;
            } else if (is_decimal_point(text, p)) {
                out += is_digit_list_comma(text, p, &cache) ? std::string(", ")
                                                            : separator_words(static_cast<char>(c));
                after_separator = true;
            } else {
                break;
            }
            ++p;
        }
        // A digit run that reaches the end of the text ends the conversion.
        if (p >= text.size()) return out;
        pos = p;
    }
}

}  // namespace tralmek
