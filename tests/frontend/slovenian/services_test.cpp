/*
 * Checks the Slovenian clause and name helpers against small tables of inputs. It covers whether a
 * text opens a complement clause or is a bare address, and membership in the clitic, question-word
 * and function-word classes. It also covers whether a clause reading counts as content, letter and
 * symbol names, and splitting a compound numeral into its units and tens.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/names.h"
#include "frontend/slovenian/word_classes.h"

namespace tralmek::formant::slovenian {
namespace {

TEST(SlovenianServices, OpensComplementClause) {
    const struct {
        std::u32string text;
        bool expected;
    } cases[] = {
        {U" Da pridem", true}, {U"Ćao", false},     {U"če bo", true},   {U"ČE", true},
        {U"", false},          {U"123 ...", false}, {U"kdo?", true},    {U"kdorkoli", false},
        {U"  zakaj", true},    {U"Ker", false},
    };
    // Leading spaces are skipped and case is folded, so ČE counts. Ćao, Ker, kdorkoli, digits and
    // the empty text give false.
    for (const auto& c : cases) EXPECT_EQ(opens_complement_clause(c.text), c.expected);
}

TEST(SlovenianServices, IsAddress) {
    const struct {
        std::u32string text;
        bool expected;
    } cases[] = {
        {U"Janez", true},       {U" Janez ", true},    {U"Janez Novak", false},
        {U"JANEZ", false},      {U"J", false},         {U"janez", false},
        {U"Janez2", false},     {U"Marko\uE001", true}, {U"", false},
        {U"Šime", true},        {U"JaNez", false},     {U"\t\uE003Ana", true},
    };
    // An address is a single word with a capital first letter and the rest lower case. Surrounding
    // spaces, a tab and the marks U+E001 and U+E003 are passed over. A second word, a digit, all
    // capitals, an inner capital or a lone letter fails.
    for (const auto& c : cases) EXPECT_EQ(is_address(c.text), c.expected);
}

TEST(SlovenianServices, WordClasses) {
    EXPECT_TRUE(is_proclitic(U"brez"));
    EXPECT_TRUE(is_proclitic(U"niti"));
    // Capitalised Brez is rejected, so class lookups are case-sensitive.
    EXPECT_FALSE(is_proclitic(U"Brez"));
    EXPECT_TRUE(is_enclitic(U"nam"));
    EXPECT_TRUE(is_enclitic(U"bodo"));
    EXPECT_FALSE(is_enclitic(U"biti"));
    EXPECT_TRUE(is_question_word(U"kolikšen"));
    EXPECT_TRUE(is_function_word(U"verjetno"));
    EXPECT_FALSE(is_function_word(U"hiša"));
}

TEST(SlovenianServices, ClauseReadingIsContent) {
    // The reading decides the outcome: samó with final stress is not content, while sámo is. A
    // null reading gives false.
    EXPECT_FALSE(clause_reading_is_content(U"samo", U"samó"));
    EXPECT_TRUE(clause_reading_is_content(U"samo", U"sámo"));
    EXPECT_TRUE(clause_reading_is_content(U"je", U"jé"));
    EXPECT_FALSE(clause_reading_is_content(U"lahko", nullptr));
    EXPECT_FALSE(clause_reading_is_content(U"hiša", U"híša"));
}

TEST(SlovenianServices, Names) {
    EXPECT_EQ(std::u32string(letter_name(U"lj")), U"el je");
    // letter_name takes one letter or a digraph such as lj. It gives an empty name for a capital
    // or an unknown pair, while symbol_name and spelled_name return null for anything they do not
    // name.
    EXPECT_EQ(std::u32string(letter_name(U"L")), U"");
    EXPECT_EQ(std::u32string(letter_name(U"ab")), U"");
    EXPECT_EQ(std::u32string(letter_name(U"w")), U"dvojni ve");
    EXPECT_EQ(std::u32string(symbol_name(U'\u2024')), U"pika");
    EXPECT_EQ(std::u32string(symbol_name(U'\u00B0')), U"stopinj");
    EXPECT_EQ(symbol_name(U'?'), nullptr);
    EXPECT_STREQ(spelled_name("\u201E"), "narekovaj");
    EXPECT_STREQ(spelled_name("7"), "sedem");
    EXPECT_STREQ(spelled_name("¾"), "tri četrt");
    EXPECT_EQ(spelled_name("a"), nullptr);
    EXPECT_EQ(spelled_name(".."), nullptr);
}

TEST(SlovenianServices, SplitCompoundNumeral) {
    std::u32string u, t;
    EXPECT_TRUE(split_compound_numeral(U"petinštirideset", u, t));
    EXPECT_EQ(u, U"pet");
    EXPECT_EQ(t, U"štirideset");
    EXPECT_TRUE(split_compound_numeral(U"enaindvajset", u, t));
    EXPECT_EQ(u, U"ena");
    EXPECT_EQ(t, U"dvajset");
    EXPECT_TRUE(split_compound_numeral(U"petindvajsetih", u, t));
    EXPECT_EQ(t, U"dvajsetih");
    // u is preset so the failing call can be seen to leave its outputs untouched.
    u.assign(1, U'x');
    EXPECT_FALSE(split_compound_numeral(U"dvainštiri", u, t));
    EXPECT_EQ(u, U"x");
}

}  // namespace
}  // namespace tralmek::formant::slovenian
