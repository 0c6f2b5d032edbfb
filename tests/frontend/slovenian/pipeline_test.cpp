// The Slovenian clause pipeline: clause marks, the clause head, compound
// numerals, the preposition v, spelled acronyms, clitics and the one stressed
// word, sentence types and the user's accent lexicon.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"
#include "frontend/user_lexicon.h"

namespace tralmek::formant {
namespace {

using test::phone_names;
using test::u32;

const Frontend& slovenian_frontend() {
    static const Frontend fe(VoiceLanguage::Slovenian);
    return fe;
}

Utterance say(const char* text, Punctuation p = Punctuation::Period,
              const Frontend& fe = slovenian_frontend()) {
    return fe.process_slovenian(u32(text), p, false);
}

// Per word of the utterance: the index of its stressed syllable within the
// word, -1 when none, -2 when more than one.
std::vector<int> stresses(const Utterance& u) {
    std::vector<int> out;
    std::vector<int> syllables;
    for (const Phone& p : u.phones) {
        if (p.word >= out.size()) {
            out.resize(p.word + 1u, -1);
            syllables.resize(p.word + 1u, 0);
        }
        if (!p.nucleus) continue;
        if (p.stressed) out[p.word] = out[p.word] == -1 ? syllables[p.word] : -2;
        ++syllables[p.word];
    }
    return out;
}

std::vector<Phone> word_phones(const Utterance& u, unsigned word) {
    std::vector<Phone> out;
    for (const Phone& p : u.phones)
        if (p.word == word) out.push_back(p);
    return out;
}

TEST(SlovenianPipeline, EmptyClauseKeepsTheStartValues) {
    const Utterance u = say("");
    EXPECT_TRUE(u.phones.empty());
    EXPECT_EQ(u.slovenian, 1);
    EXPECT_EQ(u.sentence_type, 0);
    EXPECT_EQ(u.focus_word, -1);
    EXPECT_EQ(u.first_piece, 1);
}

// The stressed syllable of one word under the clause's own rules.
TEST(SlovenianPipeline, ReadingsFromTheClause) {
    const struct {
        const char* text;
        Punctuation punctuation;
        unsigned word;
        int stressed;
    } cases[] = {
        // The question mark reaches back through the clause mark only when it
        // ends the clause.
        {"kje je vprašaj\uE001\uE003", Punctuation::None, 2, 2},
        {"kje je vprašaj", Punctuation::None, 2, 1},
        {"kje je vprašaj\uE001 sem", Punctuation::None, 2, 1},
        // The imperative at the clause head, after a head pronoun and particles.
        {"Meni pa naredi kavo", Punctuation::Period, 2, 1},
        {"Prosim naredi to", Punctuation::Period, 1, 1},
        {"Zdaj naredi kavo", Punctuation::Period, 1, 1},
        {"lepo", Punctuation::Period, 0, 1},
        {"lepo je", Punctuation::Period, 0, 0},
    };
    for (const auto& c : cases) {
        const std::vector<int> s = stresses(say(c.text, c.punctuation));
        ASSERT_LT(c.word, s.size()) << c.text;
        EXPECT_EQ(s[c.word], c.stressed) << c.text << ": " << phone_names(say(c.text));
    }
}

// A capitalised word spoken to someone is no clause start: the names that
// are also ordinary words are read as names (nóvak, closed o).
TEST(SlovenianPipeline, AddressMarkReadsTheWordAsAName) {
    const Utterance address = say("Novak\uE002\uE003", Punctuation::None);
    const Utterance start = say("Novak", Punctuation::None);
    ASSERT_GT(address.phones.size(), 1u);
    ASSERT_GT(start.phones.size(), 1u);
    EXPECT_EQ(address.phones[1].ph, Ph::OO) << phone_names(address);
    EXPECT_EQ(start.phones[1].ph, Ph::OH) << phone_names(start);
}

// Parts of a word cut at an inner capital are joined when they read as one
// word: all of one syllable, the last with an ending, or a known word.
TEST(SlovenianPipeline, WordsSplitAtAnInnerCapital) {
    const struct {
        const char* text;
        const char* first_word;
        std::vector<int> stresses;
    } cases[] = {
        {"NasLov je tu", "N A S L OH W", {1, -1, 0}},
        // Cut after "po" (a capital P before it would keep the word whole);
        // "letje" is one syllable without its ending.
        {"poLetje je tu", "P OH L EE T J EH", {1, -1, 0}},
        {"DelaŠola je tu", "D EE L A", {0, 0, -1, 0}},
        // A syllabic r is the one syllable of "smrt": smŕtnik.
        {"smrtNik je tu", "S M AX R T N I K", {0, -1, 0}},
    };
    for (const auto& c : cases) {
        const Utterance u = say(c.text);
        EXPECT_EQ(phone_names(word_phones(u, 0)), c.first_word) << c.text;
        EXPECT_EQ(stresses(u), c.stresses) << c.text << ": " << phone_names(u);
    }
}

TEST(SlovenianPipeline, CompoundNumeralIsOneWordOfThreeParts) {
    const Utterance u = say("petinštirideset");
    EXPECT_EQ(phone_names(u), "P EE T I N SH T I R I D EH S EH T");
    for (const Phone& p : u.phones) EXPECT_EQ(p.word, 0);
    // "pet" and "štirideset" keep their stress; "in" is unstressed.
    int stressed = 0;
    for (const Phone& p : u.phones) stressed += p.nucleus && p.stressed;
    EXPECT_EQ(stressed, 2);

    // A typed accent keeps the word whole: one stress.
    const Utterance typed = say("petinštiride\xCC\x81set");
    EXPECT_EQ(stresses(typed), std::vector<int>({4}));
}

TEST(SlovenianPipeline, PrepositionV) {
    const Utterance before_consonant = say("v hiši");
    ASSERT_FALSE(before_consonant.phones.empty());
    EXPECT_EQ(before_consonant.phones[0].ph, Ph::U);
    EXPECT_EQ(before_consonant.phones[0].nucleus, 1);
    EXPECT_EQ(before_consonant.phones[0].stressed, 0);
    EXPECT_EQ(before_consonant.phones[0].stress_level, 0);

    const Utterance before_vowel = say("v okno");
    ASSERT_FALSE(before_vowel.phones.empty());
    EXPECT_EQ(before_vowel.phones[0].ph, Ph::W);
    EXPECT_EQ(before_vowel.phones[0].nucleus, 0);
}

TEST(SlovenianPipeline, CliticsAndTheOneStressedWord) {
    // "je" alone carries the clause's only stress.
    const Utterance je = say("je");
    EXPECT_EQ(stresses(je), std::vector<int>({0}));
    for (const Phone& p : je.phones) EXPECT_EQ(p.stress_level, 2);

    // "mi" between a verb and another word leans on the verb.
    const Utterance daj = say("daj mi knjigo");
    for (const Phone& p : word_phones(daj, 1)) {
        EXPECT_EQ(p.stress_level, 0);
        EXPECT_EQ(p.stressed, 0);
    }
    // After "in" it keeps its stress; alone it is the stressed word.
    EXPECT_EQ(stresses(say("in mi gremo"))[1], 0);
    EXPECT_EQ(stresses(say("mi")), std::vector<int>({0}));
}

TEST(SlovenianPipeline, SpelledAcronymIsOneWordStressedOnItsLastName) {
    const Utterance u = say("pes BBC");
    const std::vector<int> s = stresses(u);
    ASSERT_EQ(s.size(), 2u) << phone_names(u);
    EXPECT_EQ(s[1], 2) << phone_names(u);  // be be CE
    const std::vector<Phone> acronym = word_phones(u, 1);
    ASSERT_FALSE(acronym.empty());
    EXPECT_EQ(acronym.front().word_initial, 1);
    EXPECT_EQ(acronym.front().ph, Ph::B);
    // The acronym is no clitic: "pes" keeps its voiceless end before it.
    const std::vector<Phone> pes = word_phones(u, 0);
    ASSERT_FALSE(pes.empty());
    EXPECT_EQ(pes.back().ph, Ph::S) << phone_names(u);
}

TEST(SlovenianPipeline, SentenceTypes) {
    const Utterance q = say("Kdo je prišel?", Punctuation::Question);
    EXPECT_EQ(q.sentence_type, 3);
    EXPECT_EQ(q.slovenian, 1);
    EXPECT_EQ(say("Ali je prišel", Punctuation::Question).sentence_type, 2);
    EXPECT_EQ(say("Pridi", Punctuation::Exclamation).sentence_type, 4);
    EXPECT_EQ(say("Dober dan", Punctuation::Comma).sentence_type, 1);
}

TEST(SlovenianPipeline, UserLexiconReachesThePipeline) {
    Frontend fe(VoiceLanguage::Slovenian);
    EXPECT_EQ(stresses(say("hiša", Punctuation::Period, fe)), std::vector<int>({0}));
    UserLexicon::Report report;
    fe.set_user_lexicon(UserLexicon::parse(
        R"({"entries": [{"word": "hišá", "language": "sl"}]})", &report));
    EXPECT_EQ(report.rejected, 0u) << report.first_rejection;
    EXPECT_EQ(stresses(say("hiša", Punctuation::Period, fe)), std::vector<int>({1}));
    // A user entry for a compound numeral keeps it whole.
    fe.set_user_lexicon(UserLexicon::parse(
        R"({"entries": [{"word": "petinštiridéset", "language": "sl"}]})", &report));
    EXPECT_EQ(stresses(say("petinštirideset", Punctuation::Period, fe)), std::vector<int>({4}));
}

}  // namespace
}  // namespace tralmek::formant
