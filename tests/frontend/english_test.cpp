/*
 * Tests the English-word detector, stress lookup in a small fixed lexicon and in the built-in one,
 * and stress derived through English suffixes and case endings. Each case pins a result for one
 * word, and the lookup tests use a lexicon built from the four lines below.
 */
#include <gtest/gtest.h>

#include "frontend/english.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

// The cases show "th" or "ph" across a prefix boundary rejected ("pothvat", "prethodni") and
// whole-word ones accepted ("think", "photo"). Doubled letters count in "hello" and "illinois" but
// not in "vanna", "addio" or "pozzo"; a capitalised "Hello" and the empty word are rejected.
TEST(EnglishWord, Cues) {
    struct Case {
        const char* word;
        bool english;
    } cases[] = {
        {"čokolada", false}, {"šou", false},      {"yes", true},       {"kiwi", true},
        {"chat", true},      {"ghost", true},     {"think", true},     {"pothvat", false},
        {"prethodni", false}, {"posthumni", false}, {"neprethodan", false},
        {"najpothvat", false}, {"nathrbtni", false}, {"ophodnja", false}, {"photo", true},
        {"back", true},      {"backs", true},     {"packet", false},   {"station", true},
        {"fish", true},      {"vizija", false},   {"iako", false},     {"piano", true},
        {"priuzeti", false}, {"biatlon", false}, {"antiamerikanac", false},
        {"hello", true},     {"superrealan", false}, {"vanna", false}, {"addio", false},
        {"mama", false},     {"kuća", false},     {"Hello", false},    {"", false},
        {"pozzo", false},    {"poltron", false},  {"illinois", true},  {"bijeg", false},
    };
    for (const Case& c : cases) EXPECT_EQ(is_english_word(u32(c.word)), c.english) << c.word;
}

// Entries are space-separated and alphabetical across lines. The stress value is the number of
// letters before the apostrophe ("ab'ack" gives 2, "zool'ogical" gives 4), and an entry with no
// apostrophe gives -1.
const char* const kLines[] = {
    "'aaron ab'ack ab'andon abdula abdule",
    "b'aby comp'uter h'appy k'ind",
    "lok'a l'ove m'enu",
    "pl'ay r'un z'ionist zmiavci zool'ogical",
};
// The 4 must match the number of kLines.
const EnglishLexicon kLexicon{kLines, 4};

TEST(EnglishLexicon, Search) {
    struct Case {
        const char* word;
        bool found;
        std::int32_t stress;
    } cases[] = {
        {"aaron", true, 0},  {"aback", true, 2},  {"abandon", true, 2}, {"abdula", true, -1},
        {"abdule", true, -1}, {"baby", true, 1},  {"kind", true, 1},    {"menu", true, 1},
        {"zoological", true, 4}, {"zmiavci", true, -1}, {"aa", false, 0}, {"abac", false, 0},
        {"abacks", false, 0}, {"zzz", false, 0},  {"", false, 0},       {"lov", false, 0},
        {"kinds", false, 0}, {"čaj", false, 0},
    };
    for (const Case& c : cases) {
        // Preset to 99 so a hit visibly overwrites it.
        std::int32_t out = 99;
        // Only whole entries match: "abac" and "lov" are prefixes of entries and "abacks" and
        // "kinds" are extensions, and all four miss.
        EXPECT_EQ(english_lexicon_stress(kLexicon, u32(c.word), out), c.found) << c.word;
        if (c.found) {
            EXPECT_EQ(out, c.stress) << c.word;
        }
    }
    std::int32_t out = 0;
    // An empty lexicon finds nothing.
    EXPECT_FALSE(english_lexicon_stress(EnglishLexicon{}, U"baby", out));
}

// The built-in overloads take no lexicon. english_stress refuses "zmiavci", which the built-in
// list holds with -1, yet reaches "zionist" from "zionists" and returns its stress 1.
TEST(EnglishLexicon, BuiltinHoldsTheFirstAndLastLines) {
    std::int32_t out = 99;
    ASSERT_TRUE(english_lexicon_stress(U"aback", out));
    EXPECT_EQ(out, 2);
    ASSERT_TRUE(english_lexicon_stress(U"aaron", out));
    EXPECT_EQ(out, 0);
    ASSERT_TRUE(english_lexicon_stress(U"zoological", out));
    EXPECT_EQ(out, 4);
    ASSERT_TRUE(english_lexicon_stress(U"zmiavci", out));
    EXPECT_EQ(out, -1);
    EXPECT_FALSE(english_stress(U"zmiavci", true, out));
    EXPECT_TRUE(english_stress(U"zionists", true, out));
    EXPECT_EQ(out, 1);
}

// "loves", "runner", "plays" and "playing" resolve only with all_rules set, while "-ness", "-ly"
// and "-ies" words resolve either way. For example "abandoned" with all rules takes 2 from
// "ab'andon", and "computerom" keeps 4 from "comp'uter".
TEST(EnglishStress, SuffixesAndEndings) {
    struct Case {
        const char* word;
        bool all_rules;
        bool found;
        std::int32_t stress;
    } cases[] = {
        {"aback", false, true, 2},      {"abdula", true, false, 0},
        {"abandoned", true, true, 2},   {"abandoned", false, false, 0},
        {"happiness", false, true, 1},  {"babies", false, true, 1},
        {"kindly", false, true, 1},     {"kindness", false, true, 1},
        {"loves", true, true, 1},       {"loves", false, false, 0},
        {"runner", true, true, 1},      {"runner", false, false, 0},
        {"plays", true, true, 2},       {"plays", false, false, 0},
        {"playing", true, true, 2},     {"playing", false, false, 0},
        {"menus", true, false, 0},      {"computerom", false, true, 4},
        {"computerom", true, true, 4},  {"computera", false, true, 4},
        {"babyju", false, false, 0},    {"lokom", false, false, 0},
        {"lokom", true, false, 0},      {"ababom", false, false, 0},
        {"kindnessly", true, true, 1},  {"kindlinesses", true, false, 0},
    };
    for (const Case& c : cases) {
        std::int32_t out = 99;
        EXPECT_EQ(english_stress(kLexicon, u32(c.word), c.all_rules, out), c.found)
            << c.word << " " << c.all_rules;
        if (c.found) {
            EXPECT_EQ(out, c.stress) << c.word;
        }
    }
}

// True when the word ends with any listed ending, including an ending equal to the whole word; a
// zero count or a null list gives false.
TEST(EnglishStress, EndsWithAny) {
    const char32_t* const list[] = {U"om", U"ima"};
    EXPECT_TRUE(ends_with_any(U"gradom", list, 2));
    EXPECT_TRUE(ends_with_any(U"ima", list, 2));
    EXPECT_FALSE(ends_with_any(U"grad", list, 2));
    EXPECT_FALSE(ends_with_any(U"gradom", list, 0));
    EXPECT_FALSE(ends_with_any(U"gradom", nullptr, 2));
}

}  // namespace
}  // namespace tralmek::formant
