// The view of one word that every stress rule reads, the answer a rule gives, and
// the small helpers the rules share: verb prefixes, endings and the syllables
// next to them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/types.h"
#include "frontend/token.h"

namespace tralmek::formant {

struct VerbRoot;

using EndingList = std::span<const std::u32string_view>;

// One token as the stress rules see it. `letters` views the token's letters, so
// the token must outlive the view; `Frontend::token_phones` must have run on it.
struct WordInfo {
    std::u32string_view letters;
    VoiceLanguage language = VoiceLanguage::Croatian;
    std::uint8_t clause_start = 0;
    const std::vector<VerbRoot>* user_verb_roots = nullptr;  // null: none
    std::uint8_t proper = 0;                                 // capitalised, not all caps
    std::vector<std::int32_t> nuclei;  // letter index of each syllable's nucleus

    WordInfo(const Token& token, VoiceLanguage language, bool clause_start,
             const std::vector<VerbRoot>* user_verb_roots);

    int syllables() const { return static_cast<int>(nuclei.size()); }
    // Croatian keeps a long stressed syllable where the others move the stress.
    bool croatian() const { return language == VoiceLanguage::Croatian; }
};

// A rule's answer: the stressed syllable, its length, another long syllable and
// the accent kind (0 none, 2 falling, 3 rising).
struct StressChoice {
    std::int32_t syllable = -1;
    std::uint8_t is_long = 0;
    std::int32_t second_long = -1;
    std::uint8_t accent_kind = 0;
};

// Empty, or one of the verb prefixes followed again by a prefix chain.
bool is_prefix_chain(std::u32string_view text);
// For every i from 0 to the text's length, reach[i] = the first i letters are a
// prefix chain. `reach` holds text.size() + 1 entries.
void prefix_chain_reach(std::u32string_view text, std::uint8_t* reach);

// Some beginning of 1 to min(end, 7) - 1 letters is a prefix chain with a vowel
// after it before `end`; with skip_s a word starting with s does not count its
// one-letter beginning.
bool prefixed_with_vowel(const WordInfo& info, std::size_t end, bool skip_s);
bool word_prefixed_with_vowel(const WordInfo& info);

// The word ends with base + one of the endings (first in list order) and is
// longer than that; `stem` is then the number of letters before the base.
bool ending_stem(std::u32string_view word, std::u32string_view base, EndingList endings,
                 std::size_t& stem);

// The syllable whose nucleus is at `position`, or -1.
int syllable_at(const WordInfo& info, std::size_t position);
// The last syllable whose nucleus lies before `position`, or -1.
int syllable_before(const WordInfo& info, std::size_t position);
// Some syllable nucleus lies before `position`.
bool nucleus_before(const WordInfo& info, std::size_t position);
// The first syllable whose nucleus is at or after `position`, or -1.
int syllable_from(const WordInfo& info, std::size_t position);

// The letters from `index` to the end are one of the list.
bool rest_is_one_of(std::u32string_view word, std::size_t index, EndingList list);

// A number word used as the first part of a compound: dvo-, petsto-, sedmo-.
bool is_number_prefix(std::u32string_view text);

// Sets or clears the long flag of a syllable's nucleus phone; a syllable out of
// range changes nothing.
void set_nucleus_long(Token& token, std::int64_t syllable, bool on = true);
// The first syllable whose nucleus is at or after the letter, the last when none
// is; -1 for a token without nuclei.
std::int32_t syllable_for_letter(const Token& token, std::int64_t letter);

bool ends_with(std::u32string_view word, std::u32string_view end);
bool starts_with(std::u32string_view word, std::u32string_view start);
// The word ends with one of the list.
bool ends_with_one_of(std::u32string_view word, EndingList list);
bool is_one_of(std::u32string_view word, EndingList list);
bool is_plain_vowel(char32_t c);

}  // namespace tralmek::formant
