/*
 * Tests the letter helpers: folding one code point to lower case, reducing a character to its
 * spelling letter, the foreign-letter check, letter names per language, recognising a spoken
 * letter name, building a one-syllable letter-sound utterance, and the vowel and consonant phone
 * tables. Each test runs a local table of cases through a loop and checks each row with EXPECT_EQ.
 * On failure it prints the input, in hex when it is a code point. The free functions are tested
 * directly, and a Frontend is built only to check that its letter_sound picks the phones for its
 * own language.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"
#include "frontend/letters.h"

namespace tralmek::formant {
namespace {

using namespace test;

// The table expects A–Z and the Latin-1 capitals U+00C0–U+00DE to move up by 0x20, except U+00D7,
// which stays, and U+00DF, which has no capital. In Latin Extended-A a capital goes to the next
// code point (U+010C to U+010D, U+0139 to U+013A). U+0200 goes to U+0201. Lower-case input,
// U+0178, U+01C4, digits and Cyrillic U+0416 all come back unchanged.
TEST(FoldLower, Ranges) {
    struct Case {
        char32_t in, out;
    } cases[] = {
        {U'A', U'a'},           {U'Z', U'z'},           {U'a', U'a'},
        {U'\u00C0', U'\u00E0'}, {U'\u00DE', U'\u00FE'}, {U'\u00D7', U'\u00D7'},
        {U'\u00DF', U'\u00DF'}, {U'\u010C', U'\u010D'}, {U'\u010D', U'\u010D'},
        {U'\u0106', U'\u0107'}, {U'\u0110', U'\u0111'}, {U'\u0160', U'\u0161'},
        {U'\u017D', U'\u017E'}, {U'\u0141', U'\u0142'}, {U'\u0142', U'\u0142'},
        {U'\u0139', U'\u013A'}, {U'\u0147', U'\u0148'}, {U'\u014A', U'\u014B'},
        {U'\u0178', U'\u0178'}, {U'\u0200', U'\u0201'}, {U'\u0217', U'\u0217'},
        {U'\u01C4', U'\u01C4'}, {U'5', U'5'},           {U'\u0416', U'\u0416'},
    };
    // The hex stream manipulator makes a failing row print its code point rather than a raw
    // char32_t value.
    for (const Case& c : cases)
        EXPECT_EQ(fold_lower(c.in), c.out) << std::hex << static_cast<unsigned>(c.in);
}

// spelling_letter gives a lower-case Latin spelling letter as UTF-8. Capitals and accented letters
// reduce to their base letter (U+00C1 to "a", U+0213 to "r", U+00DF to "s"). Single code points
// for digraphs and Cyrillic letters give the digraph ("dž", "lj"). Characters with no such letter,
// such as U+0159, U+0178, U+0455, digits and space, give an empty string.
TEST(SpellingLetter, Characters) {
    struct Case {
        char32_t in;
        const char* out;
    } cases[] = {
        {U'A', "a"},       {U'\u017D', "ž"},  {U'\u01C4', "dž"}, {U'\u00D1', "nj"},
        {U'\u0141', "l"},  {U'\u0159', ""},   {U'\u0178', ""},   {U'\u0409', "lj"},
        {U'7', ""},        {U'\u00C1', "a"},  {U'\u0213', "r"},  {U'\u00DF', "s"},
        {U'\u0416', "ž"},  {U'\u045F', "dž"}, {U'\u0455', ""},   {U' ', ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(u8(spelling_letter(c.in)), c.out) << std::hex << static_cast<unsigned>(c.in);
}

// Only the four lower-case single letters count. Capitals, native letters, doubled letters, the
// empty string and the digraph "lj" do not.
TEST(ForeignLetter, OnlySmallQWXY) {
    for (const char32_t* l : {U"q", U"w", U"x", U"y"}) EXPECT_TRUE(is_foreign_letter(l));
    for (const char32_t* l : {U"Q", U"a", U"qq", U"", U"lj"}) EXPECT_FALSE(is_foreign_letter(l));
}

// Serbian names end in a vowel ("lje", "ša", "ha") where Croatian and Bosnian put an e first
// ("elj", "eš"). Slovenian has its own names ("dvojni ve", "mehki če"). A multi-letter
// non-digraph, the empty string and a capital all give no name.
TEST(LetterName, ByLanguage) {
    struct Case {
        const char* letter;
        VoiceLanguage language;
        const char* name;
    } cases[] = {
        {"lj", VoiceLanguage::Croatian, "elj"},  {"lj", VoiceLanguage::Bosnian, "elj"},
        {"lj", VoiceLanguage::Serbian, "lje"},   {"nj", VoiceLanguage::Serbian, "nje"},
        {"š", VoiceLanguage::Croatian, "eš"},    {"š", VoiceLanguage::Serbian, "ša"},
        {"w", VoiceLanguage::Croatian, "duplo ve"}, {"h", VoiceLanguage::Serbian, "ha"},
        {"dž", VoiceLanguage::Croatian, "dže"},  {"y", VoiceLanguage::Bosnian, "ipsilon"},
        {"w", VoiceLanguage::Slovenian, "dvojni ve"}, {"ć", VoiceLanguage::Slovenian, "mehki če"},
        {"ab", VoiceLanguage::Croatian, ""},     {"", VoiceLanguage::Serbian, ""},
        {"B", VoiceLanguage::Croatian, ""},
    };
    // Both lookups must return the same name for every row, including the empty result.
    for (const Case& c : cases) {
        EXPECT_EQ(u8(letter_name(u32(c.letter), c.language)), c.name) << c.letter;
        EXPECT_EQ(u8(letter_name_text(u32(c.letter), c.language)), c.name) << c.letter;
    }
}

// is_letter_name accepts a name from any language, ignoring case and surrounding spaces: both "
// EŠ  " (Croatian style) and "ša" (Serbian) name š. Empty or blank text never matches, and "jot"
// names j but not q.
TEST(IsLetterName, FoldsTrimsAndKnowsEveryLanguage) {
    struct Case {
        const char* letter;
        const char* text;
        bool expected;
    } cases[] = {
        {"š", "  EŠ  ", true}, {"š", "ša", true},     {"š", "Ša", true},
        {"j", "jot", true},    {"j", "Jot", true},    {"a", "", false},
        {"a", "   ", false},   {"lj", "el je", true}, {"lj", "lje", true},
        {"b", "ce", false},    {"k", "ka", true},     {"w", "dvojni ve", true},
        {"x", "i ks", false},  {"q", "jot", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(is_letter_name(u32(c.letter), u32(c.text)), c.expected)
            << c.letter << " / " << c.text;
}

// Consonants and digraphs sound as their phone followed by SCHWA, and vowels sound alone. The
// slovenian flag turns o and e into OO and EE but leaves a as A. Foreign x and q, non-letters,
// capitals, the empty string and "ab" give no phones.
TEST(LetterSound, PhonesAndFields) {
    struct Case {
        const char* letter;
        bool slovenian;
        const char* phones;
    } cases[] = {
        {"k", false, "K SCHWA"},   {"b", false, "B SCHWA"},  {"lj", false, "LJ SCHWA"},
        {"nj", false, "NJ SCHWA"}, {"dž", false, "DZH SCHWA"}, {"o", false, "O"},
        {"o", true, "OO"},         {"e", true, "EE"},        {"a", true, "A"},
        {"x", false, ""},          {"q", false, ""},         {"ab", false, ""},
        {"5", false, ""},          {"", false, ""},          {"K", false, ""},
    };
    for (const Case& c : cases) {
        const Utterance u = letter_sound_utterance(u32(c.letter), c.slovenian);
        EXPECT_EQ(phone_names(u.phones), c.phones) << c.letter;
        // These utterance fields are checked even for rows with no phones, where the inner loop
        // does not run.
        EXPECT_EQ(u.letter_sound, 1);
        EXPECT_EQ(u.syllable_count, 1);
        EXPECT_EQ(u.focus_word, -1);
        EXPECT_EQ(u.first_piece, 1);
        EXPECT_EQ(u.sentence_type, 0);
        // Only phones whose definition has vowel manner are the nucleus and stressed, and only
        // phone 0 is word-initial. Every phone shares stress level 2 and belongs to syllable 0 of
        // the single word.
        for (std::size_t i = 0; i < u.phones.size(); ++i) {
            const Phone& p = u.phones[i];
            const bool vowel = ph_def(p.ph).manner == kMannerVowel;
            EXPECT_EQ(p.nucleus, vowel ? 1 : 0);
            EXPECT_EQ(p.stressed, vowel ? 1 : 0);
            EXPECT_EQ(p.word_initial, i == 0 ? 1 : 0);
            EXPECT_EQ(p.stress_level, 2);
            EXPECT_EQ(p.syllable, 0);
            EXPECT_EQ(p.word, 0);
            EXPECT_EQ(p.word_syllables, 1);
            EXPECT_EQ(p.accent, 0);
            EXPECT_EQ(p.is_long, 0);
        }
    }
}

// Frontend::letter_sound takes the Slovenian choice from the frontend's language: "o" gives OO for
// Slovenian and O for Croatian, the same split as the slovenian flag above.
TEST(LetterSound, FrontendUsesItsLanguage) {
    const Frontend slovenian(VoiceLanguage::Slovenian);
    EXPECT_EQ(phone_names(slovenian.letter_sound(U"o").phones), "OO");
    const Frontend croatian(VoiceLanguage::Croatian);
    EXPECT_EQ(phone_names(croatian.letter_sound(U"o").phones), "O");
    EXPECT_EQ(phone_names(croatian.letter_sound(U"lj").phones), "LJ SCHWA");
    EXPECT_EQ(phone_names(croatian.letter_sound(U"b").phones), "B SCHWA");
}

// vowel_phone has no entry for y. consonant_phone maps ć, đ and č to TJ, DJ and CH, and has none
// for the foreign letters, a vowel or a capital.
TEST(LetterPhones, Tables) {
    EXPECT_EQ(vowel_phone(U'u'), Ph::U);
    EXPECT_FALSE(vowel_phone(U'y').has_value());
    EXPECT_EQ(consonant_phone(U'\u0107'), Ph::TJ);
    EXPECT_EQ(consonant_phone(U'\u0111'), Ph::DJ);
    EXPECT_EQ(consonant_phone(U'\u010D'), Ph::CH);
    for (char32_t c : {U'q', U'w', U'x', U'y', U'a', U'B'})
        EXPECT_FALSE(consonant_phone(c).has_value());
}

}  // namespace
}  // namespace tralmek::formant
