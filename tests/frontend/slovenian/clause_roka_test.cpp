// Clause reading of "roka": the masculine róka (a time limit, or the name Rok)
// against the feminine "hand".
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_roka.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// What the clause reading makes of the two tests: róka when either holds.
bool masculine(const std::u32string& text) {
    const auto c = clause(text);
    const std::size_t i = testing::index_of(c, U"roka");
    EXPECT_LT(i, c.words.size()) << show(text);
    if (i >= c.words.size()) return false;
    return roka_left_context(c.words, i) || roka_right_context(c.words, c.caps, i);
}

TEST(SlovenianClauseRoka, LeftContext) {
    const struct {
        std::u32string text;
        bool expected;
    } cases[] = {
        {U"do roka", true},         {U"brez roka", true},     {U"zadnjega roka", true},
        {U"podaljšanje roka", true}, {U"začetka roka", true}, {U"roka", false},
        {U"moja roka", false},      {U"desna roka", false},   {U"ega roka", true},
    };
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        EXPECT_EQ(roka_left_context(words.words, testing::index_of(words, U"roka")), c.expected)
            << show(c.text);
    }
}

TEST(SlovenianClauseRoka, Readings) {
    const struct {
        std::u32string text;
        bool expected;
    } cases[] = {
        {U"do roka", true},
        {U"zadnjega roka", true},
        {U"roka", false},
        {U"Roka ni", true},
        {U"Roka ni bilo", true},
        {U"Roka še ni doma", true},
        {U"Roka ni v službi", true},
        // The place phrase must close the clause right after "ni" and its adverbs.
        {U"Roka ni v službi danes", false},
        {U"Roka ni nekaj v službi", false},
        {U"Roka ni prišel", false},
        {U"Roka ne bo", true},
        {U"Roka ne bo več", true},
        {U"Roka ne bo prišel", false},
        {U"Roka ne", false},
        {U"Roka ne poznam", true},
        {U"Roka ne vidi", false},
        {U"Roka pokliči", true},
        {U"Roka sem videl", true},
        {U"Roka poznam", true},
        {U"Roka Novak", true},
        {U"Roka danes Novak", false},
        {U"roka Novak", false},
        {U"Roka danes", false},
        {U"moja roka je", false},
        {U"in Roka pokliči", true},
        {U"Janez Roka pokliči", false},
        {U"Roka danes poznam", true},
    };
    for (const auto& c : cases) EXPECT_EQ(masculine(c.text), c.expected) << show(c.text);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
