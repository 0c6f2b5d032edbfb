// The two verb notations and the iotation of verb stems.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/verb_root.h"

namespace tralmek::formant {
namespace {

// In the ije notation "root:classes:prefixes", the stress index points at the 'e' of ije: d0 i1 j2
// e3, giving 3. Only i and ! are written, yet class_shift and class_p also come out as 1.
TEST(VerbEntry, IjeRootWithClassesAndPrefix) {
    VerbRoot root;
    ASSERT_TRUE(parse_verb_entry(U"dijel:i!:po", false, root));
    EXPECT_EQ(root.stem, U"dijel");
    EXPECT_EQ(root.stress_index, 3u);
    EXPECT_EQ(root.long_vowel, 1);
    EXPECT_EQ(root.accent_kind, 0);
    EXPECT_EQ(root.stem_entry, 0);
    EXPECT_EQ(root.class_shift, 1);
    EXPECT_EQ(root.class_p, 1);
    EXPECT_EQ(root.class_i, 1);
    EXPECT_EQ(root.class_bang, 1);
    EXPECT_EQ(root.class_t + root.class_a + root.class_u + root.class_e + root.class_n, 0);
    EXPECT_EQ(root.prefixes, std::vector<std::u32string>{U"po"});
    EXPECT_EQ(root.iotated, std::vector<std::u32string>{U"dijelj"});
}

TEST(VerbEntry, IjeRootPrefixesSplitAtSpaces) {
    VerbRoot root;
    // "st" iotates to two forms, viješt and viješć, in that order.
    ASSERT_TRUE(parse_verb_entry(U"vijest:i:iz na nago", false, root));
    EXPECT_EQ(root.prefixes, (std::vector<std::u32string>{U"iz", U"na", U"nago"}));
    EXPECT_EQ(root.iotated, (std::vector<std::u32string>{U"viješt", U"viješć"}));
    // Runs of spaces and leading or trailing spaces produce no empty prefix; the capital is
    // folded, and the 'e' of slijed sits at index 4.
    ASSERT_TRUE(parse_verb_entry(U"Slijed:e:  do   za ", false, root));
    EXPECT_EQ(root.stem, U"slijed");
    EXPECT_EQ(root.stress_index, 4u);
    EXPECT_EQ(root.class_e, 1);
    EXPECT_EQ(root.prefixes, (std::vector<std::u32string>{U"do", U"za"}));
    // With no prefix part, the prefixes are empty; class letter 'a' also sets class_t.
    ASSERT_TRUE(parse_verb_entry(U"mijen:a", false, root));
    EXPECT_TRUE(root.prefixes.empty());
    EXPECT_EQ(root.class_t, 1);
    EXPECT_EQ(root.class_a, 1);
}

TEST(VerbEntry, StemEntries) {
    VerbRoot root;
    root.languages = 4;  // the caller's field survives the parse
    // In the stem notation "stem=classes<more", '/' before 'o' gives stress index 1 and kind 3;
    // the mark is not kept in the stem.
    ASSERT_TRUE(parse_verb_entry(U"p/ogled=a", true, root));
    EXPECT_EQ(root.stem, U"pogled");
    EXPECT_EQ(root.stress_index, 1u);
    EXPECT_EQ(root.accent_kind, 3);
    EXPECT_EQ(root.long_vowel, 0);
    EXPECT_EQ(root.stem_entry, 1);
    EXPECT_EQ(root.class_t, 1);
    EXPECT_EQ(root.class_a, 1);
    EXPECT_EQ(root.class_shift, 0);
    EXPECT_EQ(root.class_p, 0);
    EXPECT_TRUE(root.prefixes.empty());
    EXPECT_EQ(root.languages, 4);

    // The apostrophe gives kind 0, and the colon after 'e' sets long_vowel. Letters after '<' set
    // further classes (p, n).
    ASSERT_TRUE(parse_verb_entry(U"ur'e:d=i<pn", true, root));
    EXPECT_EQ(root.stem, U"ured");
    EXPECT_EQ(root.stress_index, 2u);
    EXPECT_EQ(root.accent_kind, 0);
    EXPECT_EQ(root.long_vowel, 1);
    EXPECT_EQ(root.class_i, 1);
    EXPECT_EQ(root.class_shift, 1);
    EXPECT_EQ(root.class_p, 1);
    EXPECT_EQ(root.class_n, 1);
    EXPECT_EQ(root.class_t, 0);
    EXPECT_EQ(root.iotated, std::vector<std::u32string>{U"uređ"});

    ASSERT_TRUE(parse_verb_entry(U"k'orist=in", true, root));
    EXPECT_EQ(root.iotated, (std::vector<std::u32string>{U"korišt", U"korišć"}));

    ASSERT_TRUE(parse_verb_entry(U"zat/e::g=u<P!", true, root));  // a second colon is harmless
    EXPECT_EQ(root.long_vowel, 1);
    EXPECT_EQ(root.class_u, 1);
    // Capital 'P' sets class_p to 2, where 'p' sets it to 1.
    EXPECT_EQ(root.class_p, 2);
    EXPECT_EQ(root.class_bang, 1);
    EXPECT_EQ(root.accent_kind, 3);

    ASSERT_TRUE(parse_verb_entry(U"^Čit=aa", true, root));  // repeats allowed, case folded
    EXPECT_EQ(root.stem, U"čit");
    EXPECT_EQ(root.accent_kind, 2);
    EXPECT_EQ(root.stress_index, 0u);
}

struct Rejected {
    std::u32string text;
    bool stem_entry;
};

// Every case starts with stem "kept" and must still have it after the failed parse, so a rejected
// entry leaves its output untouched. The texts are ASCII, so narrowing each code point to char
// prints them readably.
TEST(VerbEntry, RejectsMalformedEntries) {
    const Rejected cases[] = {
        {U"zat/eg", true},          // no '='
        {U"zateg=u", true},         // no stress mark
        {U"z/at/eg=u", true},       // two stress marks
        {U"zat/=u", true},          // no letter after the mark
        {U"zat/eg:=u", true},       // colon after the second letter behind the mark
        {U":zat/eg=u", true},       // colon before the mark
        {U"zat/eg=x", true},        // not a class letter
        {U"zat/eg=u ", true},       // a space is not a class letter
        {U"zat/eg=", true},         // empty class part
        {U"zat/eg=<", true},        // no ending class
        {U"zat/eg=p", true},
        {U"zat/eg=!", true},
        {U"zat/eg=nP", true},
        {U"za-t/eg=u", true},       // not a letter
        {U"dijel", false},          // no colon
        {U"dil:i", false},          // no ije
        {U"di'jel:i", false},       // marks are not allowed in a root
        {U"dijel:", false},         // empty class part
        {U"dijel::po", false},
        {U"dijel:x", false},
        {U"dijel:i :po", false},
        {U":i", false},
    };
    for (const Rejected& c : cases) {
        VerbRoot root;
        root.stem = U"kept";
        EXPECT_FALSE(parse_verb_entry(c.text, c.stem_entry, root))
            << std::string(c.text.begin(), c.text.end());
        EXPECT_EQ(root.stem, U"kept");
    }
}

struct IotationCase {
    std::u32string stem;
    std::vector<std::u32string> forms;
};

// The order of the rows matters: "pust" ends in "st", so the two-letter row gives pušt and pušć
// before the single 't' row (plat → plać) could apply. A stem ending in 'k' is left unchanged, and
// an empty stem yields one empty form.
TEST(VerbEntry, IotationTableRowsInOrder) {
    const IotationCase cases[] = {
        {U"pust", {U"pušt", U"pušć"}},
        {U"jasn", {U"jašnj"}},
        {U"mrzn", {U"mržnj"}},
        {U"misl", {U"mišlj"}},
        {U"metl", {U"metlj"}},
        {U"vod", {U"vođ"}},
        {U"plat", {U"plać"}},
        {U"hran", {U"hranj"}},
        {U"dijel", {U"dijelj"}},
        {U"kup", {U"kuplj"}},
        {U"grub", {U"grublj"}},
        {U"lov", {U"lovlj"}},
        {U"lom", {U"lomlj"}},
        {U"pis", {U"piš"}},
        {U"kaz", {U"kaž"}},
        {U"tic", {U"tič"}},
        {U"pek", {U"pek"}},
        {U"", {U""}},
    };
    for (const IotationCase& c : cases) EXPECT_EQ(iotate_stem(c.stem), c.forms);
}

}  // namespace
}  // namespace tralmek::formant
