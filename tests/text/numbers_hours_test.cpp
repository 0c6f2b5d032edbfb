// Clock times on the hour and hours written with a leading zero, in all four
// languages: the hour alone when the minutes are 00, in the case the word
// before it asks for, beside times that keep their minutes.
#include <gtest/gtest.h>

#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

// The en dash is spelled out as bytes; between two times on the hour it is read "do", so
// "08:00–16:00" becomes "osam do šesnaest".
#define EN_DASH "\xE2\x80\x93"

// Minutes of 00 drop out with either separator, ':' or '.'. Croatian, Serbian and Bosnian keep the
// plain hour, while Slovenian uses the "-ih" form after "od", "do", "okoli" and "ob", and the
// plain form after "je".
const TextCase kOnTheHour[] = {
    {kHr, "Radno vrijeme od 8.00 do 20.00.", "Radno vrijeme od osam do dvadeset."},
    {kHr, "od 8:00 do 20:00", "od osam do dvadeset"},
    {kHr, "u 08.00", "u osam"},
    {kHr, "u 24:00", "u dvadeset četiri"},
    {kHr, "08:00" EN_DASH "16:00", "osam do šesnaest"},
    {kSr, "Radno vreme od 8.00 do 20.00.", "Radno vreme od osam do dvadeset."},
    {kSr, "od 9:00 do 17:00", "od devet do sedamnaest"},
    {kBs, "od 08:00 do 16:00", "od osam do šesnaest"},
    {kSl, "Odprto od 8.00 do 20.00.", "Odprto od osmih do dvajsetih."},
    {kSl, "od 8:00 do 20:00", "od osmih do dvajsetih"},
    {kSl, "okoli 07.00 zjutraj", "okoli sedmih zjutraj"},
    {kSl, "Ura je 8.00.", "Ura je osem."},
    {kSl, "08.00" EN_DASH "12.00", "osem do dvanajst"},
    {kSl, "ob 24:00", "ob štiriindvajsetih"},
};

// An hour with a leading zero loses the zero when real minutes follow, so "07:30" reads like
// "7:30" with no "nula".
const TextCase kLeadingZero[] = {
    {kHr, "u 07:30", "u sedam <S> trideset"},
    {kHr, "u 07.30", "u sedam <S> trideset"},
    {kBs, "u 09:15", "u devet <S> petnaest"},
    {kSl, "ob 07:30", "ob sedmih <S> trideset"},
    {kSl, "ob 07.30", "ob sedmih <S> trideset"},
    {kSl, "do 09:45", "do devetih <S> petinštirideset"},
};

// Rows that keep their reading.
const TextCase kUnchanged[] = {
    {kHr, "u 10:30", "u deset <S> trideset"},
    {kHr, "u 14:00:30", "u četrnaest <S> nula nula <S> trideset"},
    {kHr, "u 14:05", "u četrnaest <S> nula pet"},
    {kHr, "cijena 8.00", "cijena osam\xE2\x80\xA4nula nula"},
    {kHr, "1.5 GB", "jedan\xE2\x80\xA4pet GB"},
    {kHr, "od 5 do 10 kg", "od pet do deset kilograma"},
    {kHr, "007", "nula nula sedam"},
    {kHr, "UPOZORENJE: SAD JE VRIJEME", "UPOZORENJE: SAD JE VRIJEME"},
    {kSl, "ob 7:30", "ob sedmih <S> trideset"},
    {kSl, "ob 0:30", "ob nič <S> trideset"},
    {kSl, "12.30 zjutraj", "dvanajst <S> trideset zjutraj"},
    {kSl, "05.07. smo", "petega <S> sedmega smo"},
    {kSl, "05.07.2024", "petega <S> sedmega <S> dva tisoč štiriindvajset"},
    {kSl, "007", "nič nič sedem"},
    {kSl, "05:75", "nič pet:petinsedemdeset"},
};

TEST(NumbersHours, OnTheHourTheHourAlone) { expect_words(kOnTheHour); }
TEST(NumbersHours, LeadingZeroOfAnHour) { expect_words(kLeadingZero); }
// These rows mark the limits of the rule. Seconds and non-zero minutes keep their reading, and
// "8.00" after "cijena" is read with its decimal separator. A bare "007" is read digit by digit,
// and "05:75" is not taken as a time.
TEST(NumbersHours, OtherTimesAndNumbersKeepTheirReading) { expect_words(kUnchanged); }

}  // namespace
}  // namespace tralmek
