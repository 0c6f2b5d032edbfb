// Phones with their prosodic marks, and the utterance a front end hands to a back end.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "frontend/phone_table.h"

namespace tralmek::formant {

struct Phone {
    Ph ph = Ph::SIL;
    std::uint8_t nucleus = 0;
    std::uint8_t syllabic = 0;      // continues the nucleus before it (syllabic r)
    std::uint8_t stressed = 0;
    std::uint8_t is_long = 0;       // long vowel
    std::uint8_t glide = 0;         // the J of a one-syllable "ije"
    std::uint8_t word_initial = 0;
    std::uint8_t vowel_word = 0;
    std::uint8_t break_before = 0;
    std::uint8_t break_kind = 0;
    std::uint8_t accent = 0;        // 0 none, 1 plain, 2 falling, 3 rising
    std::uint8_t stress_level = 0;  // 0 clitic, 1 weakened, 2 normal
    std::uint16_t word = 0;
    std::int16_t syllable = -1;
    std::uint8_t word_syllables = 1;
};

struct Utterance {
    std::vector<Phone> phones;
    // 0 statement, 1 continuation, 2 yes/no question, 3 question-word question,
    // 4 exclamation.
    std::uint8_t sentence_type = 0;
    std::int32_t syllable_count = 0;
    std::int32_t focus_word = -1;
    std::uint8_t letter_sound = 0;
    std::uint8_t first_piece = 1;
    std::uint8_t slovenian = 0;
    std::uint8_t ends_at_break = 0;
    std::uint8_t break_kind = 0;
    std::uint8_t continued = 0;
};

// Cuts an utterance at its inner phrase breaks; no phones give no pieces.
std::vector<Utterance> split_at_breaks(const Utterance& utterance);

// Croatian, Serbian and Bosnian question words.
const std::unordered_set<std::u32string>& interrogative_set();

}  // namespace tralmek::formant
