// Slovenian numbers read in their sentence context, through the whole
// conversion: times, ranges, counts with a unit, agreement, compounds.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "text/croatian_numbers.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

struct Case {
    const char* text;
    const char* expected;  // part separators as <S>, spaces collapsed
};

#define EN_DASH "\xE2\x80\x93"

const Case kTimes[] = {
    {"ob 7:00", "ob sedmih"},
    {"ob 24:00", "ob štiriindvajsetih"},
    {"24:00", "štiriindvajset"},
    {"24:00:00", "štiriindvajset:nič"},  // not midnight: no reading of its own
    {"8.00" EN_DASH "12.00", "osem do dvanajst"},
    // After "ob" the hour is in the genitive, the minutes follow as written.
    {"ob 7:30", "ob sedmih <S> trideset"},
    {"ob 12.30", "ob dvanajstih <S> trideset"},
    {"ob 9.30", "ob devetih <S> trideset"},
    {"ob 7.00", "ob sedmih"},
    {"ob 2:02", "ob dveh <S> nič dve"},
    {"ob 21.05 zvečer", "ob enaindvajsetih <S> nič pet zvečer"},
    {"ob 0.30", "ob nič <S> trideset"},
    {"od 9.30 do 10.00", "od devetih <S> trideset do desetih"},
    {"12.30 zjutraj", "dvanajst <S> trideset zjutraj"},
    {"ob 8.00", "ob osmih"},
    {"Ura je 12.30.", "Ura je dvanajst <S> trideset."},
    {"ob 5h", "ob petih"},
    {"ob 5 h", "ob petih"},
    {"ob 5", "ob petih"},
    {"ob 5 zjutraj", "ob petih zjutraj"},
    {"ob 5.", "ob pet."},
    {"ob 5 ljudi", "ob pet ljudi"},
    {"ob 25", "ob petindvajset"},
};

const Case kCounts[] = {
    {"za 3 €", "za tri evre"},
    {"1 €", "en evro"},
    {"5 %", "pet odstotkov"},
    {"2 %", "dva odstotka"},
    {"21 %", "enaindvajset odstotkov"},
    {"2,5 %", "dve celi pet odstotka"},
    {"5 °C", "pet stopinj Celzija"},
    {"1 °C", "ena stopinja Celzija"},
    {"3 °F", "tri stopinje Fahrenheita"},
    {"brez 2 %", "brez dveh odstotkov"},
    {"pri 3 %", "pri treh odstotkih"},
    {"z 2 %", "z dvema odstotkoma"},
    {"je stal 5 €", "je stal pet evrov"},
    {"se je zvišalo za 1 %", "se je zvišalo za en odstotek"},
    {"1 000 €", "tisoč evrov"},
    {"1.000 %", "tisoč odstotkov"},
    {"2" EN_DASH "3 %", "dva do trije odstotki"},
    {"od 2 do 3 %", "od dveh do treh odstotkov"},
    {"5 %a", "pet %a"},  // a letter glued to the sign: no unit
};

// Amounts of money: the currency reader with the Slovenian counts.
const Case kMoney[] = {
    {"\xE2\x82\xAC 5", "pet evrov"},
    {"z 2 $", "z dvema dolarjema"},
    {"plačam 2 USD", "plačam dva dolarja"},
    {"stane 21 EUR", "stane enaindvajset evrov"},
    {"od 1.000 \xE2\x82\xAC", "od tisoč evrov"},
    {"v 1 \xE2\x82\xAC", "v enem evru"},
    {"12,50 \xE2\x82\xAC", "dvanajst celih petdeset evra"},
    {"2,5 $", "dve celi pet dolarja"},
    {"-5 \xE2\x82\xAC", "minus pet evrov"},
};

const Case kMoneyDigits[] = {
    {"za 3 \xE2\x82\xAC", "za tri evre"},
    {"z 2 $", "z dve dolarjema"},
    {"12,50 \xE2\x82\xAC", "ena dve vejica pet nič evra"},
};

const Case kAgreement[] = {
    {"z 2 avtoma", "z dvema avtoma"},
    {"2 knjigi", "dve knjigi"},
    {"2 dni", "dva dni"},
    {"3 fantje", "trije fantje"},
    {"od 5 ljudi", "od petih ljudi"},
    {"v 1 hiši", "v eni hiši"},
    {"brez 1 mize", "brez ene mize"},
    {"od 8 let", "od osmih let"},
    {"od 8 dni", "od osem dni"},
    {"1 avto", "en avto"},
    {"1 jabolko", "eno jabolko"},
    {"1 knjiga", "ena knjiga"},
    {"v 2 hišah", "v dveh hišah"},
    {"s 5 prijatelji", "s petimi prijatelji"},
    {"stran 2", "stran dve"},
    {"stran 102", "stran sto dva"},
    {"člen 2", "člen dva"},
    {"Ura je 2", "Ura je dve"},
    {"imam 2", "imam dva"},
    {"je 2", "je dve"},
    {"2", "dve"},
    {"2  ", "dva "},
    {"1 min", "ena minuta"},
    {"1 m", "en meter"},
    {"2 min", "dve minuti"},
    {"2 km", "dva kilometra"},
    {"2 + 3", "dve + tri"},
    {"Janez 2", "Janez dva"},
    {"in Janez 2 knjigi", "in Janez dva knjigi"},  // a name inside a sentence
    {"1.000.000", "milijon"},
    {"1 000 000 ljudi", "milijon ljudi"},
    {"od 2 do 5 let", "od dveh do petih let"},
    {"od 1 do 5 let", "od enega do petih let"},
};

