// The word-list notation: parse_accent_entry and the '|' expansion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/accent_entry.h"

namespace tralmek::formant {
namespace {

struct GoodCase {
    std::u32string entry;
    std::u32string letters;
    int stressed;
    int kind;
    std::uint32_t mask;
    bool stem;
};

TEST(AccentEntry, ParsesWellFormedEntries) {
    const std::u32string a32(32, U'a');
    const std::u32string a127(127, U'a');
    const GoodCase cases[] = {
        {U"d^va:", U"dva", 1, 2, 1u << 2, false},
        {U"j/edan", U"jedan", 1, 3, 0, false},
        {U"n^ul*", U"nul", 1, 2, 0, true},
        {U"jed'anae:st*", U"jedanaest", 3, 0, 1u << 6, true},
        {U"Ad/a:movec", U"adamovec", 2, 3, 1u << 2, false},
        {U"^Ča:ša", U"čaša", 0, 2, 1u << 1, false},
        {U"Đ/A:KOVO", U"đakovo", 1, 3, 1u << 1, false},
        {U"/ŠIŽ", U"šiž", 0, 3, 0, false},
        {U"^r:t", U"rt", 0, 2, 1u << 0, false},
        {U"da:", U"da", 255, 0, 1u << 1, false},      // length alone is enough
        {U"nu*:", U"nu", 255, 0, 1u << 1, true},      // marks may follow the stem mark
        {U"n^u*", U"nu", 1, 2, 0, true},
        {U"^xyqw", U"xyqw", 0, 2, 0, false},
        {U"ka:ko:", U"kako", 255, 0, (1u << 1) | (1u << 3), false},
        {a32 + U":", a32, 255, 0, 1u << 31, false},
        {a127 + U"^a", a127 + U"a", 127, 2, 0, false},
    };
    for (const GoodCase& c : cases) {
        std::u32string letters = U"junk";
        Accent accent{7, 7, 7};
        bool stem = !c.stem;
        const char* message = nullptr;
        ASSERT_TRUE(parse_accent_entry(c.entry, letters, accent, stem, &message))
            << (message ? message : "");
        EXPECT_EQ(letters, c.letters);
        EXPECT_EQ(accent.stressed_letter, c.stressed);
        EXPECT_EQ(accent.kind, c.kind);
        EXPECT_EQ(accent.length_mask, c.mask);
        EXPECT_EQ(stem, c.stem);
    }
}

struct BadCase {
    std::u32string entry;
    const char* message;
};

TEST(AccentEntry, ReportsTheFirstFault) {
    const std::u32string a33(33, U'a');
    const std::u32string a128(128, U'a');
    const BadCase cases[] = {
        {U"^d'va", "two stress marks"},
        {U"d^v/a:", "two stress marks"},
        {a128 + U"^a", "word too long"},
        {U"n^ul**", "two stem marks"},
        {U"n^ul*a", "letters after the stem mark"},
        {U":a", "length mark not after a vowel"},
        {U"^ad:", "length mark not after a vowel"},
        {a33 + U":", "length mark past the 32nd letter"},
        {U"dva^", "stress mark after the last letter"},
        {U"nul*^", "stress mark after the last letter"},
        {U"dva", "no stress or length mark"},
        {U"nul*", "no stress or length mark"},
        {U"", "no letters"},
        {U"*", "no letters"},
        {U"^", "no letters"},
        {U"^a1", "not a letter"},
        {U"^a-b", "not a letter"},
        {U"^a b", "not a letter"},
        {U"=^alp", "not a letter"},
        {U"^a|b", "not a letter"},
        {U"^aé", "not a letter"},
        {U"^dv:a", "length mark not after a vowel"},
    };
    for (const BadCase& c : cases) {
        std::u32string letters;
        Accent accent;
        bool stem = false;
        const char* message = nullptr;
        EXPECT_FALSE(parse_accent_entry(c.entry, letters, accent, stem, &message))
            << c.message;
        ASSERT_NE(message, nullptr) << c.message;
        EXPECT_STREQ(message, c.message);
        // Callers that need no message pass none.
        EXPECT_FALSE(parse_accent_entry(c.entry, letters, accent, stem));
    }
}

TEST(AccentEntry, FreshParseResetsOutputs) {
    std::u32string letters;
    Accent accent;
    bool stem = false;
    ASSERT_TRUE(parse_accent_entry(U"n^ul*", letters, accent, stem));
    ASSERT_TRUE(parse_accent_entry(U"ra:d", letters, accent, stem));
    EXPECT_EQ(letters, U"rad");
    EXPECT_EQ(accent.stressed_letter, kNoStressedLetter);
    EXPECT_EQ(accent.kind, 0);
    EXPECT_EQ(accent.length_mask, 1u << 1);
    EXPECT_FALSE(stem);
}

struct ExpandCase {
    std::u32string entry;
    std::vector<std::u32string> forms;
};

TEST(AccentEntry, ExpandsEndingLists) {
    const ExpandCase cases[] = {
        {U"j/edan", {U"j/edan"}},
        {U"st/ol|a|u", {U"st/ola", U"st/olu"}},
        {U"st/ol||a", {U"st/ol", U"st/ola"}},
        {U"st/ol|a", {U"st/ola"}},
        {U"st/ol|a|", {U"st/ola", U"st/ol"}},
        {U"st/ol|", {U"st/ol"}},
        {U"|a|b", {U"a", U"b"}},
        {U"=^A:lp|e|a|ama", {U"=^A:lpe", U"=^A:lpa", U"=^A:lpama"}},
    };
    for (const ExpandCase& c : cases) {
        std::vector<std::u32string> got;
        expand_word_list_entry(c.entry, [&](const std::u32string& form) { got.push_back(form); });
        EXPECT_EQ(got, c.forms);
    }
    std::vector<std::u32string> got;
    expand_word_list_entry(U"d/etaljn|a|i|e|u|og|oga|om|ome|omu|oj|ih|im|ima",
                           [&](const std::u32string& form) { got.push_back(form); });
    EXPECT_EQ(got.size(), 13u);  // thirteen endings
    got.clear();
    expand_word_list_entry(U"raspol/oživ||a|o|i|e|u|og|oga|om|ome|omu|oj|ih|im|ima",
                           [&](const std::u32string& form) { got.push_back(form); });
    ASSERT_EQ(got.size(), 15u);  // the bare stem and fourteen endings
    EXPECT_EQ(got.front(), U"raspol/oživ");
}

}  // namespace
}  // namespace tralmek::formant
