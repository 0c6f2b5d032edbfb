// Clause reading of "je": the verb "eats" (jé) against the unstressed auxiliary,
// from an eater before it and something eaten, a utensil, or a manner or
// quantity of eating around it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tralmek::formant::slovenian {

// Roles a food noun's form can stand in (food_noun_flags).
inline constexpr std::uint8_t kFoodNominative = 1;
inline constexpr std::uint8_t kFoodAccusative = 2;
inline constexpr std::uint8_t kFoodGenitive = 4;  // after a quantity word

// Reading of words[i] ("je"): "jé", or null for the auxiliary or no decision.
const char32_t* je_reading(const std::vector<std::u32string>& words,
                           const std::vector<bool>& caps, std::size_t i);

// The roles of the word as a food noun; 0 when it is none.
std::uint8_t food_noun_flags(const std::u32string& word);
// Whether words[k] looks like the l-participle of a verb.
bool is_participle_at(const std::vector<std::u32string>& words, const std::vector<bool>& caps,
                      std::size_t k);
bool ends_in_vowel(const std::u32string& word);

}  // namespace tralmek::formant::slovenian