const Case kOrdinalsAndDates[] = {
    {"5." EN_DASH "7. maja", "petega do sedmega maja"},
    {"5. maja", "petega maja"},
    {"5. leta", "petega leta"},
    {"1. mesto", "prvo mesto"},
    {"dne 5.12.", "dne petega <S> dvanajstega."},  // a date, not a time
    // ... also after a word that may stand before a time.
    {"Trgovina bo zaprta od 5.12. naprej.", "Trgovina bo zaprta od petega <S> dvanajstega naprej."},
    {"05.07.", "petega <S> sedmega."},
    // Before a comma, semicolon or colon the month's dot is no full stop.
    {"3. 5., smo šli", "tretjega <S> petega, smo šli"},
    {"3. 5.; nato", "tretjega <S> petega; nato"},
    {"3.5.: odhod", "tretjega <S> petega: odhod"},
    {"3. 5. Nato", "tretjega <S> petega. Nato"},
    {"5.7. zjutraj", "petega <S> sedmega zjutraj"},
    {"5. in 6. maja", "petega in šestega maja"},
    {"1.5.2024", "prvega <S> petega <S> dva tisoč štiriindvajset"},
    {"od 5. do 7.5.2024", "od petega do sedmega <S> petega <S> dva tisoč štiriindvajset"},
};

// Unit abbreviations read as their nouns, agreeing with the number and the
// case; spelled abbreviations and a preposition s stay as written.
const Case kUnitWords[] = {
    {"1 km", "en kilometer"},
    {"2 km", "dva kilometra"},
    {"3 km", "trije kilometri"},
    {"5 km", "pet kilometrov"},
    {"5km", "pet kilometrov"},
    {"2 h", "dve uri"},
    {"5 min", "pet minut"},
    {"2 kg", "dva kilograma"},
    {"90 km/h", "devetdeset kilometrov na uro"},
    {"10 m/s", "deset metrov na sekundo"},
    {"z 2 kg", "z dvema kilogramoma"},
    {"od 5 do 10 km", "od petih do desetih kilometrov"},
    {"2" EN_DASH "3 km", "dva do trije kilometri"},
    {"2,5 km", "dve celi pet kilometra"},
    {"1 000 km", "tisoč kilometrov"},
    {"100 MB", "sto megabajtov"},
    {"3 GHz", "trije gigaherci"},
    {"1 kWh", "ena kilovatna ura"},
    {"5 kWh", "pet kilovatnih ur"},
    {"3 s", "tri sekunde"},
    {"2 L", "dva litra"},
    {"60 W", "šestdeset vatov"},
    {"1 t", "ena tona"},
    {"5 s prijatelji", "pet s prijatelji"},
    {"5 px", "pet px"},
    {"5 M", "pet M"},
    {"5 kmh", "pet kmh"},
};

const Case kCompounds[] = {
    {"2-krat", "dvakrat"},
    {"1-krat", "enkrat"},
    {"2-letni", "dvoletni"},
    {"20-letni", "dvajsetletni"},
    {"1-sobno", "enosobno"},
    {"3x", "trikrat"},
    {"3×", "trikrat"},
    {"3xl", "tri xl"},
    {"10-5", "deset-pet"},
    {"5-7", "pet do sedem"},
    {"2019-2020", "dva tisoč devetnajst do dva tisoč dvajset"},
};

const Case kSigns[] = {
    {"-5", "minus pet"},
    {"je -5 °C", "je minus pet stopinj Celzija"},
    {"(-5)", "(minus pet)"},
    {"\xE2\x88\x92" "5", "minus pet"},
    {"x " EN_DASH "5", "x minus pet"},
    {"a-5", "a-pet"},
    // A no-break space or an opening quote before the sign opens a number; a
    // letter whose last byte equals that of the no-break space or of the
    // quote does not.
    {"x\xC2\xA0-5", "x\xC2\xA0 minus pet"},
    {"\xC5\xA0-5", "\xC5\xA0-pet"},
    {"\xE2\x80\x9E-5", "\xE2\x80\x9E minus pet"},
    {"\xC3\x9C-5", "\xC3\x9C-pet"},
};

