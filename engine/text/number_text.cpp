/*
 * Byte-level scanning around a digit run for the number readers. The space skippers step over
 * ASCII spaces and three multi-byte spaces found by wide_space_at, and utf8_code_point_at feeds
 * the case tests. next_word and prev_word cut out the neighbouring words, capped at kMaxWordScan
 * bytes, and prev_word lower-cases its word's first letter through lower_first_letter.
 * letter_code_start joins the space, digit and punctuation tests to find capital-letter codes
 * glued to a number.
 */
#include "text/number_text.h"

#include <algorithm>

#include "text/utf8.h"

namespace tralmek {

namespace {

// Length of a multi-byte space (U+00A0, U+2009, U+202F) starting at pos, or 0.
std::size_t wide_space_at(std::string_view text, std::size_t pos) {
    const unsigned char a = byte_at(text, pos);
    // C2 A0 is U+00A0.
    if (a == 0xC2 && pos + 1 < text.size() && byte_at(text, pos + 1) == 0xA0) return 2;
    // E2 80 89 is U+2009 and E2 80 AF is U+202F; the dashes E2 80 93 and E2 80 94 give 0, so a
    // dash never counts as a space.
    if (a == 0xE2 && pos + 2 < text.size() && byte_at(text, pos + 1) == 0x80) {
        const unsigned char c = byte_at(text, pos + 2);
        if (c == 0x89 || c == 0xAF) return 3;
    }
    return 0;
}

}  // namespace

std::size_t skip_spaces(std::string_view text, std::size_t pos) {
    while (pos < text.size()) {
        const unsigned char c = byte_at(text, pos);
        if (c == ' ' || c == '\t') {
            ++pos;
            continue;
        }
        // Any other byte stops the scan, so the result is the first non-space byte or text.size().
        const std::size_t w = wide_space_at(text, pos);
        if (w == 0) break;
        pos += w;
    }
    return pos;
}

std::size_t skip_spaces_back(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    while (pos > 0) {
        const unsigned char c = byte_at(text, pos - 1);
        if (c == ' ' || c == '\t') {
            --pos;
        } else if (pos >= 2 && wide_space_at(text, pos - 2) == 2) {
            pos -= 2;
        } else if (pos >= 3 && wide_space_at(text, pos - 3) == 3) {
            pos -= 3;
        } else {
            break;
        }
    }
    return pos;
}

void trim_trailing_spaces(std::string& text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
}

std::size_t digit_run_end(std::string_view text, std::size_t pos) {
    while (digit_at(text, pos)) ++pos;
    return pos;
}

std::uint64_t digit_run_value(std::string_view text, std::size_t from, std::size_t to) {
    std::uint64_t v = 0;
    // Every byte in [from, to) must be a digit; a 20-digit run yields the value of its first 18.
    for (std::size_t i = from; i < to && i - from < 18; ++i) v = v * 10 + (byte_at(text, i) - '0');
    return v;
}

bool is_decimal_point(std::string_view text, std::size_t pos) {
    // A separator at the first or last byte lacks a digit on one side: in "3,5" position 1 is a
    // decimal point.
    if (pos == 0 || pos + 1 >= text.size()) return false;
    const unsigned char c = byte_at(text, pos);
    return (c == '.' || c == ',') && digit_at(text, pos - 1) && digit_at(text, pos + 1);
}

std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool ends_with(std::string_view text, std::string_view suffix) {
    return text.size() >= suffix.size() &&
           text.substr(text.size() - suffix.size()) == suffix;
}

bool starts_with(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

char32_t utf8_code_point_at(std::string_view text, std::size_t pos) {
    if (pos >= text.size()) return 0;
    const unsigned char lead = byte_at(text, pos);
    if (lead < 0x80) return lead;
    const std::size_t len = utf8_sequence_length(lead);
    // A non-ASCII lead of length 1, or a sequence cut off by the end of the text, reads as 0.
    if (len == 1 || pos + len > text.size()) return 0;
    char32_t cp = utf8_lead_bits(lead, len);
    for (std::size_t k = 1; k < len; ++k) {
        const unsigned char c = byte_at(text, pos + k);
        if ((c & 0xC0) != 0x80) return 0;
        // Each continuation byte must be 10xxxxxx and adds six bits, so C4 8C decodes to U+010C.
        cp = (cp << 6) | (c & 0x3F);
    }
    return cp;
}

bool is_lower_letter(char32_t cp) {
    if (cp >= U'a' && cp <= U'z') return true;
    if (cp >= 0xDF && cp <= 0xFF) return cp != 0xF7;
    // Latin Extended-A alternates capital and small letters, and the parity flips after U+0138 and
    // again at U+0149: č U+010D is odd, ľ U+013E is even and š U+0161 is odd.
    if (cp >= 0x101 && cp <= 0x137) return (cp & 1) == 1;
    if (cp == 0x138) return true;
    if (cp >= 0x13A && cp <= 0x148) return (cp & 1) == 0;
    if (cp >= 0x149 && cp <= 0x177) return (cp & 1) == 1;
    if (cp == 0x17A || cp == 0x17C || cp == 0x17E || cp == 0x17F) return true;
    return cp >= 0x430 && cp <= 0x45F;
}

bool is_upper_letter(char32_t cp) {
    if (cp >= U'A' && cp <= U'Z') return true;
    if (cp >= 0xC0 && cp <= 0xDE) return cp != 0xD7;
    // This mirrors is_lower_letter: Č U+010C and Š U+0160 are even and so are capitals, while
    // U+0138 has no capital and falls in neither range.
    if (cp >= 0x100 && cp <= 0x137) return (cp & 1) == 0;
    if (cp >= 0x139 && cp <= 0x148) return (cp & 1) == 1;
    if (cp >= 0x14A && cp <= 0x177) return (cp & 1) == 0;
    if (cp == 0x178 || cp == 0x179 || cp == 0x17B || cp == 0x17D) return true;
    return cp >= 0x400 && cp <= 0x42F;
}

// No word the readers look for is anywhere near this long; bounding the scan
// keeps a long glued chain of numbers and letters from turning quadratic.
constexpr std::size_t kMaxWordScan = 256;

NextWord next_word(std::string_view text, std::size_t pos) {
    NextWord w;
    w.start = skip_spaces(text, pos);
    w.end = w.start;
    // Any byte of 0x80 or above continues the word, non-ASCII punctuation included; with no word
    // byte at start, the word is empty, end equals start and starts_lower is false.
    while (w.end < text.size() && w.end - w.start < kMaxWordScan &&
           is_word_byte(byte_at(text, w.end)))
        ++w.end;
    if (w.start < text.size()) w.word = text.substr(w.start, w.end - w.start);
    w.starts_lower = is_lower_letter(utf8_code_point_at(text, w.start));
    return w;
}

PrevWord prev_word(std::string_view text, std::size_t pos) {
    PrevWord p;
    pos = std::min(pos, text.size());
    if (pos == 0) return p;
    std::size_t end = pos;
    while (end > 0 && (byte_at(text, end - 1) == ' ' || byte_at(text, end - 1) == '\t')) --end;
    std::size_t start = end;
    while (start > 0 && end - start < kMaxWordScan && is_word_byte(byte_at(text, start - 1)))
        --start;
    std::size_t before = start;
    while (before > 0 &&
           (byte_at(text, before - 1) == ' ' || byte_at(text, before - 1) == '\t'))
        --before;
    p.word.assign(text.substr(start, end - start));
    p.capital = lower_first_letter(p.word);
    p.start = start;
    p.end = end;
    p.before = before;
    return p;
}

bool lower_first_letter(std::string& text) {
    // Only the first letter changes, so "ŠOLA" becomes "šOLA".
    if (text.empty()) return false;
    const unsigned char a = static_cast<unsigned char>(text[0]);
    if (a >= 'A' && a <= 'Z') {
        text[0] = static_cast<char>(a - 'A' + 'a');
        return true;
    }
    if (text.size() >= 2) {
        const unsigned char b = static_cast<unsigned char>(text[1]);
        // Č, Ć, Đ (C4 8C, C4 86, C4 90), Š, Ž (C5 A0, C5 BD): the lower case is one higher.
        if ((a == 0xC4 && (b == 0x8C || b == 0x86 || b == 0x90)) ||
            (a == 0xC5 && (b == 0xA0 || b == 0xBD))) {
            text[1] = static_cast<char>(b + 1);
            return true;
        }
    }
    return false;
}

std::string lower_word(std::string_view word) {
    std::string out(word);
    lower_first_letter(out);
    return out;
}

bool is_code_boundary_punct(unsigned char c) {
    switch (c) {
        case '(': case ')': case '[': case ']': case '{': case '}': case '"':
        case '\'': case '=': case '+': case '*': case '<': case '>': case '|':
        case '^': case ',': case ';': case ':': case '!': case '?':
            return true;
        default:
            return false;
    }
}

std::optional<std::size_t> letter_code_start(std::string_view text, std::size_t pos,
                                             bool& clean_end) {
    clean_end = false;
    if (pos > text.size()) return std::nullopt;
    std::size_t k = 0;
    // At most two capitals are counted; a third makes the byte before start a letter, which fails
    // the test below, so "ABC12" is no code.
    while (k < 2 && pos > k && byte_at(text, pos - k - 1) >= 'A' &&
           byte_at(text, pos - k - 1) <= 'Z')
        ++k;
    if (k == 0) return std::nullopt;
    const std::size_t start = pos - k;
    if (start > 0) {
        const unsigned char b = byte_at(text, start - 1);
        // The code must start the text or follow a space of any kind, a line break or boundary
        // punctuation: "(A4" passes, "xA4" does not.
        const bool ok = skip_spaces_back(text, start) < start || b == '\n' || b == '\r' ||
                        is_code_boundary_punct(b);
        if (!ok) return std::nullopt;
    }
    const std::size_t end = digit_run_end(text, pos);
    // A run with no digits, a leading zero or more than seven digits is rejected: "A0" and
    // "A12345678" are no codes.
    if (end == pos || byte_at(text, pos) == '0' || end - pos > 7) return std::nullopt;
    const unsigned char after = byte_at(text, end);
    // A run that goes on as a decimal or a time ("A4,5", "B1:30") is no code.
    if ((after == ',' || after == '.' || after == ':') && digit_at(text, end + 1))
        return std::nullopt;
    // A code whose end is not clean ("A4-b") is still returned; clean_end, which is false on every
    // failure, tells the two cases apart.
    clean_end = end >= text.size() || skip_spaces(text, end) > end || after == '\n' ||
                after == '\r' || after == '.' || is_code_boundary_punct(after);
    return start;
}

}  // namespace tralmek
