// Slovenian words as a native listener expects them, read through the whole
// engine (clause marks, the Slovenian front end): l-participles opening a
// sentence, vprašaj before a complement clause, the words of numbers, letter
// names in acronyms, -rl participles, the fleeting e, a hard l, and the name
// Samo. Each row gives a word's phones ('stressed, long:), among them rows that
// must stay as they were.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/tts_engine.h"
#include "frontend/frontend.h"
#include "frontend/phone_table.h"

namespace tralmek {
namespace {

using formant::Phone;

// The words of every clause of the text, each as its phones.
std::vector<std::string> word_phones(const std::string& text) {
    TTSEngine engine;
    engine.set_language(VoiceLanguage::Slovenian);
    const formant::Frontend frontend(VoiceLanguage::Slovenian);
    std::vector<std::string> words;
    for (const TextSegment& s : engine.segment_text(engine.preprocess_text(text))) {
        if (s.text.empty()) continue;
        const formant::Utterance u = frontend.process(s.text, s.punctuation, false);
        int word = -1;
        for (const Phone& p : u.phones) {
            if (p.word != word) {
                words.emplace_back();
                word = p.word;
            } else {
                words.back() += '-';
            }
            if (p.nucleus && p.stressed) words.back() += '\'';
            words.back() += formant::ph_name(p.ph);
            if (p.nucleus && p.is_long) words.back() += ':';
        }
    }
    return words;
}

struct Row {
    const char* text;
    std::size_t word;
    const char* phones;
};

void check(const std::vector<Row>& rows) {
    for (const Row& r : rows) {
        const std::vector<std::string> words = word_phones(r.text);
        ASSERT_LT(r.word, words.size()) << r.text;
        EXPECT_EQ(words[r.word], r.phones) << r.text << " word " << r.word;
    }
}

TEST(SlovenianReadings, ParticipleOpeningASentence) {
    check({
        {"Kupil je kruh.", 0, "K-'U:-P-I-W"},
        {"Pustil je vrata.", 0, "P-'U:-S-T-I-W"},
        {"Mislil sem nate.", 0, "M-'I:-S-L-I-W"},
        {"Gledal je film.", 0, "G-L-'EE:-D-A-W"},
        // prišèl, prišlà: the participle of priti keeps its own stress.
        {"Prišel je domov.", 0, "P-R-I-SH-'EH-W"},
        {"Kupila bi kruh.", 0, "K-U-P-'I:-L-A"},
        // Names stay names.
        {"Janez je prišel.", 0, "J-'A:-N-EH-S"},
        {"Pavel je prišel.", 0, "P-'A:-V-AX-L"},
        {"Kovačič je prišel.", 0, "K-OH-V-'A:-CH-I-CH"},
        {"Emil je prišel.", 0, "EH-M-'I:-L"},
    });
}

TEST(SlovenianReadings, Vprasaj) {
    check({
        {"Vprašaj, če lahko pride.", 0, "U-P-R-'A:-SH-A-J"},
        {"Vprašaj, ali pride.", 0, "U-P-R-'A:-SH-A-J"},
        {"Vprašaj, ki stoji na koncu, je ločilo.", 0, "U-P-R-A-SH-'A:-J"},
        {"Vprašaj.", 0, "U-P-R-A-SH-'A:-J"},
        {"Vprašaj!", 0, "U-P-R-'A:-SH-A-J"},
        // The imperative at the head of a clause, as before: je may be the
        // pronoun ("Vprašaj je, kaj želi").
        {"Vprašaj je ločilo.", 0, "U-P-R-'A:-SH-A-J"},
    });
}

TEST(SlovenianReadings, NumberWords) {
    check({
        {"dvanajstega", 0, "D-V-A-N-'A:-J-S-T-EH-G-A"},
        {"prvega", 0, "P-'AX-R-V-EH-G-A"},
        {"tretjega", 0, "T-R-'EE:-T-J-EH-G-A"},
        {"petega", 0, "P-'EE:-T-EH-G-A"},
        {"dvajsete", 0, "D-V-'A:-J-S-AX-T-EH"},
        {"stopinj", 0, "S-T-OH-P-'I:-N"},
        {"osme", 0, "'OO:-S-M-EH"},
        {"prvi", 0, "P-'AX-R-V-I"},
        {"tretji", 0, "T-R-'EE:-T-J-I"},
        // Read from digits: 12. maja, 20 % and 5 °C.
        {"12. maja", 0, "D-V-A-N-'A:-J-S-T-EH-G-A"},
        {"od 20 %", 1, "D-V-'A:-J-S-AX-T-I-H"},
        {"5 °C", 1, "S-T-OH-P-'I:-N"},
        {"pri 2 %", 2, "OH-T-S-T-'OO:-T-K-I-H"},
        {"za 5 €", 2, "'EE:-W-R-OH-W"},
        {"3 $", 1, "D-OH-L-'A:-R-J-I"},
        {"5 minut", 1, "M-I-N-'U:-T"},
        {"ob 1.00", 1, "'EH:-N-I-H"},
        {"50 MHz", 1, "M-EH-G-A-H-'EE:-R-C-EH-W"},
    });
}

TEST(SlovenianReadings, LetterNameL) {
    check({
        // The names of an acronym form one word.
        {"LCD", 0, "EH-L-C-EE-D-'EE:"},
        {"NLB", 0, "EH-N-EH-L-B-'EE:"},
        {"Banka NLB", 1, "EH-N-EH-L-B-'EE:"},
    });
}

TEST(SlovenianReadings, RlParticiples) {
    check({
        {"Vrata je odprl.", 2, "OH-T-P-'AX-R-W"},
        {"zaprl", 0, "Z-A-P-'AX-R-W"},
        {"Umrl je lani.", 0, "U-M-'AX-R-W"},
        {"odprla", 0, "OH-T-P-'AX-R-L-A"},
    });
}

TEST(SlovenianReadings, FleetingEAndHardL) {
    check({
        {"dvajset", 0, "D-V-'A:-J-S-AX-T"},
        {"petindvajset", 0, "P-'EE:-T-I-N-D-V-'A:-J-S-AX-T"},
        {"potrditev", 0, "P-OH-T-AX-R-D-'I:-T-AX-W"},
        {"oken", 0, "'OO:-K-AX-N"},
        {"okno", 0, "'OO:-K-N-OH"},
        {"številko", 0, "SH-T-EH-V-'I:-L-K-OH"},
        {"številka", 0, "SH-T-EH-V-'I:-L-K-A"},
        {"število", 0, "SH-T-EH-V-'I:-L-OH"},
    });
}

TEST(SlovenianReadings, Samo) {
    check({
        {"Samo Novak je prišel.", 0, "S-'A:-M-OH"},
        {"Dobro, Samo!", 1, "S-'A:-M-OH"},
        {"Samo, pridi.", 0, "S-'A:-M-OH"},
        // The adverb stays.
        {"Samo, da veš.", 0, "S-A-M-'OO:"},
        {"Samo Janez je prišel.", 0, "S-A-M-'OO:"},
        {"Samo me skrbi.", 0, "S-A-M-'OO:"},
        {"To je samo igra.", 2, "S-A-M-'OO:"},
    });
}

}  // namespace
}  // namespace tralmek
