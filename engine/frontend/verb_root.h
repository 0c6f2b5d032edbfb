// One verb known to the front end, from the built-in verb lists or the user's
// accent lexicon, and the parser of the two verb notations.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tralmek::formant {

struct VerbRoot {
    std::u32string stem;                  // lower-case letters, marks removed
    std::vector<std::u32string> iotated;  // stem with iotated final consonants
    std::uint64_t stress_index = 0;       // index in `stem` of the stressed letter
    std::uint8_t long_vowel = 0;
    std::uint8_t accent_kind = 0;  // 0 plain, 2 falling, 3 rising
    std::uint8_t stem_entry = 0;   // 1: "st'e:m=classes", 0: ije root
    std::uint8_t class_i = 0;
    std::uint8_t class_t = 0;
    std::uint8_t class_a = 0;
    std::uint8_t class_u = 0;
    std::uint8_t class_e = 0;
    std::uint8_t class_n = 0;
    std::uint8_t class_shift = 0;
    std::uint8_t class_p = 0;  // 1 by 'p', 2 by 'P'
    std::uint8_t class_bang = 0;
    std::vector<std::u32string> prefixes;  // ije roots only
    std::uint8_t languages = 0;            // 1 << VoiceLanguage; 0 every language
};

// Parses one verb entry: "st'e:m=classes" when `stem_entry` is true, else
// "root:classes[:prefixes]" with a root holding "ije". Sets every field but
// `languages`; on failure returns false and leaves `root` unchanged.
bool parse_verb_entry(const std::u32string& text, bool stem_entry, VerbRoot& root);

// The stem with its final consonants iotated (one or two forms), or the stem
// itself when no ending of the iotation table fits.
std::vector<std::u32string> iotate_stem(const std::u32string& stem);

// The built-in verbs, parsed once on first use: the ije roots first, then the
// stem entries, in list order; entries that do not parse are left out.
const std::vector<VerbRoot>& build_verb_tables();

}  // namespace tralmek::formant
