// Croatian, Serbian and Bosnian agreement that reaches past the number's
// neighbour: the first of two numbers joined by "i", "ili", "do" or a dash
// takes the gender of the noun after the second, and an ordinal before a
// feminine noun whose locative ends in -ti (minuti) takes its case.
#include <gtest/gtest.h>

#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

const TextCase kPairs[] = {
    {kHr, "između 1 i 999 sekunda", "između jedne i devetsto devedeset devet sekunda"},
    {kHr, "od 1 do 5 minuta", "od jedne do pet minuta"},
    {kHr, "od 1 do 2 min", "od jedne do dvije minute"},
    {kHr, "od 1 - 5 sekundi", "od jedne - pet sekundi"},
    {kHr, "u 1 ili 2 grada", "u jednom ili dva grada"},
    {kHr, "u 1 ili 2 sobe", "u jednoj ili dvije sobe"},
    {kHr, "1 ili 2 knjige", "jedna ili dvije knjige"},
    {kHr, "2 ili 3 datoteke", "dvije ili tri datoteke"},
    {kSr, "između 1 i 999 sekundi", "između jedne i devetsto devedeset devet sekundi"},
    {kSr, "2 ili 3 datoteke", "dve ili tri datoteke"},
    {kBs, "između 1 i 10 godina", "između jedne i deset godina"},
};

// Rows that keep their reading: a masculine noun, no noun, a pair the range
// rule already reads, and a joiner with no number after it.
const TextCase kPairsUnchanged[] = {
    {kHr, "između 1 i 79 znakova", "između jednog i sedamdeset devet znakova"},
    {kHr, "od 1 do 5 dana", "od jednog do pet dana"},
    {kHr, "između 1 i 5", "između jednog i pet"},
    {kHr, "1-2 knjige", "jedne do dvije knjige"},
    {kHr, "od 5 do 10 kg", "od pet do deset kilograma"},
    {kHr, "1 i 2", "jedan i dva"},
    {kHr, "1 i druga knjiga", "jedan i druga knjiga"},
};

const TextCase kOrdinalBeforeMinuti[] = {
    {kHr, "U 90. minuti je pao gol.", "U devedesetoj minuti je pao gol."},
    {kSr, "U 90. minuti je pao gol.", "U devedesetoj minuti je pao gol."},
    {kBs, "U 90. minuti je pao gol.", "U devedesetoj minuti je pao gol."},
    {kHr, "u 1 minuti", "u jednoj minuti"},
    // Unchanged: other nouns, and an infinitive after the number.
    {kHr, "U 5. sezoni", "U petoj sezoni"},
    {kHr, "Nakon 3. minute", "Nakon treće minute"},
    {kHr, "u 3. sekundi", "u trećoj sekundi"},
    {kHr, "Moram 2. učiti", "Moram dva učiti"},
};

TEST(NumbersPairAgreement, FirstNumberTakesTheNounsGender) { expect_words(kPairs); }
TEST(NumbersPairAgreement, OtherPairsKeepTheirReading) { expect_words(kPairsUnchanged); }
TEST(NumbersPairAgreement, OrdinalBeforeMinuti) { expect_words(kOrdinalBeforeMinuti); }

}  // namespace
}  // namespace tralmek
