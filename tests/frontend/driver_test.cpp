// Frontend::process: phones after assimilation, word stress and the clause-level
// corrections, camel-case and "tiflo" words, lexicon lookups and empty input.
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

const Frontend& frontend(VoiceLanguage language) {
    static const Frontend croatian(hr), serbian(sr), bosnian(bs);
    return language == sr ? serbian : language == bs ? bosnian : croatian;
}

TEST(DriverPhones, AssimilationAcrossClitics) {
    struct Case {
        const char* text;
        const char* phones;
    };
    const Case cases[] = {
        {"iz Splita", "I S P L I T A"},           // Z -> S, then the doubled S merges
        {"predsjednik", "P R E T S J E D N I K"},  // inside a word, always
        {"grad Split", "G R A D S P L I T"},       // two full words: no change
        {"kod Splita", "K O T S P L I T A"},       // a clitic before the word
        {"s bratom", "Z B R A T O M"},
        {"vasba", "V A Z B A"},
        {"banka", "B A NG K A"},
        {"stanbeni", "S T A M B E N I"},
        {"rasčistiti", "R A SH CH I S T I T I"},
        {"lišće", "L I SJ TJ E"},
        {"on bi", "O N B I"},  // N before B turns to M inside a word only
    };
    for (const VoiceLanguage language : {hr, sr, bs})
        for (const Case& k : cases)
            EXPECT_EQ(phone_names(run(frontend(language), k.text)), k.phones) << k.text;
}

TEST(DriverPhones, MergedPhoneKeepsThePhraseBreak) {
    // A break marker before the one-phone preposition "s": after the merge with
    // the S of "Sanjom" the break must still be there.
    const Utterance u = run(frontend(hr), "idem \xEF\xB7\x90 s Sanjom");
    EXPECT_EQ(phone_names(u), "I D E M S A NJ O M");
    ASSERT_EQ(u.phones.size(), 9u);
    EXPECT_EQ(u.phones[4].break_before, 1);
    EXPECT_EQ(u.phones[4].word_initial, 1);
    EXPECT_EQ(split_at_breaks(u).size(), 2u);
}

TEST(DriverStress, ClauseCorrections) {
    struct Case {
        VoiceLanguage language;
        const char* text;
        int word;
        Stress expected;
    };
    const Case cases[] = {
        // "ne" takes the stress of a one-syllable verb, in every language.
        {hr, "ne znam", 0, {0, 3, 0, 2}},
        {sr, "ne znam", 0, {0, 3, 0, 2}},
        {bs, "ne znam", 0, {0, 3, 0, 2}},
        // ... and of "mogu" in Serbian and Bosnian only.
        {sr, "ne mogu", 0, {0, 3, 0, 2}},
        {bs, "ne mogu", 0, {0, 3, 0, 2}},
        {hr, "ne mogu", 0, {-1, 0, 0, 0}},
        // "boli" before a pronoun clitic is the verb: first syllable, rising, short.
        {hr, "boli me glava", 0, {0, 3, 0, 2}},
        {sr, "boli me glava", 0, {0, 3, 0, 2}},
        {hr, "jako boli", 1, {0, 3, 0, 2}},
        // ... also with the pronoun three intensifiers back.
        {hr, "glava me jako stalno i boli", 5, {0, 3, 0, 2}},
        // An enclitic alone after a proclitic: the clause's only stressed word.
        {hr, "i se", 1, {0, 2, 0, 2}},
        {hr, "i se", 0, {-1, 0, 0, 0}},
        // Bosnian: a preposition takes the stress of some nouns.
        {bs, "u grad", 0, {0, 3, 0, 2}},
        {bs, "u grad", 1, {-1, 0, 0, 0}},
        {hr, "u grad", 0, {-1, 0, 0, 0}},
        // Novi Sad: the second word long, falling.
        {sr, "Novi Sad", 1, {0, 2, 1, 2}},
        // "ti" and "mi" agreeing with a verb stay weakened pronouns; the clause
        // ends right after them.
        {hr, "znaš li ti", 2, {0, 2, 1, 1}},
        {hr, "radimo mi", 1, {0, 2, 1, 1}},
        {hr, "kuća a ti", 2, {0, 2, 1, 1}},
        {hr, "kuća ti", 1, {-1, 0, 0, 0}},
    };
    for (const Case& k : cases) {
        const Stress s = stress_of(run(frontend(k.language), k.text), k.word);
        EXPECT_EQ(s.syllable, k.expected.syllable) << k.text;
        EXPECT_EQ(s.accent, k.expected.accent) << k.text;
        if (k.expected.syllable >= 0) {
            EXPECT_EQ(s.is_long, k.expected.is_long) << k.text;
        }
        EXPECT_EQ(s.level, k.expected.level) << k.text;
    }
}

