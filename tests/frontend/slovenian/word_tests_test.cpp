// Word tests shared by the Slovenian clause rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/slovenian/word_tests.h"
#include "frontend/slovenian/word_table_data.h"
#include "frontend/slovenian/word_tables.h"

namespace tralmek::formant::slovenian {
namespace {

// A word and whether the tested predicate is expected to hold for it.
struct WordCase {
    std::u32string word;
    bool expected;
};

// A word shorter than the suffix fails. An empty suffix matches every word, even an empty one.
// Letters are compared as whole code points, so "ša" and "sa" differ.
TEST(SlovenianWordTests, EndsWith) {
    const struct {
        std::u32string word;
        const char32_t* suffix;
        bool expected;
    } cases[] = {
        {U"ga", U"ega", false},   {U"ega", U"ega", true}, {U"zadnjega", U"ega", true},
        {U"zadnjemu", U"ega", false}, {U"", U"", true},   {U"roka", U"", true},
        {U"čaša", U"ša", true},   {U"čaša", U"sa", false}, {U"", U"a", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ends_with(c.word, c.suffix), c.expected) << c.word.size();
}

TEST(SlovenianWordTests, AdjectiveEnding) {
    // The cases expect "leni" and "dolgi" refused but "zeleni" and "ski" accepted. "lepši" is
    // refused here and found by the list test below.
    const WordCase cases[] = {
        {U"leni", false},      {U"dolgi", false},   {U"zeleni", true}, {U"slovenski", true},
        {U"češki", true},      {U"mački", true},    {U"srednji", true}, {U"vroči", true},
        {U"goreči", true},     {U"ski", true},      {U"domači", false}, {U"", false},
        {U"lepši", false},
    };
    for (const auto& c : cases) EXPECT_EQ(has_adjective_ending(c.word), c.expected);
}

TEST(SlovenianWordTests, ListedAdjective) {
    // Only whole listed words match: "lepša" and "lepšii" share letters with "lepši" but are
    // refused.
    const WordCase cases[] = {
        {U"lepši", true},  {U"boljši", true},    {U"večji", true},   {U"agilnejši", true},
        {U"žuželčji", true}, {U"beli", true},    {U"babji", true},   {U"lep", false},
        {U"lepša", false}, {U"lepšii", false},   {U"", false},       {U"pravi", false},
        {U"zelo", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_listed_adjective(c.word), c.expected);
}

TEST(SlovenianWordTests, AdjectiveListHoldsOnlyFormsInI) {
    const WordList list = adjective_list_table();
    ASSERT_GT(list.count, 0u);
    // word(i).back() assumes no listed word is empty. Every entry must end in the byte 'i'.
    for (std::size_t i = 0; i < list.count; ++i) EXPECT_EQ(list.word(i).back(), 'i') << list.word(i);
}

TEST(SlovenianWordTests, FirstSecondPersonVerb) {
    // Words ending in -em or -im such as "sem", "mojem" and "vašim" are refused. The third-person
    // "dela" and "delajo" are refused too.
    const WordCase cases[] = {
        {U"sem", false},   {U"vem", false},    {U"mojem", false},  {U"vašim", false},
        {U"potem", false}, {U"delam", true},   {U"delaš", true},   {U"delamo", true},
        {U"delate", true}, {U"govorim", true}, {U"berete", true},  {U"dela", false},
        {U"delajo", false}, {U"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(is_first_second_person_verb(c.word), c.expected);
}

TEST(SlovenianWordTests, SkipSpokenPunctuation) {
    // The result is the index of the first word at or after from that is not spoken punctuation.
    // "levi" alone and a trailing "dvojni" are not skipped. In the fifth case "zaključni dvojni
    // narekovaj vezaj" is skipped from 1 to 5, where "levi" stops it. A from at or past the end
    // comes back unchanged.
    const struct {
        std::vector<std::u32string> words;
        std::size_t from;
        std::size_t expected;
    } cases[] = {
        {{U"levi", U"oklepaj", U"tekst"}, 0, 2},
        {{U"levi", U"tekst"}, 0, 0},
        {{U"oklepaj", U"zaklepaj"}, 0, 2},
        {{U"besedilo", U"dvojni"}, 1, 1},
        {{U"meni", U"zaključni", U"dvojni", U"narekovaj", U"vezaj", U"levi"}, 1, 5},
        {{U"oklepaj"}, 1, 1},
        {{U"oklepaj"}, 5, 5},
        {{}, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(skip_spoken_punctuation(c.words, c.from), c.expected) << c.words.size();
}

TEST(SlovenianWordTests, Prepositions) {
    const auto& set = preposition_set();
    // The set holds exactly 43 words. Lookups are case-sensitive, so "V" is absent.
    EXPECT_EQ(set.size(), 43u);
    for (const char32_t* w : {U"v", U"h", U"čez", U"izmed", U"vzdolž", U"nasproti"})
        EXPECT_EQ(set.count(w), 1u);
    for (const char32_t* w : {U"vrh", U"ker", U"in", U"V", U""}) EXPECT_EQ(set.count(w), 0u);
}

TEST(SlovenianWordTests, NumeralWord) {
    // Compounds joined by "in" and forms ending in "krat" are accepted. "krat" and "kolokrat"
    // alone are refused, as are the bare joiners "ina", "ino" and "ini".
    const WordCase cases[] = {
        {U"dvakrat", true},      {U"dvajsetkrat", true}, {U"prvi", true},
        {U"osmih", true},        {U"drugo", true},       {U"drugega", true},
        {U"tretjim", true},      {U"petih", true},       {U"ena", true},
        {U"eno", true},          {U"dveh", true},        {U"milijard", true},
        {U"petinštirideset", true}, {U"petinštiridesetkrat", true},
        {U"enainštiridesetih", true},
        {U"krat", false},        {U"prv", false},        {U"ina", false},
        {U"ino", false},         {U"ini", false},        {U"", false},
        {U"kolokrat", false},    {U"vrh", false},        {U"enkrat", true},
    };
    for (const auto& c : cases) EXPECT_EQ(is_numeral_word(c.word), c.expected);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
