// Context reading of verb/noun homographs: which of a row's two readings the
// neighbouring words call for.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_words.h"
#include "frontend/slovenian/context_reading.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// Each row gives a clause, the index of the homograph in it, whether the row is a participle row,
// its weight, the complement and exclamation flags, and the int context_reading must return;
// weight is -1 in every present-tense row and every unweighted participle.
TEST(SlovenianContextReading, Table) {
    const struct {
        std::u32string text;
        std::size_t i;
        bool participle;
        // The weighted rows mark edges one step apart: a lone rekel gives 2 at weight 50 and 1 at
        // 49, ni rekel gives 2 at 20 and 1 at 19, and je delal rekel gives 2 at 5 and 1 at 4.
        int weight;
        // Only the on rekel rows set this; with it, weight 60 gives 1 and weight 95 gives 2.
        bool complement;
        // Only the second gori na strehi hiše row sets this, and it turns that clause's result
        // from 2 to 1.
        bool exclamation;
        int expected;
    } cases[] = {
        // A word opening the clause before a clitic pronoun is the verb,
        // unless an auxiliary follows the clitic; then the three words with
        // rules of their own.
        {U"govori mi", 0, false, -1, false, false, 1},
        {U"govori mi je", 0, false, -1, false, false, 0},
        {U"govori", 0, false, -1, false, false, 0},
        {U"dve leti", 1, false, -1, false, false, 2},
        {U"z dvema leti", 2, false, -1, false, false, 2},
        {U"po treh leti", 2, false, -1, false, false, 2},
        {U"leti je", 0, false, -1, false, false, 2},
        {U"ptica leti", 1, false, -1, false, false, 1},
        {U"leti", 0, false, -1, false, false, 1},
        {U"na gori", 1, false, -1, false, false, 2},
        {U"tam gori", 1, false, -1, false, false, 2},
        {U"gori na hiši", 0, false, -1, false, false, 1},
        {U"gori na strehi hiše", 0, false, -1, false, false, 2},
        {U"gori na strehi hiše", 0, false, -1, false, true, 1},
        {U"hiša gori", 1, false, -1, false, false, 1},
        {U"gori", 0, false, -1, false, false, 1},
        {U"so veseli", 1, false, -1, false, false, 2},
        {U"se veseli", 1, false, -1, false, false, 1},
        {U"danes veseli me", 1, false, -1, false, false, 1},
        {U"danes veseli ti", 1, false, -1, false, false, 0},
        {U"veseli", 0, false, -1, false, false, 1},
        // Weighted participle rows.
        {U"rekel", 0, true, 50, false, false, 2},
        {U"rekel", 0, true, 49, false, false, 1},
        {U"na rekel", 1, true, 1, false, false, 2},
        {U"lepih rekel", 1, true, 2, false, false, 2},
        {U"lepih rekel", 1, true, 1, false, false, 1},
        {U"on rekel", 1, true, 60, true, false, 1},
        {U"on rekel", 1, true, 95, true, false, 2},
        {U"ni rekel", 1, true, 20, false, false, 2},
        {U"ni rekel", 1, true, 19, false, false, 1},
        {U"ni rekel nič", 1, true, 20, false, false, 1},
        {U"je delal rekel", 2, true, 5, false, false, 2},
        {U"je delal in rekel", 3, true, 5, false, false, 1},
        {U"je delal in rekel", 3, true, 40, false, false, 2},
        {U"se je delal rekel", 3, true, 5, false, false, 1},
        {U"je delal rekel", 2, true, 4, false, false, 1},
        // Present-tense rows and unweighted participles.
        {U"ne govori", 1, false, -1, false, false, 1},
        {U"ti govori", 1, false, -1, false, false, 0},
        {U"dobri govori", 1, false, -1, false, false, 0},
        {U"si mu govori", 2, false, -1, false, false, 1},
        {U"je mu govori", 2, false, -1, false, false, 0},
        {U"lepi rekli", 1, true, -1, false, false, 2},
        {U"so rekli", 1, true, -1, false, false, 1},
        {U"je rekli", 1, true, -1, false, false, 0},
    };
    // clause lower-cases and splits the text, and only its words reach context_reading, so the
    // caps and abbreviation flags play no part in this test.
    for (const auto& c : cases) {
        const auto w = clause(c.text);
        // The message carries the text, index and weight, which is what tells apart rows that
        // share a clause, such as the two lone rekel rows.
        EXPECT_EQ(context_reading(w.words, c.i, c.participle, c.weight, c.complement,
                                  c.exclamation),
                  c.expected)
            << show(c.text.c_str()) << " at " << c.i << " weight " << c.weight;
    }
}

}  // namespace
}  // namespace tralmek::formant::slovenian