void check(const Case* cases, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        EXPECT_EQ(words(kSl, cases[i].text), cases[i].expected) << "text: " << cases[i].text;
}

TEST(SlovenianContext, Times) { check(kTimes, std::size(kTimes)); }
TEST(SlovenianContext, CountsWithAUnit) { check(kCounts, std::size(kCounts)); }
TEST(SlovenianContext, Money) { check(kMoney, std::size(kMoney)); }
TEST(SlovenianContext, MoneyInDigitMode) {
    for (const Case& c : kMoneyDigits) EXPECT_EQ(digits(kSl, c.text), c.expected) << c.text;
}
TEST(SlovenianContext, Agreement) { check(kAgreement, std::size(kAgreement)); }
TEST(SlovenianContext, OrdinalsAndDates) { check(kOrdinalsAndDates, std::size(kOrdinalsAndDates)); }
TEST(SlovenianContext, UnitAbbreviations) { check(kUnitWords, std::size(kUnitWords)); }
TEST(SlovenianContext, CompoundsAndMultiplication) { check(kCompounds, std::size(kCompounds)); }
TEST(SlovenianContext, MinusSign) { check(kSigns, std::size(kSigns)); }

// A sign that the output does not end with (it was consumed by someone else)
// is left alone, and a short output never underflows the comparison.
TEST(SlovenianContext, MinusWithoutTheSignInTheOutput) {
    const CroatianNumbers sl{kSl};
    std::string out;
    EXPECT_EQ(sl.slovenian_number_at(" \xE2\x88\x92" "5", 4, out, false), 0u);
    EXPECT_EQ(out, "");
    out = " ";
    EXPECT_EQ(sl.slovenian_number_at(" \xE2\x88\x92" "5", 4, out, false), 0u);
    EXPECT_EQ(out, " ");
    out = "xy";
    EXPECT_EQ(sl.slovenian_number_at(" -5", 2, out, false), 0u);
    EXPECT_EQ(out, "xy");
}

// Nested readings (the sides of a time range) skip the sign and the ranges.
TEST(SlovenianContext, NestedReadings) {
    const CroatianNumbers sl{kSl};
    std::string out;
    EXPECT_EQ(sl.slovenian_number_at("8.00", 0, out, true), 4u);
    EXPECT_EQ(normalise(out), "osem");
    out.clear();
    EXPECT_EQ(sl.slovenian_number_at("14:05", 0, out, true), 5u);
    EXPECT_EQ(normalise(out), "štirinajst <S> nič pet");
    out = "-";
    EXPECT_EQ(sl.slovenian_number_at("-5", 1, out, true), 0u);
    EXPECT_EQ(out, "-");
    // Not a digit, or past the end: declined.
    out.clear();
    EXPECT_EQ(sl.slovenian_number_at("ab", 0, out, false), 0u);
    EXPECT_EQ(sl.slovenian_number_at("5", 7, out, false), 0u);
    EXPECT_EQ(out, "");
}

// A leading-zero run longer than two digits is the driver's.
TEST(SlovenianContext, LongLeadingZeroRunIsDeclined) {
    const CroatianNumbers sl{kSl};
    std::string out;
    EXPECT_EQ(sl.slovenian_number_at("007", 0, out, false), 0u);
    EXPECT_EQ(sl.slovenian_number_at("05", 0, out, false), 0u);
    EXPECT_EQ(out, "");
    EXPECT_EQ(words(kSl, "007"), "nič nič sedem");
}

// Random texts made of the pieces the context rules look at never crash
// the reader, and every text with a digit is read into some words.
TEST(SlovenianContext, RandomPiecesOfContext) {
    const char* pieces[] = {"0", "1", "2", "5", "24", "12", ".", ",", ":", "-", EN_DASH,
                            "\xE2\x80\x94", "%", "\xE2\x82\xAC", "$", "\xC2\xB0", "C", "x",
                            "\xC3\x97", "h", " ", "\t", "\xC2\xA0", "ob ", "do ", "in ",
                            "za ", "od ", "med ", "maja", "let", "-krat", "-letni", "Ura je ",
                            "\xE2\x88\x92", "(", "\xE2\x80\x9E", "\xC5\xA0", "\xFF", "\n"};
    std::mt19937 rng(2024);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::uniform_int_distribution<int> length(1, 24);
    const CroatianNumbers sl{kSl};
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        for (int i = length(rng); i > 0; --i) text += pieces[pick(rng)];
        const std::string out = sl.convert_numbers_in_text(text);
        if (text.find_first_of("0123456789") != std::string::npos) {
            EXPECT_FALSE(out.empty()) << text;
        }
        EXPECT_FALSE(sl.convert_digits_in_text(text).empty()) << text;
    }
}

}  // namespace
}  // namespace tralmek
