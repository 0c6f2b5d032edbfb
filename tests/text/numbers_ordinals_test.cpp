// Ordinals, decimals, clock times and calendar dates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/croatian_numbers.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

// This is one row for hr_ordinal or slovenian_ordinal: the digits, the case ending written after
// them, and the expected word.
struct OrdinalCase {
    std::uint32_t dialect;
    const char* digits;
    const char* ending;
    const char* expected;
};

// The ending picks case and gender. A capital "O" picks a different form from lower-case "o": "Om"
// gives "trećom" and "om" gives "trećem". Leading zeros are dropped ("05" is "petog"), and empty
// digits give an empty string.
TEST(NumberOrdinals, CroatianSerbianBosnian) {
    const OrdinalCase cases[] = {
        {kHr, "1", "og", "prvog"},
        {kHr, "3", "og", "trećeg"},
        {kHr, "3", "o", "treće"},
        {kHr, "3", "om", "trećem"},
        {kHr, "3", "Om", "trećom"},
        {kHr, "2", "a", "druga"},
        {kHr, "4", "i", "četvrti"},
        {kHr, "7", "og", "sedmog"},
        {kHr, "8", "e", "osme"},
        {kHr, "5", "og", "petog"},
        {kHr, "11", "og", "jedanaestog"},
        {kHr, "21", "og", "dvadeset prvog"},
        {kHr, "2024", "e", "dvije tisuće dvadeset četvrte"},
        {kHr, "1000", "e", "tisućite"},
        {kSr, "1000", "e", "hiljadite"},
        {kHr, "200", "og", "dvjestotog"},
        {kSr, "200", "og", "dvestotog"},
        {kSr, "300", "og", "tristotog"},
        {kHr, "1000000", "og", "milijuntog"},
        {kSr, "1000000", "og", "miliontog"},
        {kHr, "2000000000", "og", "dvije milijarditog"},
        {kHr, "05", "og", "petog"},
        {kHr, "00", "e", "nulte"},
        {kHr, "", "og", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CroatianNumbers{c.dialect}.hr_ordinal(c.digits, c.ending), c.expected)
            << c.digits << " + " << c.ending;
}

// The Slovenian endings are different ("ega", "em"). Here too "O" and "o" give different forms:
// "tretjo" against "tretje".
TEST(NumberOrdinals, Slovenian) {
    const OrdinalCase cases[] = {
        {kSl, "1", "ega", "prvega"},
        {kSl, "2", "ega", "drugega"},
        {kSl, "3", "o", "tretje"},
        {kSl, "3", "O", "tretjo"},
        {kSl, "2", "O", "drugo"},
        {kSl, "3", "Om", "tretjom"},
        {kSl, "4", "i", "četrti"},
        {kSl, "5", "ega", "petega"},
        {kSl, "7", "a", "sedma"},
        {kSl, "8", "em", "osmem"},
        {kSl, "100", "i", "stoti"},
        {kSl, "1000000", "ega", "milijontega"},
        {kSl, "10", "ega", "desetega"},
        {kSl, "", "ega", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CroatianNumbers{c.dialect}.slovenian_ordinal(c.digits, c.ending), c.expected)
            << c.digits << " + " << c.ending;
}

// A fraction of one or two digits that does not start with zero is read as one number. Longer
// fractions, and fractions that start with zero, are read digit by digit. The Slovenian dialect
// changes only the separator word.
TEST(NumberDecimals, CroatianFractions) {
    const CroatianNumbers hr{kHr};
    EXPECT_EQ(hr.hr_decimal("3", "5"), "tri zarez pet");
    EXPECT_EQ(hr.hr_decimal("3", "05"), "tri zarez nula pet");
    EXPECT_EQ(hr.hr_decimal("3", "25"), "tri zarez dvadeset pet");
    EXPECT_EQ(hr.hr_decimal("3", "125"), "tri zarez jedan dva pet");
    EXPECT_EQ(hr.hr_decimal("3", "0"), "tri zarez nula");
    EXPECT_EQ(hr.hr_decimal("3", "00"), "tri zarez nula nula");
    EXPECT_EQ(hr.hr_decimal("12", "005"), "dvanaest zarez nula nula pet");
    EXPECT_EQ(CroatianNumbers{kSl}.hr_decimal("3", "2"), "tri vejica dve");
}

// The word for the whole part agrees with the integer. 1 gives "cela", 2 and 102 give "celi", 3
// and 104 give "cele", and 0, 12 and 22 give "celih".
TEST(NumberDecimals, SlovenianCeleForms) {
    const CroatianNumbers sl{kSl};
    const struct {
        const char* integer;
        const char* fraction;
        const char* expected;
    } cases[] = {
        {"1", "5", "ena cela pet"},       {"2", "2", "dve celi dve"},
        {"0", "05", "nič celih nič pet"}, {"12", "5", "dvanajst celih pet"},
        {"3", "1", "tri cele ena"},       {"104", "7", "sto štiri cele sedem"},
        {"22", "2", "dvaindvajset celih dve"}, {"102", "32", "sto dve celi dvaintrideset"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sl.slovenian_decimal(c.integer, c.fraction), c.expected) << c.integer;
}

// parse_time returns the offset just past the time, or 0 when it takes nothing. It fills parts
// with the hour, the minute and any seconds field.
TEST(NumberTimes, ParseTime) {
    std::vector<std::string_view> parts;
    EXPECT_EQ(parse_time("14:05", 0, parts), 5u);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], "14");
    EXPECT_EQ(parts[1], "05");
    // These are rejected: hour 24, minutes of one or three digits, minute 60, and a three-digit
    // hour.
    EXPECT_EQ(parse_time("24:00", 0, parts), 0u);
    EXPECT_EQ(parse_time("7:5", 0, parts), 0u);
    EXPECT_EQ(parse_time("7:555", 0, parts), 0u);
    EXPECT_EQ(parse_time("7:60", 0, parts), 0u);
    EXPECT_EQ(parse_time("123:00", 0, parts), 0u);
    // A bad seconds field does not reject the whole time. The time then stops after the minutes,
    // at 5 with two parts, while a valid "45" takes it to 8 with three parts.
    EXPECT_EQ(parse_time("12:30:75", 0, parts), 5u);
    EXPECT_EQ(parts.size(), 2u);
    EXPECT_EQ(parse_time("12:30:45 h", 0, parts), 8u);
    EXPECT_EQ(parts.size(), 3u);
    EXPECT_EQ(parse_time("12:", 0, parts), 0u);
    // Starting from 2 in "x 9:15", the result is 6, so the return value is an absolute offset, not
    // a length.
    EXPECT_EQ(parse_time("x 9:15", 2, parts), 6u);
}

// The fields are joined by the separator that normalise shows as "<S>". A minute or second with a
// leading zero is spoken digit by digit, while an hour with a leading zero simply loses the zero.
TEST(NumberTimes, TimeWords) {
    const std::vector<std::string_view> t{"14", "05"};
    EXPECT_EQ(normalise(CroatianNumbers{kHr}.time_to_words(t)), "četrnaest <S> nula pet");
    const std::vector<std::string_view> t2{"08", "00", "02"};
    EXPECT_EQ(normalise(CroatianNumbers{kHr}.time_to_words(t2)),
              "osam <S> nula nula <S> nula dva");
    const std::vector<std::string_view> t3{"2", "22"};
    EXPECT_EQ(normalise(CroatianNumbers{kSl}.time_to_words(t3)), "dve <S> dvaindvajset");
}

// A date needs a day from 1 to 31, a month from 1 to 12 and a two- or four-digit year. One space
// after a dot is allowed but two are not, and with no year there is no date.
TEST(NumberDates, ParseDate) {
    std::vector<std::string_view> parts;
    EXPECT_EQ(parse_date("31.12.99", 0, parts), 8u);
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[2], "99");
    EXPECT_EQ(parse_date("32.1.2020", 0, parts), 0u);
    EXPECT_EQ(parse_date("0.1.2020", 0, parts), 0u);
    EXPECT_EQ(parse_date("1.13.2020", 0, parts), 0u);
    EXPECT_EQ(parse_date("1.1.202", 0, parts), 0u);
    EXPECT_EQ(parse_date("1. 5. 2024", 0, parts), 10u);
    EXPECT_EQ(parse_date("1.  5. 2024", 0, parts), 0u);
    EXPECT_EQ(parse_date("5.3.", 0, parts), 0u);
    EXPECT_EQ(parse_date("5.3", 0, parts), 0u);
}

