// Letter services: lower-case folding, the letter to spell for a character, letter
// names in each language, and the phones of single letters.
//
// A "letter" is a lower-case UTF-32 string of one native letter (a-z, č, ć, đ, š, ž)
// or one of the digraphs lj, nj, dž.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/types.h"
#include "frontend/phone_table.h"
#include "frontend/utterance.h"

namespace tralmek::formant {

char32_t fold_lower(char32_t c);

// a-z, ć, č, đ, š, ž (lower case only).
bool is_native_letter(char32_t c);
// a, e, i, o, u.
bool is_vowel_letter(char32_t c);

// The letter to spell for one typed character, or empty.
std::u32string spelling_letter(char32_t c);
// True only for the lower-case one-letter strings q, w, x, y.
bool is_foreign_letter(const std::u32string& letter);

// Name of a letter in the language ("" when it has none).
std::u32string letter_name(const std::u32string& letter, VoiceLanguage language);
const char32_t* letter_name_text(const std::u32string& letter, VoiceLanguage language);
// Croatian/Bosnian name, or the Serbian one when asked and it differs.
const char32_t* native_letter_name(const std::u32string& letter, bool serbian);
// Whether a text (any case, padded with spaces) is one of the letter's names.
bool is_letter_name(const std::u32string& letter, const std::u32string& text);

std::optional<Ph> vowel_phone(char32_t c);
std::optional<Ph> consonant_phone(char32_t c);
// LJ, NJ, DZH for "lj", "nj", "dž".
std::optional<Ph> digraph_phone(const std::u32string& letters);

struct AccentedLetter {
    char32_t letter;
    char32_t base;
    std::uint8_t accent;  // letter mark bits
};
struct ForeignLetter {
    char32_t letter;
    const char32_t* replacement;
};
// Table rows for an already folded code point, or null.
const AccentedLetter* find_accented_letter(char32_t c);
const ForeignLetter* find_foreign_letter(char32_t c);

// The utterance of one letter's sound; the Slovenian flag picks EE and OO for e, o.
Utterance letter_sound_utterance(const std::u32string& letter, bool slovenian);

}  // namespace tralmek::formant
