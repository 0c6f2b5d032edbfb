// Clause reading of masculine nouns in -u: genitive gradú against dative and
// locative grádu.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_u_nouns.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// noun names the word to read. In "v gradu in mostu" the second noun, mostu, is the one checked.
struct ReadingCase {
    std::u32string text;
    std::u32string noun;  // which word of the clause to read
    const char32_t* expected;
};

// u_noun_reading returns the end-stressed spelling, the stem-stressed spelling, or null.
// Capitalised "Gradu" mid-clause in "to je Gradu" gives null, while at the clause start it is
// still read.
TEST(SlovenianClauseUNouns, Readings) {
    const ReadingCase cases[] = {
        {U"iz gradu", U"gradu", U"gradú"},
        {U"v gradu", U"gradu", U"grádu"},
        {U"k gradu", U"gradu", U"grádu"},
        {U"v starem gradu", U"gradu", U"grádu"},
        {U"v gradu in mostu", U"mostu", U"môstu"},
        {U"zaupam gradu", U"gradu", U"grádu"},
        {U"verjel sem mostu", U"mostu", U"môstu"},
        {U"zaupanje gradu", U"gradu", U"gradú"},
        {U"sledi glasu", U"glasu", U"glásu"},
        {U"ni sledi glasu", U"glasu", U"glasú"},
        {U"sledi mostu", U"mostu", U"mostú"},
        {U"lepega gradu", U"gradu", U"gradú"},
        {U"lepemu gradu", U"gradu", U"grádu"},
        {U"gradu", U"gradu", U"gradú"},
        {U"to je gradu", U"gradu", U"gradú"},
        {U"to je Gradu", U"gradu", nullptr},
        {U"Gradu se je bližje", U"gradu", U"grádu"},
        {U"gradu bližje", U"gradu", U"grádu"},
        {U"gradu se bližje", U"gradu", U"grádu"},
        {U"gradu se", U"gradu", U"gradú"},
        {U"gradu se je ne bližje", U"gradu", U"gradú"},
        {U"hišah in gradu", U"gradu", U"grádu"},
        {U"hiša in gradu", U"gradu", U"gradú"},
        {U"čigar gradu", U"gradu", U"gradú"},
        {U"tvojem gradu", U"gradu", U"grádu"},
        {U"zelo starem gradu", U"gradu", U"gradú"},
        // Six undecided words reach the clause start and keep the flag set.
        {U"novem in starem in lepem velikem gradu", U"gradu", U"grádu"},
        {U"malem novem in starem in lepem velikem gradu", U"gradu", U"gradú"},
    };
    // ASSERT_LT stops the test if the named noun is not in the clause.
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        const std::size_t i = testing::index_of(words, c.noun);
        ASSERT_LT(i, words.words.size()) << show(c.text);
        EXPECT_EQ(show(u_noun_reading(words.words, words.caps, i)), show(c.expected))
            << show(c.text);
    }
}

// No cue gives 0, "iz" gives 1, and "na" or a preceding "starem" gives 2. Six words of "lepem" in
// front still yield 2, while seven yield 0, so the look-back stops before the seventh word.
TEST(SlovenianClauseUNouns, CaseContext) {
    const struct {
        std::u32string text;
        std::size_t j;
        int expected;
    } cases[] = {
        {U"gradu", 0, 0},
        {U"iz gradu", 1, 1},
        {U"na gradu", 1, 2},
        {U"zelo gradu", 1, 0},
        {U"in gradu", 1, 0},
        {U"v in gradu", 2, 0},
        {U"v zelo starem gradu", 3, 2},
        {U"sem gradu", 1, 0},
        {U"starem gradu", 1, 2},
        {U"lepem lepem lepem lepem lepem lepem gradu", 6, 2},
        {U"lepem lepem lepem lepem lepem lepem lepem gradu", 7, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(case_context(clause(c.text).words, c.j), c.expected) << show(c.text);
}

// Tests whether word k governs a dative for the noun at i. "sledi glasu" is true and "to sledi
// glasu" is true, but "ni sledi glasu" is false. The same verb with "gradu" is also false.
TEST(SlovenianClauseUNouns, GovernsDative) {
    const struct {
        std::u32string text;
        std::size_t i;
        std::size_t k;
        bool expected;
    } cases[] = {
        {U"sledi glasu", 1, 0, true},    {U"ni sledi glasu", 2, 1, false},
        {U"to sledi glasu", 2, 1, true}, {U"sledi gradu", 1, 0, false},
        {U"bližje gradu", 1, 0, true},   {U"bliže gradu", 1, 0, true},
        {U"zaupanje gradu", 1, 0, false}, {U"zaupam gradu", 1, 0, true},
        {U"podobnost gradu", 1, 0, false}, {U"podobni gradu", 1, 0, true},
        {U"hvaležen gradu", 1, 0, true}, {U"prisluhnil gradu", 1, 0, true},
        {U"poslušalec gradu", 1, 0, false}, {U"vidim gradu", 1, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(governs_dative_at(clause(c.text).words, c.i, c.k), c.expected) << show(c.text);
}

// For each listed noun, "iz" must give the table row's end-stressed form and "pri" the
// stem-stressed form.
TEST(SlovenianClauseUNouns, EveryRowReadsBothWays) {
    const char32_t* nouns[] = {U"glasu", U"mostu", U"gladu", U"tatu", U"rodu"};
    for (const char32_t* noun : nouns) {
        const UNoun* row = find_u_noun(noun);
        ASSERT_NE(row, nullptr) << show(noun);
        const auto genitive = clause(std::u32string(U"iz ") + noun);
        const auto locative = clause(std::u32string(U"pri ") + noun);
        // EXPECT_EQ on const char32_t* compares pointer values, so the reading must return the
        // row's own pointers rather than equal text elsewhere.
        EXPECT_EQ(u_noun_reading(genitive.words, genitive.caps, 1), row->end_stressed);
        EXPECT_EQ(u_noun_reading(locative.words, locative.caps, 1), row->stem_stressed);
    }
    // A noun absent from the table, and the empty string, find no row.
    EXPECT_EQ(find_u_noun(U"kruhu"), nullptr);
    EXPECT_EQ(find_u_noun(U""), nullptr);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