TEST(DriverStress, StressMovedOntoNeJoinsTheWords) {
    const Utterance u = run(frontend(hr), "ne znam");
    for (const Phone& p : u.phones) EXPECT_EQ(p.word, 0);
    EXPECT_EQ(word_count(u), 1);
}

// After a number word "tisuća" falls on its first syllable and keeps the
// vowels after it long.
TEST(DriverStress, ThousandAfterANumberWord) {
    const Utterance u = run(frontend(hr), "pet tisuća");
    std::string nuclei;  // per nucleus of "tisuća": stressed, long or short
    for (const Phone& p : u.phones)
        if (p.word == 1 && p.nucleus) nuclei += p.stressed ? 'S' : p.is_long ? 'L' : 's';
    EXPECT_EQ(nuclei, "SLL") << phone_names(u);
    const Stress s = stress_of(u, 1);
    EXPECT_EQ(s.accent, 2);
    EXPECT_EQ(s.is_long, 0);
}

TEST(DriverStress, ClauseEndingInAClitic) {
    for (const char* text : {"ti", "mi", "li", "je li", "to je li", "znam ti", "vidim mi"}) {
        const Utterance u = run(frontend(hr), text, Punctuation::Question);
        EXPECT_FALSE(u.phones.empty()) << text;
        int stressed_words = 0;
        for (const Phone& p : u.phones) stressed_words += p.stressed && p.nucleus;
        EXPECT_GE(stressed_words, 1) << text;
    }
}

TEST(DriverStress, MarksAndLexicon) {
    const char* const rows[] = {"ruk/a", "tral'ama", "tr'emola", "tr'alm", "bol/i:"};
    Frontend croatian(hr);
    Frontend serbian(sr);
    croatian.add_entries(rows, sizeof rows / sizeof *rows);
    serbian.add_entries(rows, sizeof rows / sizeof *rows);
    struct Case {
        const Frontend& fe;
        const char* text;
        int word;
        Stress expected;
    };
    const Case cases[] = {
        {croatian, "ruka", 0, {1, 3, 0, 2}},
        // A combining acute on the u: stressed, long, rising, whatever the lexicon says.
        {croatian, "ru\xCC\x81ka", 0, {0, 3, 1, 2}},
        {serbian, "ru\xCC\x81ka", 0, {0, 3, 1, 2}},
        // Accent kinds after the word loop: a later syllable rising, one syllable
        // falling, a plain first syllable plain.
        {croatian, "tralama", 0, {1, 3, 0, 2}},
        {croatian, "tremola", 0, {0, 1, 0, 2}},
        {croatian, "tralm", 0, {0, 2, 0, 2}},
        // An English word stressed on a later syllable keeps a plain accent.
        {croatian, "abandonom", 0, {1, 1, 0, 2}},
        // After a preposition "boli" keeps the lexicon's stress (in Croatian "u boli"
        // is then a locative, see the homograph rules); after an intensifier it is
        // the verb.
        {serbian, "u boli", 1, {1, 3, 1, 2}},
        {croatian, "na boli", 1, {1, 3, 1, 2}},
        {croatian, "stalno boli", 1, {0, 3, 0, 2}},
    };
    for (const Case& k : cases) {
        const Stress s = stress_of(run(k.fe, k.text), k.word);
        EXPECT_EQ(s.syllable, k.expected.syllable) << k.text;
        EXPECT_EQ(s.accent, k.expected.accent) << k.text;
        EXPECT_EQ(s.is_long, k.expected.is_long) << k.text;
    }
}

}  // namespace
}  // namespace tralmek::formant
