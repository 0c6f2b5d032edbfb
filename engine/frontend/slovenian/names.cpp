/*
 * Looks up spoken names by a linear scan of the tables in names_tables.h, returning the first
 * matching row. A compound numeral is split by trying each unit followed by "in", then each tens
 * word.
 */
#include "frontend/slovenian/names.h"

#include "frontend/slovenian/names_tables.h"

namespace tralmek::formant::slovenian {

const char32_t* letter_name(const std::u32string& letter) {
    for (const auto& row : tables::kLetterNames)
        if (letter == row.key) return row.name;
    return U"";
}

const char32_t* symbol_name(char32_t c) {
    for (const auto& row : tables::kSymbolNames)
        if (row.key == c) return row.name;
    return nullptr;
}

const char* spelled_name(const std::string& character) {
    for (const auto& row : tables::kSpelledNames)
        if (character == row.key) return row.name;
    return nullptr;
}

bool split_compound_numeral(const std::u32string& word, std::u32string& units,
                            std::u32string& tens) {
    for (const char32_t* unit : tables::kNumeralUnits) {
        // The word must be longer than the unit plus "in", and tens takes the whole remainder, so
        // "petindvajsetih" yields "pet" and "dvajsetih".
        const std::u32string prefix = std::u32string(unit) + U"in";
        if (word.size() <= prefix.size() || word.compare(0, prefix.size(), prefix) != 0) continue;
        const std::u32string rest = word.substr(prefix.size());
        for (const char32_t* ten : tables::kNumeralTens) {
            const std::u32string t(ten);
            if (rest.compare(0, t.size(), t) == 0) {
                units = unit;
                tens = rest;
                return true;
            }
        }
    }
    return false;
}

}  // namespace tralmek::formant::slovenian