// parse_day_month needs a closing dot and no year after it. For "5.3. je" the offsets are 1, 2 and
// 3: the end of the day, then the start and end of the month. is_date_at accepts both forms but
// fails at the end of the text or on a letter.
TEST(NumberDates, DayMonthAndDateTests) {
    std::size_t d = 0, m0 = 0, m1 = 0;
    EXPECT_TRUE(parse_day_month("5.3. je", 0, &d, &m0, &m1));
    EXPECT_EQ(d, 1u);
    EXPECT_EQ(m0, 2u);
    EXPECT_EQ(m1, 3u);
    EXPECT_TRUE(parse_day_month("05. 07.", 0, &d, &m0, &m1));
    EXPECT_FALSE(parse_day_month("5.3.2024", 0, &d, &m0, &m1));
    EXPECT_FALSE(parse_day_month("5.3", 0, &d, &m0, &m1));
    EXPECT_FALSE(parse_day_month("5.13.", 0, &d, &m0, &m1));
    EXPECT_TRUE(is_date_at("1.5.2024", 0));
    EXPECT_TRUE(is_date_at("1.5.", 0));
    EXPECT_FALSE(is_date_at("1.5.", 4));
    EXPECT_FALSE(is_date_at("abc", 1));
}

// consume_date_dot takes the dot at 8 only before a lower-case word. It then returns 9, and adds a
// space when the word touches the dot. Before a capital, or at the end of the text, it returns 8.
TEST(NumberDates, DateDotAndReading) {
    std::string words;
    EXPECT_EQ(consume_date_dot("1.5.2024.godine", 8, words), 9u);
    EXPECT_EQ(words, " ");
    words.clear();
    EXPECT_EQ(consume_date_dot("1.5.2024. godine", 8, words), 9u);
    EXPECT_EQ(words, "");
    EXPECT_EQ(consume_date_dot("1.5.2024. Ivan", 8, words), 8u);
    EXPECT_EQ(consume_date_dot("1.5.2024.", 8, words), 8u);

    std::string out;
    EXPECT_EQ(CroatianNumbers{kHr}.convert_time_or_date("1.5.2024.godine", 0, out), 9u);
    EXPECT_EQ(normalise(out), "prvog <S> petog <S> dvije tisuće dvadeset četvrte ");
    out.clear();
    // Slovenian keeps the year as a cardinal and leaves the dot alone, so it stops at 8.
    EXPECT_EQ(CroatianNumbers{kSl}.convert_time_or_date("1.5.2024.godine", 0, out), 8u);
    EXPECT_EQ(normalise(out), "prvega <S> petega <S> dva tisoč štiriindvajset");
    out.clear();
    // The year "00" is read as an ordinal, and the result 6 leaves the last dot unread.
    EXPECT_EQ(CroatianNumbers{kHr}.convert_time_or_date("1.1.00.", 0, out), 6u);
    EXPECT_EQ(normalise(out), "prvog <S> prvog <S> nulte");
    out = "x";
    EXPECT_EQ(CroatianNumbers{kHr}.convert_time_or_date("1234", 0, out), 0u);
    EXPECT_EQ(out, "x");
}

