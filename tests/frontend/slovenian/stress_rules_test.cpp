// The Slovenian stress rules on spelling alone, one or more words a rule, and
// the suffix tests they are written in.
#include <gtest/gtest.h>

#include <string>

#include "frontend/slovenian/phonemizer_steps.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {
namespace {

std::int32_t rule_stress(const std::u32string& word, Capital capital) {
    LetterString s;
    s.letters = word;
    s.flags.assign(word.size(), 0);
    s.foreign = word.find_first_of(U"ćđ") != std::u32string::npos;
    WordPhones w;
    std::int32_t non_candidate = -1;
    map_letters(s, w, non_candidate);
    return stress_by_rules(s, w, non_candidate, capital);
}

TEST(SlovenianStressRules, OneCaseARule) {
    constexpr Capital none = Capital::kNone;
    constexpr Capital start = Capital::kClauseStart;
    constexpr Capital inside = Capital::kInside;
    const struct {
        std::u32string word;
        Capital capital;
        int stressed;
    } cases[] = {
        // Name rules.
        {U"petrović", Capital::kAllCaps, 0},  // 1: -ović for any capital
        {U"ilijović", inside, 0},             //    -ijović looks past the ij
        {U"kraigović", inside, 0},            //    a vowel before the i
        {U"novakovič", inside, 1},            // 2: -ič
        {U"kobenčič", inside, 1},             //    -čič after a consonant
        {U"novakovič", none, 2},              //    not a name: the general rules
        {U"jelovec", inside, 0},              // 3: -ovec
        {U"jelovca", inside, 0},              //    -ovc- with an ending
        {U"tolmincema", inside, 1},           // 4: vowel, sonorant, c
        {U"vladimir", inside, 0},             // 5: -mir
        {U"gabriel", inside, 0},              // 6: -iel
        {U"jakopin", inside, 2},              // 7: -in
        {U"pohorjak", inside, 2},             // 8: -ak
        {U"gregorija", inside, 1},            // 9: -ij inside the clause
        {U"gregorija", start, 2},             //    at the clause start: -ija
        {U"nikolaj", inside, 2},              // 10: vowel before j
        {U"raul", inside, 1},                 // 11: a, i, u before l
        {U"raul", Capital::kAllCaps, 0},      //     only rule 1 for capitals
        // General rules.
        {U"organizirati", none, 3},  // 12
        {U"kupovati", none, 2},      // 13
        {U"kupovanje", none, 2},
        {U"kraljevati", none, 2},    //    -evati after j
        {U"zeleneti", none, 2},      // 14
        {U"hraniti", none, 0},       // 15
        {U"pogovarjati", none, 2},   // 16
        {U"lepejši", none, 0},       // 17
        {U"mlajšega", none, 0},      // 18
        {U"najraje", none, 0},       // 19
        {U"diskusija", none, 1},     // 20: c, s, z before ij
        {U"biologija", none, 3},
        {U"ljubezniv", none, 2},     // 21
        {U"slovenščina", none, 1},   // 22
        {U"organizatorjem", none, 3},  // 23
        {U"učiteljica", none, 2},    // 24
        {U"kasa", none, 0},          // 25
        {U"psst", none, -1},
        {U"vrt", none, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rule_stress(c.word, c.capital), c.stressed)
            << PhonemeMapper::utf32_to_utf8(c.word) << " capital " << int(c.capital);
}

TEST(SlovenianStressRules, SuffixTests) {
    EXPECT_EQ(suffix_before_ending(U"novakovič", U"ič"), 9);
    EXPECT_EQ(suffix_before_ending(U"novakoviča", U"ič"), 9);
    EXPECT_EQ(suffix_before_ending(U"novakovičevimi", U"ič"), 9);
    EXPECT_EQ(suffix_before_ending(U"ič", U"ič"), 2);
    EXPECT_EQ(suffix_before_ending(U"novak", U"ič"), 0);

    EXPECT_EQ(find_ovic(U"petrović"), 4);
    EXPECT_EQ(find_ovic(U"petrovičevimi"), 4);
    EXPECT_EQ(find_ovic(U"petrovcem"), -1);
    EXPECT_EQ(find_ovic(U"ović"), -1);   // too short before the suffix
    EXPECT_EQ(find_ovic(U"jurjevič"), 4);

    // After one consonant (two for lj, nj) the rest must itself be an ending
    // that starts with a consonant.
    for (const std::u32string e : {U"", U"a", U"ovega", U"ijo", U"kjo", U"njjo"})
        EXPECT_TRUE(name_ending_ok(e)) << PhonemeMapper::utf32_to_utf8(e);
    for (const std::u32string e : {U"x", U"ska", U"lj", U"ja", U"nom", U"ljem", U"aa", U"kxa"})
        EXPECT_FALSE(name_ending_ok(e)) << PhonemeMapper::utf32_to_utf8(e);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
