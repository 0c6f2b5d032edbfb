// English words inside Croatian, Serbian and Bosnian text: recognising them and
// finding their stress.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace tralmek::formant {

// The letters (a-z only) look English: q w x y, ch, gh, th, ph, ck, -tion and the
// like, unless a native prefix explains them.
bool is_english_word(const std::u32string& letters);

// Sorted lines of lower-case English words, an apostrophe before the stressed letter.
struct EnglishLexicon {
    const char* const* lines = nullptr;
    std::size_t count = 0;
};

// The built-in English lexicon.
EnglishLexicon builtin_english_lexicon();

// Whether the word is in the built-in English lexicon; out is then the index of
// its stressed letter, or -1 when the entry carries no stress.
bool english_lexicon_stress(const std::u32string& word, std::int32_t& out);
bool english_lexicon_stress(const EnglishLexicon& lexicon, const std::u32string& word,
                            std::int32_t& out);

// Stress of an English word, also through suffixes and Croatian case endings.
bool english_stress(const std::u32string& word, bool all_rules, std::int32_t& out,
                    std::uint32_t depth = 0);
bool english_stress(const EnglishLexicon& lexicon, const std::u32string& word,
                    bool all_rules, std::int32_t& out, std::uint32_t depth = 0);

bool ends_with_any(const std::u32string& word, const char32_t* const* list,
                   std::size_t count);

}  // namespace tralmek::formant
