// Frontend::process on whole words: empty clauses, camel-case pieces, "tiflo"
// compounds, the Slovenian hand-over, and the lexicon lookups by word, stem and
// proper name.
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

int stressed_nuclei(const Utterance& u) {
    int n = 0;
    for (const Phone& p : u.phones) n += p.stressed && p.nucleus;
    return n;
}

TEST(DriverWords, EmptyClauses) {
    const Frontend fe(hr);
    for (const char* text : {"", "   ", "123 456", ",;()", "\xEF\xB7\x90\xEF\xB7\x91"}) {
        for (const Punctuation p : {Punctuation::Period, Punctuation::Question}) {
            const Utterance u = run(fe, text, p);
            EXPECT_TRUE(u.phones.empty()) << text;
            EXPECT_EQ(u.syllable_count, 0) << text;
            EXPECT_EQ(u.focus_word, -1) << text;
            EXPECT_EQ(u.first_piece, 1) << text;
            EXPECT_EQ(u.slovenian, 0) << text;
        }
    }
}

TEST(DriverWords, CamelCasePieces) {
    const Frontend fe(hr);
    // One-syllable pieces are one word.
    const Utterance joined = run(fe, "gradBus");
    EXPECT_EQ(joined.syllable_count, 2);
    EXPECT_EQ(word_count(joined), 1);
    for (const Phone& p : joined.phones) {
        EXPECT_EQ(p.word, 0);
        EXPECT_EQ(p.word_syllables, 2);
    }
    EXPECT_EQ(stressed_nuclei(joined), 1);
    // One-syllable pieces whose joined form is one syllable plus a case ending.
    EXPECT_EQ(word_count(run(fe, "danKova")), 1);
    // Longer pieces that no lexicon or English rule knows stay two words.
    const Utterance apart = run(fe, "zlatnoKopito");
    EXPECT_EQ(word_count(apart), 2);
    EXPECT_EQ(stressed_nuclei(apart), 2);
}

TEST(DriverWords, TifloCompoundsInCroatianOnly) {
    const Utterance croatian = run(Frontend(hr), "tiflotehnika");
    EXPECT_EQ(word_count(croatian), 1);
    EXPECT_EQ(croatian.syllable_count, 5);
    EXPECT_EQ(stressed_nuclei(croatian), 2);  // "tiflo" and the rest, one word
    for (const VoiceLanguage language : {sr, bs}) {
        const Utterance other = run(Frontend(language), "tiflotehnika");
        EXPECT_EQ(word_count(other), 1);
        EXPECT_EQ(stressed_nuclei(other), 1);
    }
    // Nothing after "tiflo", or accent marks in the word: no cut.
    EXPECT_EQ(stressed_nuclei(run(Frontend(hr), "tiflo")), 1);
    EXPECT_EQ(stressed_nuclei(run(Frontend(hr), "tiflote\xCC\x81hnika")), 1);
}

TEST(DriverWords, SlovenianHandsOver) {
    const Frontend fe(VoiceLanguage::Slovenian);
    for (const char* text : {"", "Dober dan.", "iz Splita"}) {
        const Utterance a = fe.process(u32(text), Punctuation::Question, true);
        const Utterance b = fe.process_slovenian(u32(text), Punctuation::Question, true);
        EXPECT_EQ(a.phones.size(), b.phones.size());
        EXPECT_EQ(a.slovenian, b.slovenian);
        EXPECT_EQ(a.syllable_count, b.syllable_count);
        EXPECT_EQ(a.sentence_type, b.sentence_type);
        EXPECT_EQ(a.focus_word, b.focus_word);
    }
}

TEST(DriverLookups, ProperNamesStemsAndCommonWords) {
    const char* const words[] = {"tralm/ova", "plam/enk*"};
    const char* const names[] = {"=Tr^almova", "Kr^e:lnovo", "=Klen/ovac"};
    struct Case {
        const char* text;
        int word;
        Stress expected;
    };
    const Case cases[] = {
        // A name that is also a common word: the name inside the clause, the
        // common word at its start, after an opening bracket and in lower case.
        {"i Tralmova", 1, {0, 2, 0}},
        {"Tralmova", 0, {1, 3, 0}},
        {"i (Tralmova", 1, {1, 3, 0}},
        {"i tralmova", 1, {1, 3, 0}},
        // A place name with no common word takes its accent at the clause start
        // as well; in lower case it is just a word.
        {"Krelnovo", 0, {0, 2, 1}},
        {"i krelnovo", 1, {0, 1, 0}},
        // A '=' name the word list lacks: the name accent inside the clause only.
        {"i Klenovac", 1, {1, 3, 0}},
        {"Klenovac", 0, {0, 1, 0}},
        // Stem entries: the longest known beginning of the word.
        {"plamenkom", 0, {1, 3, 0}},
        {"plamenka", 0, {1, 3, 0}},
    };
    for (const VoiceLanguage language : {hr, sr, bs}) {
        Frontend fe(language);
        fe.add_entries(words, sizeof words / sizeof *words);
        fe.add_proper_entries(names, sizeof names / sizeof *names);
        for (const Case& k : cases) {
            const Stress s = stress_of(run(fe, k.text), k.word);
            EXPECT_EQ(s.syllable, k.expected.syllable) << k.text;
            EXPECT_EQ(s.accent, k.expected.accent) << k.text;
            EXPECT_EQ(s.is_long, k.expected.is_long) << k.text;
        }
    }
}

TEST(DriverLookups, TellingRowsOfTheBuiltInLists) {
    // "=^A:lp|e|a|ama": a place name shared by all three languages.
    for (const VoiceLanguage language : {hr, sr, bs}) {
        const Stress alps = stress_of(run(Frontend(language), "u Alpama"), 1);
        EXPECT_EQ(alps.syllable, 0);
        EXPECT_EQ(alps.accent, 2);
        EXPECT_EQ(alps.is_long, 1);
    }
    // "jed'anae:st*": a Serbian stem, plain stress on its a, its e long.
    const Utterance u = run(Frontend(sr), "jedanaestog");
    const Stress s = stress_of(u, 0);
    EXPECT_EQ(s.syllable, 1);
    EXPECT_EQ(s.accent, 3);
    int long_nuclei = 0;
    for (const Phone& p : u.phones) long_nuclei += p.nucleus && p.is_long;
    EXPECT_EQ(long_nuclei, 1);
}

}  // namespace
}  // namespace tralmek::formant
