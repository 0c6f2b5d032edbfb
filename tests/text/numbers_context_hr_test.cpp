// Croatian, Serbian and Bosnian numbers read in their sentence context:
// signs, dates, times, ranges, digit groups, compounds, units.
#include <gtest/gtest.h>

#include <string>

#include "text/croatian_numbers.h"
#include "text/number_units.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

#define CODE_END "\xEF\xB7\x91"
#define CODE_SEP "\xEF\xB7\x92"

const TextCase kCases[] = {
    // Dates: the nominative after "Danas je", the genitive otherwise.
    {kHr, "Danas je 5. 3. 2024.", "Danas je peti <S> treći <S> dvije tisuće dvadeset četvrte."},
    {kHr, "Rok je 1.6.2024", "Rok je prvi <S> šesti <S> dvije tisuće dvadeset četvrte"},
    {kHr, "Stiže 5. 3. 2024.", "Stiže petog <S> trećeg <S> dvije tisuće dvadeset četvrte."},
    {kHr, "05.03.2024", "petog <S> trećeg <S> dvije tisuće dvadeset četvrte"},
    {kSr, "5.3.2024. godine", "petog <S> trećeg <S> dve hiljade dvadeset četvrte godine"},
    {kHr, "5.–7. 3. 2024.", "petog do sedmog <S> trećeg <S> dvije tisuće dvadeset četvrte."},
    // A day and a month without a year.
    {kHr, "u 5.03.", "u petog <S> trećeg."},
    {kHr, "Danas je 5. 3.", "Danas je peti <S> treći."},
    {kHr, "od 5.3. do 7.3.", "od petog <S> trećeg do sedmog <S> trećeg."},
    // Times.
    {kHr, "u 8.30", "u osam <S> trideset"},
    {kHr, "8.30 sati", "osam <S> trideset sati"},
    {kHr, "Sad je 7.15", "Sad je sedam <S> petnaest"},
    {kHr, "cijena 8.30", "cijena osam\xE2\x80\xA4trideset"},
    {kHr, "10:00–12:00", "deset <S> nula nula do dvanaest <S> nula nula"},
    {kHr, "od 8.30–9.45", "od osam <S> trideset do devet <S> četrdeset pet"},
    {kHr, "24:00", "dvadeset četiri <S> nula nula"},
    {kHr, "u 14:05", "u četrnaest <S> nula pet"},
    // Ranges.
    {kHr, "5.–7. svibnja", "petog do sedmog svibnja"},
    {kHr, "5. i 6. svibnja", "petog i šestog svibnja"},
    {kHr, "u 3. i 4. razredu", "u trećem i četvrtom razredu"},
    {kHr, "1941. – 1945.", "tisuću devetsto četrdeset prve do tisuću devetsto četrdeset pete."},
    {kHr, "5-7", "pet do sedam"},
    {kHr, "7-5", "sedam-pet"},
    {kHr, "10-20 kg", "deset do dvadeset kg"},
    {kHr, "1–2 knjige", "jedne do dvije knjige"},
    {kHr, "10–20 %", "deset do dvadeset posto"},
    {kHr, "2019-2020", "dvije tisuće devetnaest do dvije tisuće dvadeset"},
    // Digit groups.
    {kHr, "1 000 000", "milijun"},
    {kHr, "1.000.000", "milijun"},
    {kHr, "2.500 kuna", "dvije tisuće petsto kuna"},
    {kHr, "1 000 000 ljudi", "milijun ljudi"},
    {kHr, "telefon 1 000 000", "telefon jedan nula nula nula nula nula nula"},
    {kHr, "12 345,5 km", "dvanaest tisuća tristo četrdeset pet zarez pet km"},
    {kHr, "1 500 %", "tisuću petsto posto"},
    {kHr, "385 123 456", "tristo osamdeset pet milijuna sto dvadeset tri tisuće "
                         "četiristo pedeset šest"},
    // Compounds and multiplications.
    {kHr, "5-godišnji", "petogodišnji"},
    {kHr, "21-godišnjak", "dvadesetjednogodišnjak"},
    {kHr, "4-godišnja", "četverogodišnja"},
    {kSr, "4-godišnja", "četvorogodišnja"},
    {kHr, "3x", "tri puta"},
    {kHr, "1x", "jedanput"},
    {kHr, "3\xC3\x97", "tri puta"},
    {kHr, "3-puta", "tri puta"},
    {kHr, "3xl", "tri xl"},
    // Units.
    {kHr, "20 %", "dvadeset posto"},
    {kHr, "21 °C", "dvadeset jedan stupanj Celzija"},
    {kSr, "21 °C", "dvadeset jedan stepen Celzijusa"},
    {kBs, "21 °C", "dvadeset jedan stepen Celzijusa"},
    {kHr, "21,5 °C", "dvadeset jedan zarez pet stupnja Celzija"},
    {kHr, "5 °C", "pet stupnjeva Celzija"},
    {kSr, "5 °C", "pet stepeni Celzijusa"},
    {kHr, "3 °F", "tri stupnja Fahrenheita"},
    {kHr, "12 °", "dvanaest stupnjeva"},
    {kHr, "-5 °C", "minus pet stupnjeva Celzija"},
    // The minus sign.
    {kHr, "-5", "minus pet"},
    {kHr, "(-5)", "(minus pet)"},
    {kHr, "x-5", "x-pet"},
    {kHr, "\xE2\x88\x92" "5", "minus pet"},
    {kHr, "a \xE2\x80\x93" "5", "a minus pet"},
    // Capital codes.
    {kHr, "Autocesta A4", "Autocesta " CODE_SEP " A" CODE_END " četiri"},
    // Agreement with the noun after a plain number.
    {kHr, "u 1 kući", "u jednoj kući"},
    {kHr, "od 1 knjige", "od jedne knjige"},
    {kHr, "s 1 autom", "s jednim autom"},
    {kHr, "2 knjige", "dvije knjige"},
    {kSr, "2 knjige", "dve knjige"},
    {kHr, "2 grada", "dva grada"},
    // Ordinals with a dot take their case from the noun.
    {kHr, "5. svibnja", "petog svibnja"},
    {kHr, "u 3. razredu", "u trećem razredu"},
    {kHr, "3. mjesto", "treće mjesto"},
    {kHr, "početkom 90. godina", "početkom devedesetih godina"},
    {kHr, "kraj 90. godina", "kraj devedesetog godina"},
    {kHr, "je 3. godina", "je treća godina"},
};

