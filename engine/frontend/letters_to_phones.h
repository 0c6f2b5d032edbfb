// Letters of a word token to phones: foreign-letter respelling, digraphs, the
// reflex "ije", syllabic r and a final l or n after a consonant.
#pragma once

#include <cstddef>
#include <string>

#include "frontend/token.h"

namespace tralmek::formant {

// A native letter that is not a e i o u (q, w, x, y included).
bool is_consonant_letter(char32_t c);
// Whether the r at letter index i of the token carries a syllable.
bool is_syllabic_r_at(const Token& token, std::size_t i);
// Whether the "ije" whose i stands at index i of the word is one syllable.
bool ije_is_one_syllable(const std::u32string& word, std::size_t i);
// Number of syllables of a bare word, read as the front end reads it.
int count_syllables(const std::u32string& letters);

// The work of Frontend::respell_foreign_letters, token_phones and
// letter_name_phones, which need nothing from a Frontend.
void respell_token_letters(Token& token);
void fill_token_phones(Token& token);
void fill_letter_name_phones(Token& token);

}  // namespace tralmek::formant
