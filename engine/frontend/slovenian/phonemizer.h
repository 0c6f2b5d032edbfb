// The Slovenian phonemizer: one word of a clause to its phones, grouped into
// syllables, with the stressed syllable chosen, vowel length and the quality
// of e and o settled, and the l and v of Slovenian applied.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frontend/utterance.h"

namespace tralmek::formant::slovenian {

class Lexicon;

struct WordPhones {
    std::vector<Phone> phones;
    std::vector<std::int32_t> letter_of_phone;  // the letter each phone came from
    std::vector<std::int32_t> nuclei;           // the nucleus phone of each syllable
    std::int32_t stressed = -1;                 // the stressed syllable, -1 for none
};

// How the word was written.
enum class Capital : std::uint8_t {
    kNone = 0,
    kAllCaps = 1,
    kClauseStart = 2,  // capitalised at the start of the clause (or after a quote)
    kInside = 3,       // capitalised inside the clause: a probable name
};

// `letter_flags` holds one byte per letter, nonzero where the user typed a
// combining accent (grave 9, acute 11, circumflex 7, macron 2, double grave 5).
// `reading` is the pipeline's choice for the word, or null.
void phonemize(const std::u32string& word, const std::vector<std::uint8_t>& letter_flags,
               const Lexicon* user_lexicon, bool spelled, WordPhones& result,
               const char32_t* reading, Capital capital);

}  // namespace tralmek::formant::slovenian
