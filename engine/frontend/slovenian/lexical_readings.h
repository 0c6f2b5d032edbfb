// Readings that hold only in a given position or context: imperatives at the
// head of a clause, proper names, surnames in -e after a given name, and the
// two readings of verb/noun homographs.
#pragma once

#include <cstdint>
#include <string>

namespace tralmek::formant::slovenian {

struct VerbNounReadings {
    std::u32string first;   // the verb form
    std::u32string second;  // the noun or adjective form
    std::uint8_t participle = 0;
    std::int32_t weight = -1;
};

// Reading of an imperative opening a clause, or null. `complement_sensitive`
// receives whether the reading depends on a following complement clause. A
// reading from the head lexicon stays valid until the next call on the thread.
const char32_t* head_reading(const std::u32string& word, bool* complement_sensitive = nullptr);

// Reading of a proper name; the names that are also ordinary words are only
// consulted away from the clause start.
bool name_reading(const std::u32string& word, bool clause_start, std::u32string& reading);

// Reading of a surname in -e after a capitalised given name: stressed on its
// last syllable.
bool surname_reading(const std::u32string& word, const std::u32string& previous,
                     bool previous_capitalised, std::u32string& reading);

// Both readings of a verb/noun homograph.
bool verb_noun_readings(const std::u32string& word, VerbNounReadings& readings);

}  // namespace tralmek::formant::slovenian
