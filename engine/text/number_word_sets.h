// The fixed word sets that number reading in context consults (prepositions,
// label words, noun classes, units) and the two marker texts that separate
// spoken parts for the tokeniser. Built once at start-up, read-only after.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_set>

namespace tralmek {

// A set of UTF-8 words; membership is an exact byte comparison.
class WordSet {
public:
    WordSet() = default;
    explicit WordSet(std::initializer_list<std::string_view> words);
    template <std::size_t N>
    explicit WordSet(const std::string_view (&words)[N]) : words_(words, words + N) {}
    bool contains(std::string_view word) const { return words_.count(word) != 0; }
    std::size_t size() const { return words_.size(); }

private:
    std::unordered_set<std::string_view> words_;
};

struct NumberWordSets {
    std::string part_separator;  // " " U+FDD0 " "
    std::string code_separator;  // " " U+FDD2 " "

    WordSet slovenian_genitive_prepositions;
    WordSet slovenian_locative_prepositions;
    WordSet slovenian_instrumental_prepositions;
    WordSet slovenian_dative_prepositions;
    WordSet slovenian_non_nouns;
    WordSet slovenian_feminine_i_stems;
    WordSet slovenian_units;
    WordSet slovenian_feminine_units;
    WordSet hr_genitive_prepositions;
    WordSet hr_locative_prepositions;
    WordSet hr_dative_prepositions;
    WordSet hr_instrumental_prepositions;
    WordSet hr_non_nouns;
    WordSet hr_label_words;
    WordSet hr_feminine_i_stems;
    WordSet hr_indeclinable_o_nouns;
    WordSet hr_units;
    WordSet hr_feminine_units;
};

// The sets, built during static initialisation of the engine library (and,
// should any other start-up code ask first, on that first call).
const NumberWordSets& number_word_sets();

// Marker between spoken parts of times, dates and numbers: " " U+FDD0 " ".
const std::string& part_separator();
// Marker before a capital-letter code: " " U+FDD2 " ".
const std::string& code_separator();
// Marker right after the letters of a capital-letter code.
inline constexpr std::string_view kCodeLetterEnd = "\xEF\xB7\x91";  // U+FDD1

}  // namespace tralmek
