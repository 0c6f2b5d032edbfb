#include "text/phoneme_mapper.h"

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
        std::size_t n;
        char32_t cp;
        if (b >= 0xC0 && b <= 0xDF) {
            n = 2;
            cp = b & 0x1F;
        } else if (b >= 0xE0 && b <= 0xEF) {
            n = 3;
            cp = b & 0x0F;
        } else if (b >= 0xF0 && b <= 0xF7) {
            n = 4;
            cp = b & 0x07;
        } else {
            ++i;  // stray continuation byte or 0xF8-0xFF
            continue;
        }
        if (n > length - i) break;  // truncated sequence at the end
        for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (p[i + k] & 0x3F);
        out.push_back(cp);
        i += n;
    }
}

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
        default: return Punctuation::None;
    }
}

}  // namespace tralmek
