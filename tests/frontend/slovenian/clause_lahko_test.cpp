// Clause reading of "lahko": the adjective láhko (lahko delo, lahko torbo) against
// the adverb and modal particle.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_lahko.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// The question flag can flip the answer for the same words. "lahko delo" is an adjective only
// outside a question, while "Lahko torbo je prinesel" stays an adjective either way. A capital
// letter mid-clause also changes the result: "Tone Z lahko torbo nese" is false where the
// lowercase form is true.
TEST(SlovenianClauseLahko, Adjective) {
    const struct {
        std::u32string text;
        bool question;
        bool expected;
    } cases[] = {
        {U"lahko noč", false, true},
        {U"vsem lahko noč", true, true},
        {U"na lahko", false, true},
        {U"Na lahko", false, true},
        {U"to Na lahko", false, false},
        {U"to je lahko", false, false},
        {U"lahko", false, false},
        {U"lahko vnetljiv", false, false},
        {U"lahko vnetljivo torbo", false, false},
        {U"z lahko torbo", false, true},
        {U"Tone Z lahko torbo nese", false, false},
        {U"tone z lahko torbo nese", false, true},
        {U"zelo lahko delo", false, true},
        {U"nosim lahko torbo", false, true},
        {U"nosim ti lahko torbo", false, true},
        {U"kupujte lahko torbo", false, true},
        {U"kupi lahko torbo", false, false},
        {U"delam lahko torbo", false, false},
        {U"prinesite lahko torbo", false, false},
        {U"prinesi lahko torbo", false, true},
        {U"ki lahko torbo", false, false},
        {U"mi lahko torbo", false, false},
        {U"mora lahko torbo", false, true},
        {U"mora lahko delati", false, false},
        {U"mora lahko leči", false, false},
        {U"lahko delo", false, true},
        {U"lahko delo", true, false},
        {U"lahko udobno obleko", false, true},
        {U"lahko lepo obleko", false, false},
        {U"lahko in udobno obleko", false, true},
        {U"lahko in lepo obleko", false, false},
        {U"lahko pridem", false, false},
        {U"Lahko torbo je prinesel", false, true},
        {U"Lahko torbo je prinesel", true, true},
        {U"Lahko torbo prinese", false, true},
        {U"Lahko torbo prinese", true, false},
        {U"lahko torbo prinese", false, false},
        {U"Lahko torbo nosim", false, false},
        {U"Lahko torbo prinesejo", false, false},
        {U"Lahko torbo prinese jutri in jo nesem", false, false},
        {U"nosim lahko torbo v roki", false, true},
        {U"ona lahko torbo nese", false, false},
        {U"ona lahko torbo je", false, true},
    };
    // The index comes from the clause itself. ASSERT_LT stops the test at the first clause lacking
    // "lahko".
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        const std::size_t i = testing::index_of(words, U"lahko");
        ASSERT_LT(i, words.words.size()) << show(c.text);
        EXPECT_EQ(lahko_is_adjective(words.words, words.caps, i, c.question), c.expected)
            << show(c.text) << (c.question ? " (question)" : "");
    }
}

// Only the listed forms are accepted. The nominative "torba", the genitive "dela", "noč", "lahko"
// itself and the empty string are all rejected.
TEST(SlovenianClauseLahko, NounList) {
    for (const char32_t* w : {U"torbo", U"delo", U"knjigo", U"hrano", U"obleko", U"bolezen",
                              U"odločitev", U"življenje", U"žogo"})
        EXPECT_TRUE(is_lahko_noun(w)) << show(w);
    for (const char32_t* w : {U"torba", U"lahko", U"", U"dela", U"noč"})
        EXPECT_FALSE(is_lahko_noun(w)) << show(w);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