TEST(NumbersContextHr, WholeConversion) {
    expect_words(kCases);
}

// The character before a minus sign is looked at as a whole: a letter whose
// last byte equals that of a no-break space or an opening quotation mark is
// still a letter, and the sign after it is a hyphen.
TEST(NumbersContextHr, MinusSignLooksAtTheWholeCharacter) {
    const TextCase cases[] = {
        {kHr, "\xC5\xA0-5", "\xC5\xA0-pet"},                          // Š (C5 A0)
        {kSr, "\xD0\x9C\xD0\x9E-5", "\xD0\x9C\xD0\x9E-pet"},          // МО (О is D0 9E)
        {kHr, "\xC5\xA0" "\xE2\x80\x93" "5", "\xC5\xA0\xE2\x80\x93 pet"},  // Š–5
        {kHr, "x\xC2\xA0-5", "x\xC2\xA0 minus pet"},                  // no-break space
        {kHr, "\xE2\x80\x9C-5", "\xE2\x80\x9C minus pet"},            // “
        {kHr, "\xE2\x80\x9E-5", "\xE2\x80\x9E minus pet"},            // „
        {kHr, "\"-5\"", "\"minus pet\""},
        {kHr, "a: -5", "a: minus pet"},
    };
    expect_words(cases);
}

TEST(NumbersContextHr, DeclinesWhatTheDriverReads) {
    const CroatianNumbers hr{kHr};
    const char* declined[] = {"07", "14:05", "3,5", "5", "Ivan 5", "5."};
    for (const char* t : declined) {
        std::string out = "x";
        EXPECT_EQ(hr.hr_number_at(t, std::string_view(t).find_first_of("0123456789"), out,
                                  false),
                  0u)
            << t;
        EXPECT_EQ(out, "x") << t;
    }
    // Nested (inside a time range) a colon time is read here.
    std::string out;
    EXPECT_EQ(hr.hr_number_at("14:05", 0, out, true), 5u);
    EXPECT_EQ(normalise(out), "četrnaest <S> nula pet");
    // Midnight, but not with seconds.
    out.clear();
    EXPECT_EQ(hr.hr_number_at("24:00:15", 0, out, false), 0u);
}

