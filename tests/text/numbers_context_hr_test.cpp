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
    // The date's dot before a comma, semicolon or colon is no full stop.
    {kHr, "Stiže 5. 3. 2024., a ne prije.",
     "Stiže petog <S> trećeg <S> dvije tisuće dvadeset četvrte, a ne prije."},
    {kSr, "Stiže 5.3.2024.; kasno.", "Stiže petog <S> trećeg <S> dve hiljade dvadeset četvrte; kasno."},
    {kHr, "Dođite 5. 3., ako možete.", "Dođite petog <S> trećeg, ako možete."},
    // A day and a month without a year.
    {kHr, "u 5.03.", "u petog <S> trećeg."},
    {kHr, "Danas je 5. 3.", "Danas je peti <S> treći."},
    {kHr, "od 5.3. do 7.3.", "od petog <S> trećeg do sedmog <S> trećeg."},
    // Times.
    {kHr, "u 8.30", "u osam <S> trideset"},
    {kHr, "8.30 sati", "osam <S> trideset sati"},
    {kHr, "Sad je 7.15", "Sad je sedam <S> petnaest"},
    {kHr, "cijena 8.30", "cijena osam\xE2\x80\xA4trideset"},
    {kHr, "10:00–12:00", "deset do dvanaest"},
    {kHr, "od 8.30–9.45", "od osam <S> trideset do devet <S> četrdeset pet"},
    {kHr, "24:00", "dvadeset četiri"},
    {kHr, "u 14:05", "u četrnaest <S> nula pet"},
    // Ranges.
    {kHr, "5.–7. svibnja", "petog do sedmog svibnja"},
    {kHr, "5. i 6. svibnja", "petog i šestog svibnja"},
    {kHr, "u 3. i 4. razredu", "u trećem i četvrtom razredu"},
    {kHr, "1941. – 1945.", "tisuću devetsto četrdeset prve do tisuću devetsto četrdeset pete."},
    {kHr, "5-7", "pet do sedam"},
    {kHr, "7-5", "sedam-pet"},
    {kHr, "10-20 kg", "deset do dvadeset kilograma"},
    {kHr, "1–2 knjige", "jedne do dvije knjige"},
    {kHr, "10–20 %", "deset do dvadeset posto"},
    {kHr, "2019-2020", "dvije tisuće devetnaest do dvije tisuće dvadeset"},
    // Digit groups.
    {kHr, "1 000 000", "milijun"},
    {kHr, "1.000.000", "milijun"},
    {kHr, "2.500 kuna", "dvije tisuće petsto kuna"},
    {kHr, "1 000 000 ljudi", "milijun ljudi"},
    {kHr, "telefon 1 000 000", "telefon jedan nula nula nula nula nula nula"},
    {kHr, "12 345,5 km", "dvanaest tisuća tristo četrdeset pet zarez pet kilometra"},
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
    {kHr, "kraj 90. godina", "kraj devedesetih godina"},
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
        {kHr, "\xC5\x9E-5", "\xC5\x9E-pet"},                          // Ş (C5 9E)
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
    const UnitRecords hr_units = hr_unit_table(kHr);
    const UnitRecords sr_units = hr_unit_table(kSr);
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


