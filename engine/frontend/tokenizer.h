// Cutting a clause into word tokens, and reading spelled words letter by letter.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "core/types.h"
#include "frontend/token.h"

namespace tralmek::formant {

// Noncharacters with which the number reader marks spoken structure.
inline constexpr char32_t kPartSeparator = U'\uFDD0';  // break between spoken parts
inline constexpr char32_t kCodeEnd = U'\uFDD1';        // after the letters of a code
inline constexpr char32_t kCodeSeparator = U'\uFDD2';  // break before a code

// Longest run of letters kept in one token.
inline constexpr std::size_t kMaxTokenLetters = 48;

// The work of Frontend::tokenize_clause and Frontend::expand_spelled_tokens.
std::vector<Token> tokenize_text(const std::u32string& text, VoiceLanguage language);
std::vector<Token> expand_spelled(const std::vector<Token>& tokens, VoiceLanguage language,
                                  bool letter_sounds);

// Spoken name of a symbol met in running text, or null.
const char32_t* symbol_name_of(char32_t c, VoiceLanguage language);

// Two-letter words an all-capitals vowel-consonant token may be read as.
const std::unordered_set<std::u32string>& short_word_set();

// One of a e i o u y occurs.
bool has_vowel(const std::u32string& letters);
// Some letter but the last is a syllabic r.
bool has_syllabic_r(const Token& token);
// lj, nj, dž, or one consonant letter with a phone, not before a hyphen.
bool is_letter_sound_token(const Token& token);
// The token is read letter by letter.
bool is_spelled_acronym(const Token& token);
// The name of one letter in the language.
std::u32string letter_name_of(char32_t letter, VoiceLanguage language);

}  // namespace tralmek::formant
