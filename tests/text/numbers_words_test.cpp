// Cardinal numbers by dialect.
#include <gtest/gtest.h>

#include <string>

#include "text/croatian_numbers.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

// One dialect code, a string of digits, and the words expected for it.
struct CardinalCase {
    std::uint32_t dialect;
    const char* digits;
    const char* expected;
};

// Leading zeros collapse ("000" reads as one zero, "020" as twenty). The scale word agrees with
// its count, as in the Slovenian dva milijona, trije milijoni and pet milijonov. Empty or
// non-digit input gives an empty string.
const CardinalCase kCardinals[] = {
    {kHr, "0", "nula"},
    {kHr, "00", "nula"},
    {kHr, "000", "nula"},
    {kSl, "0", "nič"},
    {kHr, "7", "sedam"},
    {kHr, "10", "deset"},
    {kHr, "11", "jedanaest"},
    {kHr, "19", "devetnaest"},
    {kHr, "21", "dvadeset jedan"},
    {kHr, "99", "devedeset devet"},
    {kHr, "100", "sto"},
    {kHr, "105", "sto pet"},
    {kHr, "020", "dvadeset"},
    {kHr, "200", "dvjesto"},
    {kSr, "200", "dvesta"},
    {kSr, "300", "trista"},
    {kBs, "200", "dvjesto"},
    {kSl, "200", "dvesto"},
    {kSl, "600", "šeststo"},
    {kSl, "21", "enaindvajset"},
    {kSl, "92", "dvaindevetdeset"},
    {kSl, "99", "devetindevetdeset"},
    {kSl, "14", "štirinajst"},
    {kHr, "1000", "tisuću"},
    {kSr, "1000", "hiljadu"},
    {kBs, "1000", "hiljadu"},
    {kSl, "1000", "tisoč"},
    {kHr, "2000", "dvije tisuće"},
    {kSr, "2000", "dve hiljade"},
    {kBs, "2000", "dvije hiljade"},
    {kSl, "2000", "dva tisoč"},
    {kHr, "5000", "pet tisuća"},
    {kHr, "11000", "jedanaest tisuća"},
    {kHr, "21000", "dvadeset jedna tisuća"},
    {kHr, "22000", "dvadeset dvije tisuće"},
    {kHr, "101000", "sto jedna tisuća"},
    {kSl, "101000", "sto en tisoč"},
    {kSl, "3000", "tri tisoč"},
    {kHr, "1000000", "milijun"},
    {kSr, "1000000", "milion"},
    {kBs, "1000000", "milion"},
    {kSl, "1000000", "milijon"},
    {kHr, "2000000", "dva milijuna"},
    {kSr, "2000000", "dva miliona"},
    {kSl, "2000000", "dva milijona"},
    {kSl, "3000000", "trije milijoni"},
    {kHr, "5000000", "pet milijuna"},
    {kSr, "5000000", "pet miliona"},
    {kSl, "5000000", "pet milijonov"},
    {kSl, "21000000", "enaindvajset milijonov"},
    {kHr, "1000001", "milijun jedan"},
    {kHr, "1000000000", "milijarda"},
    {kHr, "2000000000", "dvije milijarde"},
    {kSr, "2000000000", "dve milijarde"},
    {kSl, "2000000000", "dve milijardi"},
    {kSl, "3000000000", "tri milijarde"},
    {kHr, "5000000000", "pet milijardi"},
    {kSl, "5000000000", "pet milijard"},
    {kHr, "1000000000000", "bilijun"},
    {kSl, "2000000000000", "dva bilijona"},
    {kHr, "1001000", "milijun tisuću"},
    {kHr, "", ""},
    {kHr, "12a", ""},
};

TEST(NumberWords, CardinalsByDialect) {
    // Both entry points must give the same words for every case.
    for (const auto& c : kCardinals) {
        const CroatianNumbers n{c.dialect};
        EXPECT_EQ(n.process_number_groups(c.digits), c.expected)
            << "dialect " << c.dialect << " digits " << c.digits;
        EXPECT_EQ(n.number_to_words(c.digits), c.expected);
    }
}

// 58 digits make 19 full groups of three plus one leading digit. 60 digits is the most whose first
// group still gets a scale word.
TEST(NumberWords, SixtyDigitsEndWithTheCentilionWord) {
    // 58 digits: a lone first group at the centilion scale.
    EXPECT_EQ(CroatianNumbers{kHr}.process_number_groups("1" + std::string(57, '0')),
              "centilijun");
    EXPECT_EQ(CroatianNumbers{kSl}.process_number_groups("2" + std::string(57, '0')),
              "dva centilijona");
    // 60 digits: a full first group, still with its scale word.
    EXPECT_EQ(CroatianNumbers{kHr}.process_number_groups("1" + std::string(59, '0')),
              "sto centilijuna");
}

TEST(NumberWords, PastTheScaleWordsEveryDigitIsRead) {
    // 61 significant digits: no scale word reaches the first group, so the
    // number is read digit by digit instead of losing its size.
    std::string digits = "00" + std::string("1") + std::string(59, '0') + "2";
    const std::string hr = CroatianNumbers{kHr}.process_number_groups(digits);
    std::string expected = "jedan";
    for (int i = 0; i < 59; ++i) expected += " nula";
    expected += " dva";
    EXPECT_EQ(hr, expected);
    const std::string sl = CroatianNumbers{kSl}.process_number_groups(digits);
    // In UTF-8, č takes two bytes, so "ena " (4 bytes), "nič " (5) and "nič " (5) make the 14.
    // Slovenian reads the lone digits with the forms "ena" and "dve".
    EXPECT_EQ(sl.substr(0, 14), "ena nič nič ");
    EXPECT_EQ(sl.substr(sl.size() - 4), " dve");
}

