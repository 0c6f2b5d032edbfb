// Text encodings and punctuation classes; the phoneme inventory joins them here.
#pragma once

#include <string>

#include "text/punctuation.h"

namespace tralmek {

class PhonemeMapper {
public:
    // Lenient decoder: never reads past the end, drops a truncated sequence,
    // skips stray bytes, does not check continuation bytes.
    static std::u32string utf8_to_utf32(const std::string& text);
    static std::u32string utf8_to_utf32(const char* text, std::size_t length);
    // Standard encoding; code points above U+10FFFF are dropped.
    static std::string utf32_to_utf8(const std::u32string& text);
    static void append_utf8(std::string& out, char32_t c);
    static Punctuation detect_punctuation(char32_t ch);
};

}  // namespace tralmek
