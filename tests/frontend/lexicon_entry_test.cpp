// The word-list notation: parse_accent_entry and the '|' expansion.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/accent_entry.h"
#include "frontend/lexicon_table.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant {
namespace {

// One accepted entry: the plain letters expected in lower case with marks removed, the index of
// the stressed letter (255 in this table when there is none), the accent kind, a bit per long
// letter, and whether the entry ends in the stem mark.
struct GoodCase {
    std::u32string entry;
    std::u32string letters;
    int stressed;
    int kind;
    std::uint32_t mask;
    bool stem;
};

TEST(AccentEntry, ParsesWellFormedEntries) {
    // 32 and 127 letters are the largest that still parse: a length mark on the 32nd letter sets
    // bit 31, and a stress mark may fall on letter index 127.
    const std::u32string a32(32, U'a');
    const std::u32string a127(127, U'a');
    // The stressed letter is the one after the mark, so "d^va:" stresses index 1. '^' gives kind
    // 2, '/' kind 3, '\'' kind 0. ':' sets the bit of the letter before it: "jed'anae:st*" has e
    // at index 6, so 1 << 6. r may take length ("^r:t" sets bit 0). Capitals are lowered.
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
        // The outputs start with junk, and the stem flag starts opposite to the expected one, so
        // each check proves the parse wrote that output.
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

// Each bad entry must be rejected with this exact message. 129 letters is too long, a length mark
// on letter 33 is past the limit, and '|', '=', spaces, digits and non-native letters are not
// letters here.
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
        // The message pointer must be set on every rejection, and the overload without it must
        // reject the same entries.
        EXPECT_FALSE(parse_accent_entry(c.entry, letters, accent, stem, &message))
            << c.message;
        ASSERT_NE(message, nullptr) << c.message;
        EXPECT_STREQ(message, c.message);
        // Callers that need no message pass none.
        EXPECT_FALSE(parse_accent_entry(c.entry, letters, accent, stem));
    }
}

// After a stem entry with a stress mark, a plain entry must leave no stress, kind 0 and no stem
// flag, so nothing carries over between parses.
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

// The text before the first '|' is a stem, and each later piece is an ending appended to it. An
// empty piece gives the bare stem, a leading '=' stays with the stem, and an entry with no '|'
// passes through unchanged.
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
    // Each ending yields one form, and "||" adds the bare stem first, so the second list gives 15
    // forms starting with the stem.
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

struct CodeCase {
    const char* utf8;
    bool coded;
    std::string codes;
};

// code_list_entry lowers ASCII and maps ć, č, đ, š, ž in either case to bytes 1 to 5. It keeps the
// marks, '|' and a leading '='. It rejects '=' elsewhere, spaces, digits, non-native or three-byte
// characters, and malformed UTF-8. Empty input codes to empty.
TEST(AccentEntry, CodesListEntriesOrLeavesThemToTheUtf32Reading) {
    const CodeCase cases[] = {
        {"", true, ""},
        {"d^va:", true, "d^va:"},
        {"D/VA:|*", true, "d/va:|*"},
        {"ĆČĐŠŽćčđšž", true, "\1\2\3\4\5\1\2\3\4\5"},
        {"=Đ^ak|a", true, "=\3^ak|a"},
        {"^ak|=a", false, ""},  // '=' only leads an entry
        {"^a b", false, ""},
        {"^a1", false, ""},
        {"^aé", false, ""},   // a two-byte letter that is not native
        {"^a€", false, ""},   // three bytes
        {"^a\xC4", false, ""},      // cut short
        {"^a\xC4|", false, ""},     // not a continuation byte
        {"^\xC1\x81" "a", false, ""},  // overlong
        {"^a\x8D", false, ""},      // a stray continuation byte
    };
    for (const CodeCase& c : cases) {
        std::string codes = "junk";
        EXPECT_EQ(code_list_entry(c.utf8, codes), c.coded) << c.utf8;
        // The codes string is checked only on success, so nothing is required of it after a
        // rejection.
        if (c.coded) {
            EXPECT_EQ(codes, c.codes) << c.utf8;
        }
    }
}

// Every entry of the parse tables above, read from its codes, gives what the
// UTF-32 reading gives; one read in two pieces the same as in one.
TEST(AccentEntry, CodedReadingAgreesWithTheUtf32Reading) {
    // a32 + "a:" puts length on letter 33, and a128 + "^a" is too long; rejected entries are
    // included so the coded reader must reject them as well.
    const std::u32string a32(32, U'a');
    const std::u32string a127(127, U'a');
    const std::u32string a128(128, U'a');
    const std::u32string entries[] = {
        U"d^va:", U"j/edan", U"n^ul*", U"jed'anae:st*", U"Ad/a:movec", U"^Ča:ša",
        U"Đ/A:KOVO", U"/ŠIŽ", U"^r:t", U"da:", U"nu*:", U"n^u*", U"^xyqw", U"ka:ko:",
        a32 + U":", a32 + U"a:", a127 + U"^a", a128 + U"^a", U"^d'va", U"d^v/a:",
        U"n^ul**", U"n^ul*a", U":a", U"^ad:", U"dva^", U"nul*^", U"dva", U"nul*", U"",
        U"*", U"^", U"^dv:a", U"ć^ćaž:",
    };
    for (const std::u32string& entry : entries) {
        const std::string utf8 = PhonemeMapper::utf32_to_utf8(entry);
        std::u32string letters;
        Accent accent;
        bool stem = false;
        const bool parsed = parse_accent_entry(entry, letters, accent, stem);
        std::string codes;
        // Every entry here uses only ASCII and native letters, so coding must succeed even where
        // the parse fails.
        ASSERT_TRUE(code_list_entry(utf8, codes)) << utf8;
        // Every split point from 0 to the full size is tried, including an empty first or second
        // piece, so read must keep its state between calls.
        for (std::size_t cut = 0; cut <= codes.size(); ++cut) {
            CodedForm form;
            form.letters = "junk";
            form.failed = true;
            // The form is given junk letters and a failed state before clear, so the later results
            // prove that clear resets both.
            form.clear();
            form.read(std::string_view(codes).substr(0, cut));
            form.read(std::string_view(codes).substr(cut));
            ASSERT_EQ(form.complete(), parsed) << utf8 << " cut at " << cut;
            if (!parsed) continue;
            std::string want;
            // CodedForm holds letter codes rather than UTF-32 letters, so the expected string is
            // built from letter_code for each parsed letter.
            for (const char32_t c : letters) want += LexiconTable::letter_code(c);
            EXPECT_EQ(form.letters, want) << utf8;
            EXPECT_EQ(form.accent.stressed_letter, accent.stressed_letter) << utf8;
            EXPECT_EQ(form.accent.kind, accent.kind) << utf8;
            EXPECT_EQ(form.accent.length_mask, accent.length_mask) << utf8;
            EXPECT_EQ(form.stem, stem) << utf8;
        }
    }
}

}  // namespace
}  // namespace tralmek::formant
