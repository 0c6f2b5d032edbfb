// Closed Slovenian word classes and the clause tests built on them.
#pragma once

#include <string>
#include <unordered_set>

namespace tralmek::formant::slovenian {

bool is_proclitic(const std::u32string& word);
bool is_enclitic(const std::u32string& word);
bool is_function_word(const std::u32string& word);
const std::unordered_set<std::u32string>& question_word_set();
bool is_question_word(const std::u32string& word);

// Whether the first word of a clause text is a complementizer.
bool opens_complement_clause(const std::u32string& text);
// Whether a clause text is a single capitalised word (a form of address).
bool is_address(const std::u32string& text);
// Whether the reading the clause rules chose marks the word as a content word.
bool clause_reading_is_content(const std::u32string& word, const char32_t* reading);
// Whether the lower-case word is a listed given name.
bool is_given_name(const std::u32string& word);

}  // namespace tralmek::formant::slovenian
