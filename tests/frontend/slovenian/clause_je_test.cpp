// Clause reading of "je": the verb "eats" (jé) against the auxiliary.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/clause_je.h"
#include "frontend/slovenian/clause_words.h"

namespace tralmek::formant::slovenian {
namespace {

using testing::clause;
using testing::show;

// Each clause must contain "je". je_reading returns the accented "jé" for the verb and null
// otherwise. A quantity word turns a genitive plural into the verb ("on je veliko ananasov"
// against "on je ananasov"). A participle anywhere in the clause ("on je juho pojedel") gives the
// auxiliary.
TEST(SlovenianClauseJe, Readings) {
    const struct {
        std::u32string text;
        bool eats;
    } cases[] = {
        {U"on je ananas", true},
        {U"danes je juho", true},
        {U"on je ananasov", false},
        {U"on je veliko ananasov", true},
        {U"on je dva ananasa", true},
        {U"on je ananasi", false},
        {U"ona je z vilicami", true},
        {U"ona je z vilicami jedla", false},
        {U"ona je s prijatelji", false},
        {U"on veliko je", true},
        {U"veliko je", false},
        {U"on ne je", true},
        {U"ne je", true},
        {U"je ananas", false},
        {U"ona v kuhinji je ananas", true},
        {U"v kuhinji je ananas", false},
        {U"kdo je ananas", false},
        {U"to je ananas", false},
        {U"mi je juho", false},
        {U"ananas je sladek", false},
        {U"pojedel je ananas", false},
        {U"on je jedel ananas", false},
        {U"on je juho pojedel", false},
        {U"on je za kosilo juho", true},
        {U"on je rad juho", true},
        {U"on je zelo rad", false},
        {U"on rad je", true},
        {U"on je kuhano juho", true},
        {U"on je lepo zeleno kuhano juho", false},
        {U"on je tam kar zelo hitro juho", false},
        {U"on je krapa", true},
        {U"je", false},
        {U"Marko je jedel", false},
        {U"Dobil je ananas", false},
        {U"z Markom je juho", true},
        {U"otrok je juho", true},
        {U"v je ananas", false},
    };
    // ASSERT_LT ends the test at the first clause with no "je", instead of indexing past the
    // words.
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        const std::size_t i = testing::index_of(words, U"je");
        ASSERT_LT(i, words.words.size()) << show(c.text);
        // Both sides go through show, so a null reading compares as text rather than as a raw
        // pointer.
        EXPECT_EQ(show(je_reading(words.words, words.caps, i)), show(c.eats ? U"jé" : nullptr))
            << show(c.text);
    }
}

// The exact flag masks are compared as numbers. An empty word, non-food nouns such as "miza", and
// the -u form "ananasu" all give 0.
TEST(SlovenianClauseJe, FoodNounFlags) {
    const struct {
        std::u32string word;
        unsigned flags;
    } cases[] = {
        {U"ananas", 3},   {U"ananasa", 4}, {U"ananase", 2}, {U"ananasi", 1}, {U"ananasov", 4},
        {U"artičoke", 7}, {U"krapa", 6},   {U"müsli", 3},   {U"žito", 3},    {U"žita", 7},
        {U"juho", 2},     {U"črva", 6},    {U"žuželka", 1}, {U"", 0},        {U"med", 0},
        {U"miza", 0},     {U"ananasu", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(food_noun_flags(c.word), c.flags) << show(c.word);
}

// k selects the word to test, and caps is passed along. Capitalised "Pavel" and "on Pavel" at k =
// 1 are rejected while "Dobil" is accepted. "imela" and "mala" count as participles, but "sardela"
// and "karamela" do not.
TEST(SlovenianClauseJe, Participle) {
    const struct {
        std::u32string text;
        std::size_t k;
        bool expected;
    } cases[] = {
        {U"jedel", 0, true},     {U"jedla", 0, true},    {U"jedli", 0, true},
        {U"jedle", 0, true},     {U"jedlo", 0, true},    {U"bil", 0, false},
        {U"on Pavel", 1, false}, {U"Dobil", 0, true},    {U"Pavel", 0, false},
        {U"jedlu", 0, false},    {U"kapital", 0, true},  {U"imela", 0, true},
        {U"mala", 0, true},      {U"sardela", 0, false}, {U"karamela", 0, false},
    };
    for (const auto& c : cases) {
        const auto words = clause(c.text);
        EXPECT_EQ(is_participle_at(words.words, words.caps, c.k), c.expected) << show(c.text);
    }
}

// An empty word does not end in a vowel. A single vowel such as "u" does.
TEST(SlovenianClauseJe, EndsInVowel) {
    EXPECT_TRUE(ends_in_vowel(U"juho"));
    EXPECT_TRUE(ends_in_vowel(U"u"));
    EXPECT_FALSE(ends_in_vowel(U"kruh"));
    EXPECT_FALSE(ends_in_vowel(U""));
    EXPECT_FALSE(ends_in_vowel(U"ljubezen"));
}

}  // namespace
}  // namespace tralmek::formant::slovenian