// Unit abbreviations read as the unit noun, in the form the number asks for.
TEST(NumbersContextHr, UnitAbbreviations) {
    const TextCase cases[] = {
        {kHr, "1 kg", "jedan kilogram"},
        {kHr, "2 kg", "dva kilograma"},
        {kHr, "5 kg", "pet kilograma"},
        {kHr, "5kg", "pet kilograma"},
        {kHr, "1 l", "jedna litra"},
        {kSr, "1 l", "jedan litar"},
        {kBs, "1 l", "jedan litar"},
        {kHr, "1,5 l", "jedan zarez pet litre"},
        {kSr, "1,5 l", "jedan zarez pet litra"},
        {kBs, "1,5 l", "jedan zarez pet litra"},
        {kHr, "90 km/h", "devedeset kilometara na sat"},
        {kHr, "2 km/h", "dva kilometra na sat"},
        {kHr, "100 kn", "sto kuna"},
        {kHr, "21 kn", "dvadeset jedna kuna"},
        {kHr, "2 min", "dvije minute"},
        {kSr, "2 min", "dve minute"},
        {kHr, "12 min", "dvanaest minuta"},
        {kHr, "2 h 30 min", "dva sata trideset minuta"},
        {kHr, "u 20 h", "u dvadeset sati"},
        {kHr, "24h", "dvadeset četiri sata"},
        {kHr, "5 m\xC2\xB2", "pet kvadratnih metara"},
        {kHr, "2 m\xC2\xB2", "dva kvadratna metra"},
        {kHr, "60 m2", "šezdeset kvadratnih metara"},
        {kHr, "3 m/s", "tri metra u sekundi"},
        {kHr, "5 kWh", "pet kilovatsati"},
        {kHr, "2 GB", "dva gigabajta"},
        {kHr, "2.500 kg", "dvije tisuće petsto kilograma"},
        {kSr, "5 kg", "pet kilograma"},
        {kSr, "1 l", "jedan litar"},
        // The period of an abbreviation goes with it before a lower-case word
        // and ends the sentence before a capital.
        {kHr, "5 min. kasnije", "pet minuta kasnije"},
        {kHr, "za 5 min. Onda", "za pet minuta. Onda"},
        // After a time with minutes the hour sign is read as nothing.
        {kHr, "u 10:30 h", "u deset <S> trideset"},
        {kHr, "u 10:30", "u deset <S> trideset"},
        {kHr, "u 8.30 h.", "u osam <S> trideset."},
        {kHr, "od 10:00 h do 12:00 h", "od deset do dvanaest"},
        // Not units: s before a word is the preposition, a letter glued
        // before the number makes a model name, an unknown compound or a
        // letter after the symbol is no unit of the table, spelled units
        // stay letters, and a lone l glued to a number is a name.
        {kHr, "99 s tamilskim", "devedeset devet s tamilskim"},
        {kHr, "5 s i 3 s", "pet sekundi i tri sekunde"},
        {kHr, "Z60m", "Z" CODE_END " šezdeset m"},
        {kHr, "5 kg/m", "pet kg/m"},
        {kHr, "5 kgs", "pet kgs"},
        {kHr, "300 dpi", "tristo dpi"},
        {kBs, "1 KM", "jedan KM"},
        {kHr, "Engleski (3l)", "Engleski (tri l)"},
        {kHr, "poveznicu %.0s%s", "poveznicu %.nula s%s"},
        {kSr, "%pB:%.8s: skraćeno", "%pB:%.osam s: skraćeno"},
        {kHr, "%-10s i %5s", "%-deset s i %pet s"},
        {kSr, "opisa: 0h%08lx", "opisa: nula h%nula osam lx"},
    };
    expect_words(cases);
}

// An ending written after a hyphen reads the number in that form.
TEST(NumbersContextHr, HyphenEndings) {
    const TextCase cases[] = {
        {kHr, "90-ih godina", "devedesetih godina"},
        {kHr, "90-tih", "devedesetih"},
        {kHr, "90-ima", "devedesetima"},
        {kSr, "90-im", "devedesetim"},
        {kHr, "90-e", "devedesete"},
        {kHr, "90-te", "devedesete"},
        {kHr, "5-og", "petog"},
        {kHr, "5-om", "petom"},
        {kHr, "3-om", "trećem"},
        {kHr, "2000-te", "dvije tisućite"},
        {kSr, "2000-te", "dve hiljadite"},
        {kHr, "20-ak ljudi", "dvadesetak ljudi"},
        {kHr, "10-ak", "desetak"},
        {kHr, "15-ak", "petnaestak"},
        {kHr, "100-ak", "stotinjak"},
        {kSr, "90-ih godina", "devedesetih godina"},
        // Compounds and other suffixes as before.
        {kHr, "5-godišnji", "petogodišnji"},
        {kHr, "3-puta", "tri puta"},
        {kHr, "5-ak", "pet-ak"},
        {kHr, "5-ab", "pet-ab"},
    };
    expect_words(cases);
}

// The year of a date written with the month's name is the ordinal in the
// genitive; its period ends the sentence only before a capital or at the end.
TEST(NumbersContextHr, YearAfterDayAndMonth) {
    const TextCase cases[] = {
        {kHr, "Rođen je 15. svibnja 2024. u Zagrebu.",
         "Rođen je petnaestog svibnja dvije tisuće dvadeset četvrte u Zagrebu."},
        {kHr, "Rođen je 15. svibnja 2024. U Zagrebu.",
         "Rođen je petnaestog svibnja dvije tisuće dvadeset četvrte. U Zagrebu."},
        {kHr, "Od 1. siječnja 2023. euro je valuta.",
         "Od prvog siječnja dvije tisuće dvadeset treće euro je valuta."},
        {kHr, "do 15. svibnja 2024", "do petnaestog svibnja dvije tisuće dvadeset četvrte"},
        {kHr, "15. svibnja 2024. godine", "petnaestog svibnja dvije tisuće dvadeset četvrte godine"},
        {kSr, "15. maj 2024. godine", "petnaesti maj dve hiljade dvadeset četvrte godine"},
        {kSr, "1. maja 2024.", "prvog maja dve hiljade dvadeset četvrte."},
        {kBs, "Od 1. jula 2023. euro", "Od prvog jula dvije hiljade dvadeset treće euro"},
        // Without a day before the month the year is read as before.
        {kHr, "svibnja 2024 ljudi", "svibnja dvije tisuće dvadeset četiri ljudi"},
        {kHr, "Od 15. svibnja 15 ljudi", "Od petnaestog svibnja petnaest ljudi"},
    };
    expect_words(cases);
}

}  // namespace
}  // namespace tralmek
