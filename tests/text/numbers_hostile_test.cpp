// Hostile input never crashes the number reader and never reads past the end.
#include <gtest/gtest.h>

#include <random>
#include <string_view>
#include <utility>
#include <string>

#include "text/croatian_numbers.h"

namespace tralmek {
namespace {

const std::uint32_t kDialects[] = {0, 1, 2, 3, 7};

void convert_all(const std::string& text) {
    for (std::uint32_t d : kDialects) {
        const CroatianNumbers n{d};
        const std::string w = n.convert_numbers_in_text(text);
        const std::string g = n.convert_digits_in_text(text);
        // Something is always said for a text that holds a digit.
        if (text.find_first_of("0123456789") != std::string::npos) {
            EXPECT_FALSE(w.empty());
            EXPECT_FALSE(g.empty());
        }
    }
}

TEST(NumberHostile, InvalidUtf8AroundNumbers) {
    const std::string cases[] = {
        std::string("\xFF\xFE" "5\xC4"),
        std::string("\xC4" "5"),
        std::string("5\xE2\x80"),
        std::string("\xE2\x88" "5"),
        std::string("-\xE2\x80\x93" "5"),
        std::string("A\xC2" "5"),
        std::string("\x80\x80" "1.5.2024.\xC5"),
        std::string("12:\xFF" "5"),
        std::string("3,\xC3" "5"),
        std::string("\xF0\x9F\x98" "7."),
        std::string("5\0" "6", 3),
        std::string("1\0.5.2024", 9),
    };
    for (const std::string& t : cases) convert_all(t);
}

TEST(NumberHostile, TextEndingRightAfterANumberOrSign) {
    const char* cases[] = {"5",  "5.",  "5,",  "5:",  "-",   "-5", "5-", "12:3",
                           "1.", "1.5.", "A",  "A4",  "E ",  "E 4", "24:", "0",
                           "00", "+",  "+5", "(5", "5.5.", "1,2,", "\xE2\x88\x92",
                           "x \xE2\x80\x93", "9.", "31.12.", "31.12.2", "1 2 3 4 5,"};
    for (const char* t : cases) convert_all(t);
}

TEST(NumberHostile, MegabyteOfDigitsAndDots) {
    std::string dotted;
    dotted.reserve(1 << 20);
    while (dotted.size() < (1u << 20)) dotted += "123.";
    convert_all(dotted);

    const std::string digits(1 << 20, '7');
    const CroatianNumbers hr{0};
    const std::string out = hr.convert_numbers_in_text(digits);
    EXPECT_EQ(out.size(), digits.size() * 6 - 1);  // "sedam" and a space each

    std::string thousands = "1";
    while (thousands.size() < (1u << 20)) thousands += ".000";
    convert_all(thousands);

    std::string list;
    while (list.size() < (1u << 20)) list += "1,2 ";
    convert_all(list);

    std::string commas;
    while (commas.size() < (1u << 20)) commas += "1,";
    convert_all(commas);
}

// Each capital may start a Roman numeral; whether its clause is written in
// capitals is found once, not again for every letter.
TEST(NumberHostile, LongClausesOfCapitals) {
    const std::pair<std::string_view, int> cases[] = {
        {"I ", 40000}, {"XX ", 20000}, {"VI MI ", 10000}, {"I. ", 20000}};
    for (const auto& [piece, count] : cases) {
        std::string text;
        for (int i = 0; i < count; ++i) text += piece;
        // In a clause of capitals they all stay letters.
        EXPECT_EQ(CroatianNumbers{0}.convert_numbers_in_text(text), text) << piece;
    }

    // A clause in capitals between long stretches of ordinary text: the
    // numerals of the ordinary clauses are still read.
    std::string mixed;
    for (int i = 0; i < 2000; ++i) mixed += "u XX. stoljeću, I TO JE SVE, ";
    const std::string out = CroatianNumbers{0}.convert_numbers_in_text(mixed);
    std::string expected;
    for (int i = 0; i < 2000; ++i) expected += "u dvadesetom stoljeću, I TO JE SVE, ";
    EXPECT_EQ(out, expected);
}

TEST(NumberHostile, RandomBytes) {
    std::mt19937 rng(12345);
    const char alphabet[] = "0123456789.,:;-+ ()AEbž\xE2\x80\x93\xC2\xA0\xFF\n\t";
    for (int round = 0; round < 300; ++round) {
        std::string t;
        const int len = static_cast<int>(rng() % 40);
        for (int i = 0; i < len; ++i) t += alphabet[rng() % (sizeof(alphabet) - 1)];
        convert_all(t);
    }
}

}  // namespace
}  // namespace tralmek
