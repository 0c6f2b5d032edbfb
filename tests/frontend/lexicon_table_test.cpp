// The packed table of built-in words: stores, replaces and finds words of
// native letters, refuses others, grows past its reservation and gives every
// word back as it was stored.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frontend/lexicon_table.h"

namespace tralmek::formant {
namespace {

Accent accent(std::uint8_t letter, std::uint8_t kind, std::uint32_t mask = 0) {
    Accent a;
    a.stressed_letter = letter;
    a.kind = kind;
    a.length_mask = mask;
    return a;
}

TEST(LexiconTable, FindsWhatWasStoredAndTheLastAccentWins) {
    LexiconTable t;
    EXPECT_EQ(t.find(U"kuća"), nullptr);
    t.assign(U"kuća", accent(1, 2));
    t.assign(U"đak", accent(1, 3, 2));
    t.assign(U"kuća", accent(0, 3, 1));
    ASSERT_EQ(t.size(), 2u);
    const Accent* a = t.find(U"kuća");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->stressed_letter, 0);
    EXPECT_EQ(a->kind, 3);
    EXPECT_EQ(a->length_mask, 1u);
    EXPECT_TRUE(t.contains(U"đak"));
    // Neither a prefix, a longer word nor a capital is the word.
    EXPECT_FALSE(t.contains(U"kuć"));
    EXPECT_FALSE(t.contains(U"kućaa"));
    EXPECT_FALSE(t.contains(U"Kuća"));
    EXPECT_FALSE(t.contains(U""));
}

TEST(LexiconTable, OnlyNativeLettersAreStoredOrFound) {
    LexiconTable t;
    t.assign(U"čšžćđ", accent(0, 2));
    t.assign(U"naïve", accent(1, 3));
    t.assign(U"x-y", accent(0, 3));
    EXPECT_EQ(t.size(), 1u);
    EXPECT_TRUE(t.contains(U"čšžćđ"));
    EXPECT_FALSE(t.contains(U"naïve"));
    // Byte values of the packed letters must not match other code points.
    EXPECT_FALSE(t.contains(std::u32string(1, char32_t{1})));
    EXPECT_FALSE(t.contains(std::u32string(5, U'\u0161' + 0x100)));
}

TEST(LexiconTable, GrowsPastItsReservationAndGivesEveryWordBack) {
    LexiconTable t;
    t.reserve(4);
    std::map<std::u32string, std::uint8_t> want;
    const std::u32string letters = U"abcčćdđefghijklmnoprsštuvzž";
    for (std::size_t i = 0; i < 3000; ++i) {
        std::u32string word;
        for (std::size_t n = i + 1; n > 0; n /= letters.size()) word += letters[n % letters.size()];
        if (i % 500 == 0) word += std::u32string(70, U'ž');  // longer than a lookup keeps on its stack
        want[word] = static_cast<std::uint8_t>(i % 100);
        t.assign(word, accent(static_cast<std::uint8_t>(i % 100), 2));
    }
    ASSERT_EQ(t.size(), want.size());
    for (const auto& [word, letter] : want) {
        const Accent* a = t.find(word);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->stressed_letter, letter);
    }
    std::map<std::u32string, std::uint8_t> got;
    t.for_each([&](const std::u32string& word, const Accent& a) { got[word] = a.stressed_letter; });
    EXPECT_EQ(got, want);

    // A copy is a table of its own.
    LexiconTable copy = t;
    copy.assign(U"novo", accent(1, 3));
    EXPECT_TRUE(copy.contains(U"novo"));
    EXPECT_FALSE(t.contains(U"novo"));
}

// A table over packed arrays finds what the table they were taken from holds,
// and storing a word changes a copy, never the arrays.
TEST(LexiconTable, ReadsPackedArraysInPlaceAndCopiesThemToChange) {
    LexiconTable source;
    source.assign(U"kuća", accent(1, 2));
    source.assign(U"đak", accent(1, 3, 2));
    source.assign(U"ruka", accent(0, 3, 1));
    const std::string pool(source.pool());
    const std::vector<LexiconTable::Entry> entries(source.entries().begin(), source.entries().end());
    const std::vector<std::uint32_t> slots(source.slots().begin(), source.slots().end());
    const LexiconTable::Packed packed{pool, entries, slots};

    LexiconTable t(&packed);
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t.pool().data(), pool.data());  // read in place
    for (const char32_t* word : {U"kuća", U"đak", U"ruka"}) {
        const Accent* a = t.find(word);
        const Accent* b = source.find(word);
        ASSERT_NE(a, nullptr);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(a->stressed_letter, b->stressed_letter);
        EXPECT_EQ(a->kind, b->kind);
        EXPECT_EQ(a->length_mask, b->length_mask);
    }
    EXPECT_FALSE(t.contains(U"kuć"));

    LexiconTable copy = t;
    copy.assign(U"kuća", accent(0, 3));
    copy.assign(U"noga", accent(0, 2));
    EXPECT_EQ(copy.size(), 4u);
    EXPECT_EQ(copy.find(U"kuća")->stressed_letter, 0);
    EXPECT_TRUE(copy.contains(U"ruka"));
    EXPECT_NE(copy.pool().data(), pool.data());
    // The packed arrays and the table reading them are as they were.
    EXPECT_EQ(pool, std::string(source.pool()));
    EXPECT_EQ(t.size(), 3u);
    EXPECT_EQ(t.find(U"kuća")->stressed_letter, 1);
    EXPECT_FALSE(t.contains(U"noga"));
}

}  // namespace
}  // namespace tralmek::formant
