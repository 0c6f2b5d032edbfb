// The steps of the Slovenian phonemizer, shared by its source files and open
// to the tests.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "frontend/slovenian/phonemizer.h"

namespace tralmek::formant::slovenian {

// The word as the letter map reads it: a reading's letters followed by the
// rest of the word, one notation flag byte a letter.
struct LetterString {
    std::u32string letters;
    std::vector<std::uint8_t> flags;
    std::size_t reading_length = 0;  // letters that came from a reading
    bool spelled = false;
    bool capitalised = false;  // capitalised, and no reading was found
    bool foreign = false;      // the word holds ć or đ
};

inline constexpr std::int32_t kNoIndex = -1;

// Letters to phones and syllables. `non_candidate` receives the syllable made
// from a word-initial v before a consonant (never stressed by the rules), or -1.
void map_letters(const LetterString& word, WordPhones& out, std::int32_t& non_candidate);

// The stressed syllable chosen by the spelling rules, -1 for none.
std::int32_t stress_by_rules(const LetterString& word, const WordPhones& phones,
                             std::int32_t non_candidate, Capital capital);

// The first syllable from the last vowel at or before letter i; without one the
// penultimate candidate.
std::int32_t vowel_syllable(const LetterString& word, const WordPhones& phones,
                            std::int32_t non_candidate, std::int32_t i);

// Where the ending after suffix `s` starts, for the first ending of the stress
// rules' list that ends the word right after `s`; 0 when none does.
std::int32_t suffix_before_ending(const std::u32string& word, const std::u32string& s);

// Index of the e or o of a surname in -ović/-evič and the like, or -1.
std::int32_t find_ovic(const std::u32string& word);

// Whether the letters left after a stem can end a name.
bool name_ending_ok(const std::u32string& ending);

// Length, quality, fleeting e and final l once the stress is known; clears
// every phone's accent kind.
void finish_word(const LetterString& word, WordPhones& phones);

}  // namespace tralmek::formant::slovenian
