// The Croatian homograph rules, through Frontend::process on clauses whose words
// are given a neutral lexicon stress first, so that each rule's change shows.
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"

namespace tralmek::formant {
namespace {

using namespace test;

// Falling, short, first-syllable entries (or another syllable where the rule
// moves the stress to the first), so every rule's result differs from them.
const char* const kNeutralRows[] = {
    "s^atu",        "d^ana",      "s^ati",     "b^oli",       "vijest/i",  "st^anu",
    "v^eseli",      "v^esele",    "zr/a:ka",   "d^uše",       "p^ada",     "ž^irafa",
    "n/ada",        "m^inistarstva", "k^omponenti", "n^o:ći", "z/aštita", "dog/a:đaju",
    "nab/a:va",     "komp/o:nenta",
};

Frontend neutral_frontend(VoiceLanguage language) {
    Frontend fe(language);
    fe.add_entries(kNeutralRows, sizeof kNeutralRows / sizeof *kNeutralRows);
    return fe;
}

struct Case {
    const char* text;
    int word;
    Stress expected;
};

void run_cases(const Frontend& fe, const Case* cases, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const Case& k = cases[i];
        const Utterance u = fe.process(u32(k.text), Punctuation::Period, false);
        const Stress s = stress_of(u, k.word);
        EXPECT_EQ(s.syllable, k.expected.syllable) << k.text;
        EXPECT_EQ(s.accent, k.expected.accent) << k.text;
        EXPECT_EQ(s.is_long, k.expected.is_long) << k.text;
    }
}

const Stress kLongRising{0, 3, 1};
const Stress kFallingShort{0, 2, 0};

TEST(CroatianHomographs, RulesInContext) {
    const Frontend fe = neutral_frontend(VoiceLanguage::Croatian);
    const Case cases[] = {
        {"u satu", 1, kLongRising},
        {"satu", 0, kFallingShort},
        {"na boli", 1, kFallingShort},            // "boli" does not fire after "na"
        {"u vijesti", 1, {1, 3, 0}},              // only after o, po, pri
        {"o vijesti", 1, kLongRising},
        {"u našem starom stanu", 3, kLongRising},  // two attributes passed over
        {"u našem lijepom starom stanu", 4, kFallingShort},
        {"pet dana", 1, kLongRising},
        {"nula dana", 1, kLongRising},
        {"koliko je sati", 2, kLongRising},
        {"mnogo sati", 1, kLongRising},
        {"se veseli", 1, {1, 3, 0}},
        {"veseli me", 0, {1, 3, 0}},
        {"te vesele", 1, kFallingShort},          // "te" + "vesele" falls to the next test
        {"ova zraka", 1, {0, 2, 0}},
        {"bez duše", 1, kLongRising},
        {"od pada", 1, {0, 2, 1}},
        {"pet žirafa", 1, {1, 3, 1}},
        {"pet nabava", 1, {0, 2, 0}},
        {"pet komponenta", 1, {1, 3, 0}},
        {"se nada", 1, {0, 2, 0}},
        {"nada se", 0, {0, 2, 0}},
        {"pet ministarstva", 1, {1, 3, 0}},
        {"u komponenti", 1, {2, 3, 0}},
        {"u noći", 1, {0, 3, 0}},
        {"pet zaštita", 1, {0, 2, 0}},
        {"u događaju", 1, {0, 2, 0}},
        {"u tom događaju", 2, {0, 2, 0}},
        {"zbog događaju", 1, {1, 3, 1}},          // neither a locative nor a dative before it
    };
    run_cases(fe, cases, sizeof cases / sizeof *cases);
}

TEST(CroatianHomographs, MarkedWordsAreLeftAlone) {
    const Frontend fe = neutral_frontend(VoiceLanguage::Croatian);
    // A grave accent on the u of "satu": stressed there by the text, whatever the rules say.
    const Case cases[] = {{"u satu\xCC\x80", 1, {1, 3, 0}}};
    run_cases(fe, cases, 1);
}

TEST(CroatianHomographs, NotInSerbianOrBosnian) {
    for (const VoiceLanguage language : {VoiceLanguage::Serbian, VoiceLanguage::Bosnian}) {
        const Frontend fe = neutral_frontend(language);
        const Case cases[] = {
            {"u satu", 1, kFallingShort},
            {"pet dana", 1, kFallingShort},
            {"koliko je sati", 2, kFallingShort},
            {"o vijesti", 1, {1, 3, 0}},
            {"se veseli", 1, kFallingShort},
        };
        run_cases(fe, cases, sizeof cases / sizeof *cases);
    }
}

}  // namespace
}  // namespace tralmek::formant
