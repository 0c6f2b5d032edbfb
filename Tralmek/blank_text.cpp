// Blank-text test and trimming over UTF-8.
#include "blank_text.h"

#include <cstdint>

namespace tralmek::app {

namespace {

bool isSpaceOrNewline(char32_t c) {
    if ((c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680) return true;
    if (c >= 0x2000 && c <= 0x200A) return true;
    return c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// The length of the UTF-8 sequence at `i` when it is white space, else 0
// (other characters and invalid or cut sequences alike).
size_t spaceLengthAt(std::string_view s, size_t i) {
    const auto b = static_cast<uint8_t>(s[i]);
    char32_t c = 0;
    size_t len = 0;
    if (b < 0x80) {
        c = b;
        len = 1;
    } else if ((b & 0xE0) == 0xC0) {
        c = b & 0x1F;
        len = 2;
    } else if ((b & 0xF0) == 0xE0) {
        c = b & 0x0F;
        len = 3;
    } else if ((b & 0xF8) == 0xF0) {
        c = b & 0x07;
        len = 4;
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    for (size_t k = 1; k < len; ++k) {
        const auto cont = static_cast<uint8_t>(s[i + k]);
        if ((cont & 0xC0) != 0x80) return 0;
        c = (c << 6) | (cont & 0x3F);
    }
    return isSpaceOrNewline(c) ? len : 0;
}

// The length of the character (or stray byte) at `i`.
size_t characterLengthAt(std::string_view s, size_t i) {
    size_t k = i + 1;
    while (k < s.size() && (static_cast<uint8_t>(s[k]) & 0xC0) == 0x80) ++k;
    return k - i;
}

}  // namespace

bool isBlank(std::string_view s) {
    size_t i = 0;
    while (i < s.size()) {
        const size_t len = spaceLengthAt(s, i);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

std::string trimmedText(std::string_view s) {
    size_t begin = s.size();
    size_t end = 0;
    size_t i = 0;
    while (i < s.size()) {
        size_t len = spaceLengthAt(s, i);
        if (len == 0) {
            len = characterLengthAt(s, i);
            if (begin == s.size()) begin = i;
            end = i + len;
        }
        i += len;
    }
    return begin < end ? std::string(s.substr(begin, end - begin)) : std::string();
}

}  // namespace tralmek::app
