/*
 * Checks the fixed clitic and number-word tables by exact size and sample members, and checks
 * which pronoun–word pairs agreement accepts.
 */
#include <gtest/gtest.h>

#include "frontend/clitics.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

TEST(Clitics, SetSizesAndMembers) {
    // The sizes pin each table exactly, so adding or removing an entry means updating these
    // counts.
    EXPECT_EQ(proclitic_set().size(), 30u);
    EXPECT_EQ(enclitic_set().size(), 29u);
    EXPECT_EQ(number_word_set().size(), 36u);
    for (const char* w : {"u", "kroz", "ne", "al", "s", "k"})
        EXPECT_TRUE(proclitic_set().count(u32(w))) << w;
    for (const char* w : {"ćeš", "li", "bismo", "joj", "te"})
        EXPECT_TRUE(enclitic_set().count(u32(w))) << w;
    for (const char* w : {"šest", "četrnaest", "devetsto", "stotinu", "dvjesta"})
        EXPECT_TRUE(number_word_set().count(u32(w))) << w;
    // The small numbers are deliberately absent from the number-word set, while higher ones such
    // as "šest" and "dvjesta" are present.
    for (const char* w : {"dva", "tri", "četiri", "jedan"})
        EXPECT_FALSE(number_word_set().count(u32(w))) << w;
    // "te" is both a conjunction and a pronoun clitic.
    EXPECT_TRUE(proclitic_set().count(U"te"));
    // "li" sits only in the enclitic set, unlike "te", which is in both.
    EXPECT_FALSE(proclitic_set().count(U"li"));
}

TEST(Clitics, PronounAgreement) {
    struct Case {
        const char* pronoun;
        const char* word;
        bool agrees;
    } cases[] = {
        {"ti", "znaš", true},    {"ti", "gledaš", true}, {"ti", "spaš", false},
        {"ti", "nećeš", true},   {"ti", "voliš", true},  {"ti", "radeš", true},
        {"ti", "kuća", false},   {"ti", "si", true},     {"ti", "radimo", false},
        {"mi", "radimo", true},  {"mi", "tamo", false},  {"mi", "smo", true},
        {"mi", "bismo", true},   {"mi", "pišemo", true}, {"mi", "mimo", false},
        {"mi", "dimo", true},    {"mi", "znaš", false},  {"mi", "kamo", false},
    };
    for (const Case& c : cases) {
        const Token t(u32(c.word));
        EXPECT_EQ(agrees_with_pronoun(u32(c.pronoun), t), c.agrees)
            << c.pronoun << " " << c.word;
    }
}

}  // namespace
}  // namespace tralmek::formant
