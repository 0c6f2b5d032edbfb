// Clause reading of "roki" and "roke": the masculine plurals róki, róke (time
// limits) against the forms of the feminine "hand".
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_roki.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// roki_roke_reading gets only the words and the index, with no capitalisation. It returns the
// masculine spelling or null. "plačilni roki" gives róki but "kratkimi roki" gives null, and "roki
// za" gives róki but "obe roki za" and "moji roki za" give null.
TEST(SlovenianClauseRoki, Readings) {
    const struct {
        std::u32string text;
        std::u32string word;
        const char32_t* expected;
    } cases[] = {
        {U"plačilne roke", U"roke", U"róke"},
        {U"roke", U"roke", nullptr},
        {U"roke so", U"roke", nullptr},
        {U"z roke", U"roke", nullptr},
        {U"plačilni roke", U"roke", nullptr},
        {U"s roki", U"roki", U"róki"},
        {U"z roki", U"roki", U"róki"},
        {U"v roki", U"roki", nullptr},
        {U"na roki so", U"roki", nullptr},
        {U"dve roki", U"roki", nullptr},
        {U"obe roki so", U"roki", nullptr},
        {U"plačilni roki", U"roki", U"róki"},
        {U"zakonskimi roki", U"roki", U"róki"},
        {U"kratkimi roki", U"roki", nullptr},
        {U"plačilnimi roki", U"roki", U"róki"},
        {U"so roki", U"roki", U"róki"},
        {U"roki so", U"roki", U"róki"},
        {U"roki plačila", U"roki", U"róki"},
        {U"roki za", U"roki", U"róki"},
        {U"obe roki za", U"roki", nullptr},
        {U"moji roki za", U"roki", nullptr},
        {U"roki", U"roki", nullptr},
        {U"moji roki", U"roki", nullptr},
    };
    // The word to find is named per case, because some cases look for "roke" and others for
    // "roki".
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        const std::size_t i = testing::index_of(words, c.word);
        ASSERT_LT(i, words.words.size()) << show(c.text);
        EXPECT_EQ(show(roki_roke_reading(words.words, i)), show(c.expected)) << show(c.text);
    }
}

}  // namespace
}  // namespace tralmek::formant::slovenian
