// One word of a clause inside the front end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/utterance.h"

namespace tralmek::formant {

// Letter marks.
inline constexpr std::uint8_t kMarkStressed = 1;
inline constexpr std::uint8_t kMarkLong = 2;
inline constexpr std::uint8_t kMarkFalling = 4;
inline constexpr std::uint8_t kMarkRising = 8;

struct Token {
    std::u32string letters;
    std::vector<std::uint8_t> marks;
    std::uint8_t all_caps = 0;
    std::uint8_t capitalised = 0;
    std::vector<Phone> phones;
    std::vector<std::int32_t> phone_letters;
    std::vector<std::int32_t> nuclei;
    std::int32_t stress_syllable = -1;
    std::uint8_t accent_kind = 0;
    std::uint8_t stress_level = 2;
    std::uint8_t unstressed = 0;
    std::uint8_t marked_stress = 0;
    std::uint8_t user_entry = 0;
    std::uint8_t spelled = 0;
    std::uint8_t letter_sound = 0;
    std::uint8_t web_letter = 0;
    std::uint8_t sequence_start = 0;  // first letter name spelled from one word
    std::uint8_t gave_stress = 0;
    std::uint8_t initial = 0;
    std::uint8_t hyphen_after = 0;
    std::uint8_t after_opening = 0;
    std::uint8_t respelled = 0;
    std::uint8_t split = 0;
    std::uint8_t split_start = 0;
    std::uint8_t foreign = 0;
    std::uint8_t marker_spell = 0;
    std::uint8_t break_before = 0;
    std::uint8_t break_kind = 0;
    std::u32string spelling;
    std::vector<std::int32_t> source_letters;

    Token() = default;
    explicit Token(const std::u32string& word) : letters(word), marks(word.size(), 0) {}

    // Appends a phone made from the given letter; a nucleus is also listed in nuclei.
    void add_phone(Ph ph, std::int32_t letter, bool nucleus);
};

// Cuts text at spaces and appends one plain token per word.
void append_word_tokens(const std::u32string& text, std::vector<Token>& tokens);

}  // namespace tralmek::formant
