// Slovenian names of letters, symbols and spelled characters; compound numerals.
#pragma once

#include <string>

namespace tralmek::formant::slovenian {

// Name of a letter or digraph (whole-string, case-sensitive); "" when unknown.
const char32_t* letter_name(const std::u32string& letter);
// Reading of a symbol met in running text, or null.
const char32_t* symbol_name(char32_t c);
// Spoken name of one character (UTF-8, whole-string match) when spelling, or null.
const char* spelled_name(const std::string& character);
// Splits e.g. "petinštirideset" into "pet" and "štirideset" (tens keep any ending).
bool split_compound_numeral(const std::u32string& word, std::u32string& units,
                            std::u32string& tens);

}  // namespace tralmek::formant::slovenian
