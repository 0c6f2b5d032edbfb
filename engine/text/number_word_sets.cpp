/*
 * Turns the constant word tables into hash sets once and hands one read-only object to every
 * caller. build_number_word_sets fills each WordSet and the two marker strings. number_word_sets
 * keeps the result in a function-local static, so the first call builds it and later calls reuse
 * it. A namespace-scope reference makes that first call during static initialisation, and
 * part_separator and code_separator read their strings from the same object.
 */
#include "text/number_word_sets.h"

#include "text/number_word_sets_tables.h"

namespace tralmek {

// The set stores the views, not the bytes, so every word passed in must outlive it; the table
// arrays are string literals with static storage. Repeated words collapse into one entry, so
// size() can be smaller than the input.
WordSet::WordSet(std::initializer_list<std::string_view> words) : words_(words) {}

namespace {

NumberWordSets build_number_word_sets() {
    using namespace tables;
    NumberWordSets s;
    // The markers first: U+FDD0 and U+FDD2 are noncharacters, never spoken.
    s.part_separator = " \xEF\xB7\x90 ";
    s.code_separator = " \xEF\xB7\x92 ";
    s.slovenian_genitive_prepositions = WordSet(kSlovenianGenitivePrepositions);
    s.slovenian_locative_prepositions = WordSet(kSlovenianLocativePrepositions);
    s.slovenian_instrumental_prepositions = WordSet(kSlovenianInstrumentalPrepositions);
    s.slovenian_dative_prepositions = WordSet(kSlovenianDativePrepositions);
    s.slovenian_non_nouns = WordSet(kSlovenianNonNouns);
    s.slovenian_feminine_i_stems = WordSet(kSlovenianFeminineIStems);
    s.slovenian_units = WordSet(kSlovenianUnits);
    s.slovenian_feminine_units = WordSet(kSlovenianFeminineUnits);
    s.hr_genitive_prepositions = WordSet(kHrGenitivePrepositions);
    s.hr_locative_prepositions = WordSet(kHrLocativePrepositions);
    s.hr_dative_prepositions = WordSet(kHrDativePrepositions);
    s.hr_instrumental_prepositions = WordSet(kHrInstrumentalPrepositions);
    s.hr_non_nouns = WordSet(kHrNonNouns);
    s.hr_label_words = WordSet(kHrLabelWords);
    s.hr_feminine_i_stems = WordSet(kHrFeminineIStems);
    s.hr_indeclinable_o_nouns = WordSet(kHrIndeclinableONouns);
    s.hr_units = WordSet(kHrUnits);
    s.hr_feminine_units = WordSet(kHrFeminineUnits);
    return s;
}

}  // namespace

const NumberWordSets& number_word_sets() {
    static const NumberWordSets sets = build_number_word_sets();
    return sets;
}

const std::string& part_separator() { return number_word_sets().part_separator; }
const std::string& code_separator() { return number_word_sets().code_separator; }

namespace {
// Builds the sets while the library starts, before any engine call.
[[maybe_unused]] const NumberWordSets& g_built_at_start_up = number_word_sets();
}  // namespace

}  // namespace tralmek
