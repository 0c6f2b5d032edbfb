// Walking UTF-8 text a character at a time: the length of a sequence and
// the bits of its character that its first byte holds.
#pragma once

#include <cstddef>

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

}  // namespace tralmek