TEST(NumberWords, SingleWordsAndHelpers) {
    const CroatianNumbers hr{kHr}, sl{kSl};
    // A non-digit reads as an empty word. digit_name gives "dve" for a Slovenian 2 but "dva" for a
    // Croatian one.
    EXPECT_EQ(hr.digit_to_word('4'), "četiri");
    EXPECT_EQ(sl.digit_to_word('4'), "štiri");
    EXPECT_EQ(hr.digit_to_word('x'), "");
    EXPECT_EQ(sl.digit_name('2'), "dve");
    EXPECT_EQ(hr.digit_name('2'), "dva");
    EXPECT_EQ(sl.zero_word(), "nič");
    EXPECT_EQ(hr.slovenian_compound_unit('7'), "sedem");
    // slovenian_compound_unit gives no word for '0'.
    EXPECT_EQ(hr.slovenian_compound_unit('0'), "");
    EXPECT_EQ(hr.teens_to_words('4'), "četrnaest");
    EXPECT_EQ(hr.tens_to_words('6'), "šezdeset");
    EXPECT_EQ(sl.hundreds_word('4'), "štiristo");
    // two_digit_to_words needs exactly two characters: "05" reads as "pet", while "00" and a
    // three-digit input give "". group_to_words likewise rejects four digits.
    EXPECT_EQ(hr.two_digit_to_words("05"), "pet");
    EXPECT_EQ(hr.two_digit_to_words("00"), "");
    EXPECT_EQ(hr.two_digit_to_words("123"), "");
    EXPECT_EQ(hr.group_to_words("1234"), "");
    // The arguments are the scale index and the group's last digit, which picks the form: Croatian
    // scale 2 with a 3 gives "milijarde", Slovenian scale 1 with a 3 gives "milijoni". Scale 19
    // has no word and gives "".
    EXPECT_EQ(hr.get_large_number_suffix(2, '3'), "milijarde");
    EXPECT_EQ(sl.get_large_number_suffix(1, '3'), "milijoni");
    EXPECT_EQ(hr.get_large_number_suffix(19, '1'), "");
    EXPECT_EQ(hr.get_large_number_suffix(18, '5'), "centilijuna");
    // The given prefix is joined to the ending chosen by the digit: "tri" with 5 becomes
    // "trilijuna".
    EXPECT_EQ(hr.get_million_variant("tri", '5'), "trilijuna");
    EXPECT_EQ(sl.get_milliard_variant("tri", '7'), "trilijard");
    // Scale 0 is feminine in Croatian (dvije tisuće) but not in Slovenian (dva tisoč).
    EXPECT_TRUE(hr.is_feminine_scale(0));
    EXPECT_FALSE(sl.is_feminine_scale(0));
    EXPECT_TRUE(sl.is_feminine_scale(4));
    EXPECT_FALSE(hr.is_feminine_scale(11));
}

TEST(NumberWords, LeadingZerosAndValidity) {
    // An all-zero string keeps a single "0", and an empty string stays empty.
    EXPECT_EQ(CroatianNumbers::remove_leading_zeros("000"), "0");
    EXPECT_EQ(CroatianNumbers::remove_leading_zeros("007"), "7");
    EXPECT_EQ(CroatianNumbers::remove_leading_zeros("0"), "0");
    EXPECT_EQ(CroatianNumbers::remove_leading_zeros(""), "");
    // Leading zeros are valid. An empty string, or one with any non-digit, is not.
    EXPECT_TRUE(CroatianNumbers::is_valid_number("0123"));
    EXPECT_FALSE(CroatianNumbers::is_valid_number(""));
    EXPECT_FALSE(CroatianNumbers::is_valid_number("1-2"));
}

TEST(NumberWords, ZeroPaddedDigitGroups) {
    const CroatianNumbers hr{kHr}, sl{kSl};
    // Each leading zero is read as the zero word, and the rest is read as a number: "050" becomes
    // "nula pedeset". An all-zero group reads every zero.
    EXPECT_EQ(hr.digit_group_to_words("007"), "nula nula sedam");
    EXPECT_EQ(hr.digit_group_to_words("00"), "nula nula");
    EXPECT_EQ(hr.digit_group_to_words("050"), "nula pedeset");
    EXPECT_EQ(sl.digit_group_to_words("2"), "dve");
    EXPECT_EQ(sl.digit_group_to_words("05"), "nič pet");
}

// feminine_two changes only a standalone final "dva". It leaves "dva" inside the compound
// "dvaindvajset", a shorter "dv" and any text without it unchanged.
TEST(NumberWords, FeminineTwoAndSeparators) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"dva", "dve"},
                 {"dvadeset dva", "dvadeset dve"},
                 {"dvaindvajset", "dvaindvajset"},
                 {"sto dva", "sto dve"},
                 {"dv", "dv"},
                 {"tri", "tri"}};
    for (const auto& c : cases) {
        std::string t = c.in;
        CroatianNumbers::feminine_two(t);
        EXPECT_EQ(t, c.out);
    }
    // A dot becomes a single three-byte character with no spaces. A comma becomes the dialect's
    // comma word with a space on each side.
    EXPECT_EQ(CroatianNumbers{kHr}.separator_words('.'), "\xE2\x80\xA4");
    EXPECT_EQ(CroatianNumbers{kHr}.separator_words(','), " zarez ");
    EXPECT_EQ(CroatianNumbers{kSl}.separator_words(','), " vejica ");
}

}  // namespace
}  // namespace tralmek
