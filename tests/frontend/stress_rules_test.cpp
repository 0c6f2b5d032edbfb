// Word view helpers, suffix rule functions and the stress cascade for words
// outside the lexicons, checked word by word at the rule level.
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend_test_util.h"
#include "frontend/letters_to_phones.h"
#include "frontend/stress_rules.h"
#include "frontend/word_form_rules.h"

namespace tralmek::formant {
namespace {

using namespace test;

// The four StressChoice fields a rule is expected to return. second_long names a syllable whose
// nucleus is also marked long, and the cases use -1 where there is none.
struct Expected {
    int syllable;
    int is_long;
    int second_long;
    int accent_kind;
};

// Fields are checked one by one, so a failure names the word and the field that differs.
void expect_choice(const StressChoice& c, const Expected& e, const char* word) {
    EXPECT_EQ(c.syllable, e.syllable) << word;
    EXPECT_EQ(c.is_long, e.is_long) << word;
    EXPECT_EQ(c.second_long, e.second_long) << word;
    EXPECT_EQ(c.accent_kind, e.accent_kind) << word;
}

TEST(WordView, NucleiAreLetterIndices) {
    // Letters run d0 i1 j2 e3 t4 e5, so the nuclei are at 3 and 5.
    const Word w("dijete");  // d-ije-te: the ije is one syllable, its nucleus the e
    ASSERT_EQ(w.info.syllables(), 2);
    EXPECT_EQ(w.info.nuclei[0], 3);
    EXPECT_EQ(w.info.nuclei[1], 5);
    // The constructor arguments after the word are language, clause start, then proper, as the
    // checks below confirm.
    const Word name("Marko", VoiceLanguage::Serbian, true, true);
    EXPECT_EQ(name.info.proper, 1);
    EXPECT_EQ(name.info.clause_start, 1);
    EXPECT_FALSE(name.info.croatian());
}

TEST(WordView, PrefixChains) {
    // The empty string counts as a chain, while single letters and unknown pieces do not.
    for (const char* yes : {"", "raz", "izpo", "zao", "obez", "odo", "prepo"})
        EXPECT_TRUE(is_prefix_chain(u32(yes))) << yes;
    for (const char* no : {"z", "ka", "ne", "odx"}) EXPECT_FALSE(is_prefix_chain(u32(no))) << no;
    // Ambiguous splits (o-do / od-o) stay cheap on long input.
    std::u32string long_chain;
    // 400 repetitions give 800 letters with an o-do/od-o split at every step.
    for (int i = 0; i < 400; ++i) long_chain += U"od";
    EXPECT_TRUE(is_prefix_chain(long_chain));
    EXPECT_FALSE(is_prefix_chain(long_chain + U"x"));
}

TEST(WordView, PrefixedWithVowel) {
    const Word zapisati("zapisati");
    EXPECT_TRUE(prefixed_with_vowel(zapisati.info, 5, false));  // za + "pis"
    EXPECT_FALSE(prefixed_with_vowel(zapisati.info, 2, false));
    // "s" alone is a prefix; skip_s refuses that one-letter beginning.
    const Word slomiti("slomiti");
    EXPECT_TRUE(prefixed_with_vowel(slomiti.info, 7, false));
    EXPECT_FALSE(word_prefixed_with_vowel(slomiti.info));
}

TEST(WordView, NumberPrefixes) {
    for (const char* yes : {"dvo", "petsto", "sedmo", "dvadesetpeto", "četvero", "jedanaesto"})
        EXPECT_TRUE(is_number_prefix(u32(yes))) << yes;
    for (const char* no : {"dvadesetpet", "pet", "", "o", "dvadeseto2"})
        EXPECT_FALSE(is_number_prefix(u32(no))) << no;
}

TEST(WordView, EndingStemAndSyllables) {
    std::size_t stem = 0;
    const std::u32string_view endings[]{U"ati", U"a"};
    EXPECT_TRUE(ending_stem(U"organizirati", U"ir", endings, stem));
    // "ir" begins at letter 7 of o0 r1 g2 a3 n4 i5 z6 i7 r8 a9 t10 i11, and "ati" follows it.
    EXPECT_EQ(stem, 7u);
    EXPECT_FALSE(ending_stem(U"irati", U"ir", endings, stem));  // nothing before the base
    EXPECT_FALSE(ending_stem(U"organizirao", U"ir", endings, stem));
    const Word w("organizirati");
    // Nuclei are at 0, 3, 5, 7, 9 and 11. Letter 7 is the nucleus of syllable 3, letter 6 (z) is
    // none, and the last nucleus before 7 is syllable 2. The first nucleus at or after 8 is the a
    // at 9, syllable 4.
    EXPECT_EQ(syllable_at(w.info, 7), 3);
    EXPECT_EQ(syllable_at(w.info, 6), -1);
    EXPECT_EQ(syllable_before(w.info, 7), 2);
    EXPECT_EQ(syllable_before(w.info, 0), -1);
    EXPECT_EQ(syllable_from(w.info, 8), 4);
    const std::u32string_view tails[]{U"ti", U"ati"};
    // From index 3 the rest of "pisati" is "ati". Index 7 lies past its six letters.
    EXPECT_TRUE(rest_is_one_of(U"pisati", 3, tails));
    EXPECT_FALSE(rest_is_one_of(U"pisati", 7, tails));
}

TEST(SuffixRules, VerbAndNounRules) {
    StressChoice c;
    {
        const Word w("organizirati");
        ASSERT_TRUE(ir_verb_rule(w.info, c));
        // Stress falls on the i of -ir, syllable 3, long.
        expect_choice(c, {3, 1, -1, 0}, "organizirati");
    }
    {
        const Word w("realizam");
        ASSERT_TRUE(izam_rule(w.info, c));
        expect_choice(c, {2, 0, -1, 0}, "realizam");
    }
    // With nothing before "ir" or "izam", both rules decline.
    for (const char* two : {"biram", "izam"}) {
        const Word w(two);
        EXPECT_FALSE(ir_verb_rule(w.info, c)) << two;
        EXPECT_FALSE(izam_rule(w.info, c)) << two;
    }
    {
        const Word w("zapisati");
        ASSERT_TRUE(verb_ending_rule(w.info, c));
        // Syllable 1 is "pi" of za-pi-sa-ti.
        expect_choice(c, {1, 0, -1, 3}, "zapisati");
    }
    {
        // The thematic vowel is the nucleus of syllable 1: no answer.
        const Word w("pisati");
        EXPECT_FALSE(verb_ending_rule(w.info, c));
    }
    {
        const Word w("roditeljica");  // ro-di-te-lji-ca: before -ica, not syllable 0
        ASSERT_TRUE(telj_ica_rule(w.info, c));
        EXPECT_EQ(c.syllable, 2);
        const Word short_word("telica");
        EXPECT_FALSE(telj_ica_rule(short_word.info, c));
    }
}

TEST(SuffixRules, AgentNouns) {
    struct Case {
        const char* word;
        VoiceLanguage language;
        Expected expected;
    };
    const Case cases[] = {
        {"prodavač", VoiceLanguage::Croatian, {1, 0, -1, 0}},
        {"prodavača", VoiceLanguage::Croatian, {2, 1, -1, 0}},
        {"prodavač", VoiceLanguage::Serbian, {1, 0, 2, 0}},
        {"prodavač", VoiceLanguage::Bosnian, {1, 0, 2, 0}},
        {"prodavača", VoiceLanguage::Serbian, {2, 1, -1, 0}},
    };
    for (const Case& k : cases) {
        const Word w(k.word, k.language);
        StressChoice c;
        ASSERT_TRUE(agent_noun_rule(w.info, c)) << k.word;
        expect_choice(c, k.expected, k.word);
    }
    StressChoice c;
    const Word negated("nezapisan");  // ne + za + a vowel later
    EXPECT_FALSE(agent_noun_rule(negated.info, c));
}

TEST(StressCascade, NativeWordsWithoutVerbTables) {
    struct Case {
        const char* word;
        VoiceLanguage language;
        bool proper;
        bool clause_start;
        Expected expected;
    };
    const VoiceLanguage hr = VoiceLanguage::Croatian;
    const VoiceLanguage sr = VoiceLanguage::Serbian;
    const VoiceLanguage bs = VoiceLanguage::Bosnian;
    // Each word runs through the whole cascade. Jovanović and Petrović show the name endings
    // giving different syllables, and dobivamo shows the languages diverging.
    const Case cases[] = {
        {"najbolji", hr, false, false, {0, 1, -1, 2}},
        {"najljepši", hr, false, false, {0, 1, -1, 2}},
        {"najgori", hr, false, false, {0, 1, -1, 2}},  // gor: the one base without a soft end
        {"dvogodišnji", hr, false, false, {1, 0, -1, 3}},
        {"Jovanović", hr, true, false, {1, 1, -1, 0}},
        {"Petrović", hr, true, false, {0, 0, -1, 0}},
        {"dobivamo", hr, false, false, {1, 1, -1, 0}},
        {"dobivamo", sr, false, false, {0, 0, 1, 3}},
        {"dobivamo", bs, false, false, {0, 0, 1, 3}},
        {"dobivaju", sr, false, false, {1, 1, -1, 0}},
        {"Dragomir", hr, true, false, {0, 0, -1, 0}},
        {"dolaziti", hr, false, false, {0, 0, -1, 3}},
        {"roditeljstvo", hr, false, false, {2, 0, -1, 3}},
        {"organizirati", hr, false, false, {3, 1, -1, 0}},
        {"kupuje", hr, false, false, {0, 0, -1, 3}},
        {"kupujte", hr, false, false, {0, 0, -1, 3}},
        {"zapisati", hr, false, false, {1, 0, -1, 3}},
        {"prodavač", hr, false, false, {1, 0, -1, 0}},
        {"prodavača", hr, false, false, {2, 1, -1, 0}},
    };
    for (const Case& k : cases) {
        const Word w(k.word, k.language, k.clause_start, k.proper);
        expect_choice(native_rule_stress(w.info), k.expected, k.word);
    }
}

TEST(StressCascade, RulesThatDecline) {
    StressChoice c;
    // naj + a base of two vowels is no superlative.
    const Word two_vowels("najvažniji");
    EXPECT_FALSE(superlative_rule(two_vowels.info, c));
    // Dragomira at the start of a clause, and the same letters in lower case.
    const Word start("Dragomira", VoiceLanguage::Croatian, true, true);
    EXPECT_FALSE(name_rule(start.info, c));
    const Word lower("dragomir");
    EXPECT_FALSE(name_rule(lower.info, c));
    // pro + -lazi would be stressed on syllable 0: refused.
    const Word prolazi("prolazi");
    EXPECT_FALSE(laz_rule(prolazi.info, c));
}

TEST(StressCascade, Defaults) {
    // More than three syllables ending in a vowel + "ti": third syllable from the end.
    const Word five("malokalati");  // ma-lo-ka-la-ti
    EXPECT_EQ(native_rule_stress(five.info).syllable, 2);
    const Word three("kalati");  // three syllables: syllable 0
    EXPECT_EQ(native_rule_stress(three.info).syllable, 0);
    const Word plain("kuća");
    EXPECT_EQ(native_rule_stress(plain.info).syllable, 0);
}

// Each word is checked at the English suffix step alone, then through the full cascade.
TEST(StressCascade, EnglishSuffixes) {
    struct Case {
        const char* word;
        int syllable;
    };
    const Case cases[] = {
        {"information", 2},    // before -tion
        {"informationom", 2},  // the Croatian ending is cut first
        {"biology", 1},        // -ology carries the stress
        {"blorp", 0},          // no suffix: syllable 0
    };
    for (const Case& k : cases) {
        Word w(k.word);
        const StressChoice c = english_suffix_stress(w.token, w.info);
        EXPECT_EQ(c.syllable, k.syllable) << k.word;
    }
    // The cascade marks such a word as foreign.
    Word w("informationom");
    run_stress_cascade(w.token, w.info, true);
    EXPECT_EQ(w.token.stress_syllable, 2);
    EXPECT_EQ(w.token.foreign, 1);
}

TEST(StressCascade, AppliedAnswerSetsLongNuclei) {
    Word w("dobivamo", VoiceLanguage::Serbian);
    // second_long 1 marks the nucleus of syllable 1 long and leaves syllable 0 short.
    apply_stress_choice(w.token, StressChoice{0, 0, 1, 3});
    EXPECT_EQ(w.token.stress_syllable, 0);
    EXPECT_EQ(w.token.accent_kind, 3);
    EXPECT_EQ(w.token.phones[static_cast<std::size_t>(w.token.nuclei[0])].is_long, 0);
    EXPECT_EQ(w.token.phones[static_cast<std::size_t>(w.token.nuclei[1])].is_long, 1);
    // Out-of-range syllables are ignored rather than indexed.
    apply_stress_choice(w.token, StressChoice{9, 1, 12, 3});
    EXPECT_EQ(w.token.stress_syllable, 9);
}

TEST(StressRules, QuantityWords) {
    // The -ih ending counts only after a stem: "mojih" passes, while "ih" alone and "dva" fail.
    for (const char* yes : {"pet", "koliko", "dosta", "mojih", "sto"})
        EXPECT_TRUE(is_quantity_or_ih_word(u32(yes))) << yes;
    for (const char* no : {"ih", "kuća", "dva", ""}) EXPECT_FALSE(is_quantity_or_ih_word(u32(no))) << no;
}

}  // namespace
}  // namespace tralmek::formant