TEST(NumbersContextHr, CountWithUnit) {
    const CroatianNumbers hr{kHr};
    const CroatianNumbers sr{kSr};
    const UnitTable& hr_units = hr_unit_table(kHr);
    const UnitTable& sr_units = hr_unit_table(kSr);
    EXPECT_EQ(hr.hr_count("1", hr_units[kUnitEuro], ""), "jedan euro");
    EXPECT_EQ(hr.hr_count("3", hr_units[kUnitEuro], ""), "tri eura");
    EXPECT_EQ(hr.hr_count("11", hr_units[kUnitDegree], ""), "jedanaest stupnjeva");
    EXPECT_EQ(hr.hr_count("12", hr_units[kUnitDegree], ""), "dvanaest stupnjeva");
    EXPECT_EQ(hr.hr_count("22", hr_units[kUnitDegree], ""), "dvadeset dva stupnja");
    EXPECT_EQ(hr.hr_count("101", hr_units[kUnitDollar], ""), "sto jedan dolar");
    EXPECT_EQ(hr.hr_count("005", hr_units[kUnitPercent], ""), "pet posto");
    EXPECT_EQ(sr.hr_count("1", sr_units[kUnitEuro], ""), "jedan evro");
    EXPECT_EQ(sr.hr_count("1000", sr_units[kUnitEuro], ""), "hiljadu evra");
    EXPECT_EQ(hr.hr_count("21", hr_units[kUnitDegree], " Celzija"),
              "dvadeset jedan stupanj Celzija");
}

TEST(NumbersContextHr, UnitAfterNumber) {
    const CroatianNumbers hr{kHr};
    const CroatianNumbers bs{kBs};
    UnitMatch m = hr.unit_after_number("5 \xC2\xB0" "C.", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit->one, "stupanj");
    EXPECT_EQ(m.end, 5u);
    EXPECT_EQ(m.suffix, " Celzija");
    m = bs.unit_after_number("5\xC2\xB0" "f", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit->one, "stepen");
    EXPECT_EQ(m.suffix, " Fahrenheita");
    // A letter after the scale letter: no unit at all.
    EXPECT_EQ(hr.unit_after_number("5 \xC2\xB0" "Cx", 1).unit, nullptr);
    EXPECT_EQ(hr.unit_after_number("5 %a", 1).unit, nullptr);
    EXPECT_EQ(hr.unit_after_number("5 ", 1).unit, nullptr);
    m = hr.unit_after_number("5\xC2\xA0\xE2\x82\xAC", 1);  // no-break space, euro
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit->one, "euro");
    EXPECT_EQ(m.end, 6u);
    EXPECT_TRUE(m.suffix.empty());
}

TEST(NumbersContextHr, DayAndMonth) {
    const CroatianNumbers hr{kHr};
    DayMonthReading r = hr.hr_day_month_at("5.3. u podne", 0, false, 0);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(normalise(r.words), "petog <S> trećeg");
    EXPECT_EQ(r.end, 4u);  // the month's dot is taken before a lower-case word
    r = hr.hr_day_month_at("5.3.ujutro", 0, true, 0);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(normalise(r.words), "peti <S> treći ");
    r = hr.hr_day_month_at("5.3. Ivan", 0, true, 7);
    EXPECT_TRUE(r.read);
    EXPECT_EQ(normalise(r.words), "petog <S> trećeg");
    EXPECT_EQ(r.end, 3u);  // the dot stays
    // A joining word after a spaced day and month must lead to another date.
    EXPECT_FALSE(hr.hr_day_month_at("5. 3. i tako", 0, false, 0).read);
    EXPECT_TRUE(hr.hr_day_month_at("5. 3. i 6. 3.", 0, false, 0).read);
    EXPECT_FALSE(hr.hr_day_month_at("32.3.", 0, false, 0).read);
}

}  // namespace
}  // namespace tralmek