// silent_dot_end returns the offset past the dot when the dot only marks an ordinal before a
// lower-case word, after a space or a tab. It returns 0 before a capital, at the end of the text,
// for a leading zero, for five digits, or when a letter comes right before the number. An opening
// bracket before the number is allowed.
TEST(NumberDates, OrdinalDotInRunningText) {
    const CroatianNumbers hr{kHr};
    EXPECT_EQ(hr.silent_dot_end("5. svibnja", 0, 1), 2u);
    EXPECT_EQ(hr.silent_dot_end("5.\tsvibnja", 0, 1), 2u);
    EXPECT_EQ(hr.silent_dot_end("5. Ivan", 0, 1), 0u);
    EXPECT_EQ(hr.silent_dot_end("vidi 5.", 5, 6), 0u);
    EXPECT_EQ(hr.silent_dot_end("05. svibnja", 0, 2), 0u);
    EXPECT_EQ(hr.silent_dot_end("12345. mjesto", 0, 5), 0u);
    EXPECT_EQ(hr.silent_dot_end("x5. mjesto", 1, 2), 0u);
    EXPECT_EQ(hr.silent_dot_end("(5. mjesto", 1, 2), 3u);
    EXPECT_EQ(hr.silent_dot_end("5. čovjek", 0, 1), 2u);
}

}  // namespace
}  // namespace tralmek
