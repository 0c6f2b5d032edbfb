/*
 * Converts between UTF-8 and UTF-32 for the phoneme mapper and classifies punctuation code points.
 * Decoding is lenient: it skips bytes that cannot start a sequence and drops a truncated final
 * sequence. Encoding writes each code point in its shortest form and writes nothing for values
 * above U+10FFFF.
 */
#include "text/phoneme_mapper.h"

#include "text/utf8.h"

namespace tralmek {

std::u32string PhonemeMapper::utf8_to_utf32(const std::string& text) {
    return utf8_to_utf32(text.data(), text.size());
}

std::u32string PhonemeMapper::utf8_to_utf32(const char* text, std::size_t length) {
    std::u32string out;
    utf8_to_utf32(text, length, out);
    return out;
}

void PhonemeMapper::utf8_to_utf32(const char* text, std::size_t length, std::u32string& out) {
    out.clear();
    if (text == nullptr) return;
    // length bytes never yield more than length code points.
    out.reserve(length);
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    std::size_t i = 0;
    while (i < length) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        // Continuation bytes are not inspected: a lead byte takes the next n-1 bytes whatever they
        // are, keeping their low six bits. With lead bits 0x03 and continuation A9, cp = (0x03 <<
        // 6) | 0x29 = 0xE9.
        const std::size_t n = utf8_sequence_length(b);
        if (n == 1) {
            ++i;  // stray continuation byte or 0xF8-0xFF
            continue;
        }
        char32_t cp = utf8_lead_bits(b, n);
        // Tested before any continuation byte is read, so the loop never reads past length and the
        // incomplete tail is dropped.
        if (n > length - i) break;  // truncated sequence at the end
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
}

// Ranges pick one to four bytes; a value above 0x10FFFF appends nothing.
void PhonemeMapper::append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c <= 0x7FF) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0xFFFF) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c <= 0x10FFFF) {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string PhonemeMapper::utf32_to_utf8(const std::u32string& text) {
    std::string out;
    // A lower bound that is exact for ASCII-only text.
    out.reserve(text.size());
    for (char32_t c : text) append_utf8(out, c);
    return out;
}

Punctuation PhonemeMapper::detect_punctuation(char32_t ch) {
    switch (ch) {
        case U',': return Punctuation::Comma;
        case U'.': return Punctuation::Period;
        case U'?': return Punctuation::Question;
        case U'!': return Punctuation::Exclamation;
        case U';': return Punctuation::Semicolon;
        case U':': return Punctuation::Colon;
        case U'\u2026': return Punctuation::Ellipsis;
        // Every other code point, including other punctuation, maps to None.
        default: return Punctuation::None;
    }
}

}  // namespace tralmek
