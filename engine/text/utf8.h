// Walking UTF-8 text a character at a time: the length of a sequence and
// the bits of its character that its first byte holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace tralmek {

// Bytes in the sequence that `lead` begins: 1 for ASCII and for a byte that
// begins none (a continuation byte, F8-FF), so that a walk always moves on.
constexpr std::size_t utf8_sequence_length(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
}

// The character's high bits in the lead byte of a sequence of 2 to 4 bytes;
// each continuation byte adds six more.
constexpr char32_t utf8_lead_bits(unsigned char lead, std::size_t length) {
    return lead & (0x7Fu >> length);
}

// The first byte at or after `at` that a walk from an earlier character
// could stop on: past the rest of a sequence whose lead byte lies up to
// three bytes before. Looks at no more than three bytes, so that a long run
// of stray continuation bytes costs nothing (a walk steps over each alone).
constexpr std::size_t utf8_character_start(std::string_view text, std::size_t at) {
    if (at >= text.size()) return text.size();
    for (std::size_t back = 1; back <= 3 && back <= at; ++back) {
        const auto byte = static_cast<unsigned char>(text[at - back]);
        if (byte < 0x80) break;
        if (byte < 0xC0) continue;  // a continuation byte: its lead may lie further back
        const std::size_t end = at - back + utf8_sequence_length(byte);
        return end > at ? (end < text.size() ? end : text.size()) : at;
    }
    return at;
}

}  // namespace tralmek
