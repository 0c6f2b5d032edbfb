// A minus sign right after "=", "(", "[", ":" or "/" is read "minus" in all
// four languages, for the hyphen-minus and U+2212 alike; a hyphen inside a
// word or between numbers keeps its reading.
#include <gtest/gtest.h>

#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

#define MINUS "\xE2\x88\x92"

const TextCase kMinus[] = {
    {kHr, "min.=" MINUS "100", "min.=minus sto"},
    {kHr, "x=-5", "x=minus pet"},
    {kHr, "(" MINUS "5)", "(minus pet)"},
    {kHr, "[-5, 5]", "[minus pet, pet]"},
    {kHr, "raspon:-5", "raspon:minus pet"},
    {kHr, "1/-2", "jedan/minus dva"},
    {kSr, "min.=" MINUS "100", "min.=minus sto"},
    {kBs, "vrijednost=-20", "vrijednost=minus dvadeset"},
    {kSl, "min.=" MINUS "100", "min.=minus sto"},
    {kSl, "x=-5", "x=minus pet"},
    {kSl, "meja /-3", "meja /minus tri"},
};

// Unchanged: a hyphen after a letter or a digit, and the ranges it joins.
const TextCase kHyphen[] = {
    {kHr, "x-5", "x-pet"},
    {kHr, "5-7", "pet do sedam"},
    {kHr, "x = -5", "x = minus pet"},
    {kHr, "od 5 do 10 kg", "od pet do deset kilograma"},
    {kHr, "1.5 GB", "jedan\xE2\x80\xA4pet GB"},
    {kSl, "x-5", "x-pet"},
    {kSl, "2-letni", "dvoletni"},
};

TEST(NumbersMinusAfterSign, ReadAsMinus) { expect_words(kMinus); }
TEST(NumbersMinusAfterSign, HyphensKeepTheirReading) { expect_words(kHyphen); }

}  // namespace
}  // namespace tralmek
