// Currency amounts and telephone numbers, in words mode and digits mode.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "text/croatian_numbers.h"
#include "text/number_currency_phone.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

#define EURO "\xE2\x82\xAC"

// The reader, called at each text's first digit with the text before it
// already written, declines the number: it returns 0 and leaves the output as
// it was.
template <typename Reader>
void expect_declined(std::initializer_list<const char*> texts, Reader read) {
    // The text before the first digit is copied into the output first, as if the driver had
    // already written it, and kept in before so that even a partial write by the reader is caught.
    // Every text passed below contains a digit.
    for (const char* t : texts) {
        const std::string_view text(t);
        const std::size_t pos = text.find_first_of("0123456789");
        std::string out(text.substr(0, pos));
        const std::string before = out;
        EXPECT_EQ(read(text, pos, out), 0u) << t;
        EXPECT_EQ(out, before) << t;
    }
}

// The currency may come before or after the number, glued or spaced, as a sign or a code. Its
// position decides the separators: "1,000 $" is a thousand but "1,000 €" is one point zero zero
// zero, and "2.5 $" is a decimal. A trailing minus, a spaced minus before the sign and brackets
// around an amount all read as minus.
const TextCase kAmounts[] = {
    {kHr, "5 " EURO, "pet eura"},
    {kHr, EURO " 5", "pet eura"},
    {kHr, "5" EURO, "pet eura"},
    {kHr, "EUR 5", "pet eura"},
    {kHr, "5 USD", "pet dolara"},
    {kHr, "$5", "pet dolara"},
    {kHr, "1 " EURO, "jedan euro"},
    {kHr, "21 " EURO, "dvadeset jedan euro"},
    {kHr, "11 " EURO, "jedanaest eura"},
    {kSr, "1 " EURO, "jedan evro"},
    {kSr, "1.000 " EURO, "hiljadu evra"},
    {kHr, "1.000 " EURO, "tisuću eura"},
    {kHr, "1,000 $", "tisuću dolara"},
    {kHr, "1,000 " EURO, "jedan zarez nula nula nula eura"},
    {kHr, "12,50 " EURO, "dvanaest zarez pedeset eura"},
    {kSr, "12,50 " EURO, "dvanaest zarez pedeset evra"},
    {kHr, "1.234,56 " EURO, "tisuću dvjesto trideset četiri zarez pedeset šest eura"},
    {kHr, "1 234 567 " EURO, "milijun dvjesto trideset četiri tisuće petsto šezdeset sedam eura"},
    {kHr, "1'000 $", "tisuću dolara"},
    {kHr, "2.5 $", "dva zarez pet dolara"},
    // Signs and brackets.
    {kHr, "-5 " EURO, "minus pet eura"},
    {kHr, EURO " -5", "minus pet eura"},
    {kHr, "5 " EURO " -", "minus pet eura"},
    {kHr, "(5 " EURO ")", "minus pet eura"},
    {kHr, "+5 " EURO, "plus pet eura"},
    {kHr, "5 - " EURO, "minus pet eura"},
    {kHr, "Cijena: -5 " EURO ".", "Cijena: minus pet eura."},
    {kHr, "Ukupno 5 " EURO " - popust", "Ukupno pet eura - popust"},
    // Without a currency only a grouped decimal number is read here.
    {kHr, "1.234,56", "tisuću dvjesto trideset četiri zarez pedeset šest"},
    {kHr, "1.234,56 %", "tisuću dvjesto trideset četiri zarez pedeset šest posto"},
    // Not amounts.
    {kHr, "EURO5", "EURO pet"},
    {kHr, "x" EURO "5", "x" EURO " pet"},
    {kHr, "5 " EURO "a", "pet " EURO "a"},
};

// Each amount is checked through whole-text conversion in words mode.
TEST(NumbersCurrency, Amounts) {
    expect_words(kAmounts);
}

TEST(NumbersCurrency, DigitMode) {
    // In digits mode the number is spoken digit by digit, yet the currency noun still agrees with
    // the whole value: "21 €" gives the singular "euro" after "dva jedan", and "-1.000 €" gives
    // "evra" as after a thousand.
    const TextCase cases[] = {
        {kHr, "5 " EURO, "pet eura"},
        {kHr, "21 " EURO, "dva jedan euro"},
        {kHr, "12,50 " EURO, "jedan dva zarez pet nula eura"},
        {kSr, "-1.000 " EURO, "minus jedan nula nula nula evra"},
        {kHr, "1.234,56", "jedan dva tri četiri zarez pet šest"},
    };
    expect_digits(cases);
}

TEST(NumbersCurrency, DeclinedAmountLeavesOutputUnchanged) {
    const CroatianNumbers hr{kHr};
    // Each text is refused at its first digit: dotted groups that end in a short group, a number
    // with no currency, a code glued to the digits, a bracketed number without a currency, and a
    // grouped decimal followed by a colon, which kAmounts reads when nothing follows it.
    expect_declined({"1.234.56 " EURO, "5", "EURO5", "(5)", "1.234,56:", "12.345.6 $"},
                    [&](std::string_view text, std::size_t pos, std::string& out) {
                        return hr.convert_currency_number(text, pos, out, false);
                    });
}

// Groups are joined by comma pauses, a leading zero is spoken as "nula" before the rest of its
// group, and a written "+" stays as "+". With a country code the national digits are split after
// the area code: "+385 1 2345 678" has area "1", and "2345678" is read as 234 and 5678. An
// unspaced "0912345678" is split the same way as "091 234 5678".
const TextCase kPhones[] = {
    {kHr, "+385 1 2345 678",
     "+ tristo osamdeset pet, jedan, dvjesto trideset četiri, pet tisuća šesto sedamdeset osam"},
    {kHr, "Tel: +385 91 234 5678.",
     "Tel: + tristo osamdeset pet, devedeset jedan, dvjesto trideset četiri, "
     "pet tisuća šesto sedamdeset osam."},
    {kHr, "091 234 5678",
     "nula devedeset jedan, dvjesto trideset četiri, pet tisuća šesto sedamdeset osam"},
    {kSr, "091 234 5678",
     "nula devedeset jedan, dvesta trideset četiri, pet hiljada šesto sedamdeset osam"},
    {kHr, "01 2345 678", "nula jedan, dvjesto trideset četiri, pet tisuća šesto sedamdeset osam"},
    {kHr, "(01) 2345 678",
     "nula jedan, dvjesto trideset četiri, pet tisuća šesto sedamdeset osam"},
    {kHr, "0912345678",
     "nula devedeset jedan, dvjesto trideset četiri, pet tisuća šesto sedamdeset osam"},
    {kHr, "00385 1 2345 678",
     "nula nula tristo osamdeset pet, jedan, dvjesto trideset četiri, "
     "pet tisuća šesto sedamdeset osam"},
    {kHr, "385 1 2345 678",
     "tristo osamdeset pet, jedan, dvjesto trideset četiri, pet tisuća šesto sedamdeset osam"},
    {kBs, "033 123 456", "nula trideset tri, sto dvadeset tri, četiristo pedeset šest"},
    // Groups of two and three after the area group are read as written, in
    // every language; a group of four keeps the regrouping (above and below).
    {kSl, "01 234 56 78", "nič ena, dvesto štiriintrideset, šestinpetdeset, oseminsedemdeset"},
    {kHr, "01 234 56 78", "nula jedan, dvjesto trideset četiri, pedeset šest, sedamdeset osam"},
    {kSr, "011 234 56 78", "nula jedanaest, dvesta trideset četiri, pedeset šest, sedamdeset osam"},
    {kBs, "033 12 34 56", "nula trideset tri, dvanaest, trideset četiri, pedeset šest"},
    {kSl, "+386 1 234 56 78",
     "+ tristo šestinosemdeset, ena, dvesto štiriintrideset, šestinpetdeset, oseminsedemdeset"},
    {kHr, "+385 91 23 45 678",
     "+ tristo osamdeset pet, devedeset jedan, dvadeset tri, četrdeset pet, šesto sedamdeset osam"},
    {kSl, "041 123 456", "nič enainštirideset, sto triindvajset, štiristo šestinpetdeset"},
    {kSl, "01 2345 678", "nič ena, dvesto štiriintrideset, pet tisoč šeststo oseminsedemdeset"},
    {kSl, "01 234 5 678", "nič ena, dvesto štiriintrideset, pet tisoč šeststo oseminsedemdeset"},
    {kSr, "011/123-4567", "nula jedanaest, sto dvadeset tri, četiri hiljade petsto šezdeset sedam"},
    {kHr, "+1 212 555 0100",
     "+ jedan, dvjesto dvanaest, petsto pedeset pet, nula sto"},
    {kHr, "+44 20 7946 0958",
     "+ četrdeset četiri, dvadeset, sedam tisuća devetsto četrdeset šest, "
     "nula devetsto pedeset osam"},
    // The word plus is kept as written before the groups.
    {kHr, "Nazovite plus 385 1 2345 678",
     "Nazovite plus tristo osamdeset pet, jedan, dvjesto trideset četiri, "
     "pet tisuća šesto sedamdeset osam"},
    {kSr, "Pozovite plus 381 11 123 4567",
     "Pozovite plus trista osamdeset jedan, jedanaest, sto dvadeset tri, "
     "četiri hiljade petsto šezdeset sedam"},
    {kHr, "(PLUS 385 1 2345 678)",
     "(PLUS tristo osamdeset pet, jedan, dvjesto trideset četiri, "
     "pet tisuća šesto sedamdeset osam)"},
    // Not phone numbers.
    {kHr, "385 123 456", "tristo osamdeset pet milijuna sto dvadeset tri tisuće "
                         "četiristo pedeset šest"},
    // Grouped in threes: a number written in thousands, though its digits
    // would make a valid phone number.
    {kHr, "385 912 345 678", "tristo osamdeset pet milijardi devetsto dvanaest milijuna "
                             "tristo četrdeset pet tisuća šesto sedamdeset osam"},
    {kHr, "2 plus 385", "dva plus tristo osamdeset pet"},
    {kHr, "0912345678a", "nula devetsto dvanaest milijuna tristo četrdeset pet tisuća "
                         "šesto sedamdeset osam a"},
};

TEST(NumbersPhone, PhoneNumbers) {
    expect_words(kPhones);
}

TEST(NumbersPhone, DigitMode) {
    // Digits mode keeps the phone grouping and the pauses but speaks every digit singly.
    EXPECT_EQ(digits(kHr, "+385 1 2345 678"),
              "+ tri osam pet, jedan, dva tri četiri, pet šest sedam osam");
    EXPECT_EQ(digits(kHr, "091 234 5678"),
              "nula devet jedan, dva tri četiri, pet šest sedam osam");
}

// Without "+" in the output, the text before the number must survive.
TEST(NumbersPhone, PlusWordKeepsTheTextBeforeIt) {
    const CroatianNumbers hr{kHr};
    // "Nazovite plus " is 14 bytes, so the reader starts at the 3 of 385, and the whole text is 28
    // bytes.
    const std::string text = "Nazovite plus 385 1 2345 678";
    std::string out = "Nazovite plus ";
    // The return value is the end position of what was consumed, here the end of the text.
    const std::size_t end = hr.convert_phone_number(text, 14, out, false);
    EXPECT_EQ(end, text.size());
    EXPECT_EQ(out.rfind("Nazovite plus tristo osamdeset pet, jedan, ", 0), 0u) << out;
    // A "+" written in the text is the one that stays.
    out = "a + ";
    // "a + " is 4 bytes and the number 14 more, hence 18; the output keeps its own "+" and gains
    // no second one.
    EXPECT_EQ(hr.convert_phone_number("a + 385 1 2345 678", 4, out, false), 18u);
    EXPECT_EQ(out.rfind("a + tristo", 0), 0u) << out;
}

TEST(NumbersPhone, DeclinedNumberLeavesOutputUnchanged) {
    const CroatianNumbers hr{kHr};
    // The reader is tried at the first digit, which in "2 plus ..." is the lone 2, and in "5-091
    // ..." is the 5 before the hyphen. Other refusals: three groups of three, a glued letter after
    // or before the number, 17 digits, an unclosed bracket, and a trailing colon.
    expect_declined({"385 123 456", "2 plus 385 1 2345 678", "0912345678a", "12345678901234567",
                     "x091 234 5678", "(01 2345 678", "+385 1 2345 678:", "5-091 234 5678"},
                    [&](std::string_view text, std::size_t pos, std::string& out) {
                        return hr.convert_phone_number(text, pos, out, false);
                    });
}

TEST(NumbersPhone, CountryAndAreaCodes) {
    // country_code_length gives the length of the code at the start of the digits, or 0. "1" alone
    // gives 0 although "12125550100" gives 1, and "2" and "28" also give 0.
    EXPECT_EQ(country_code_length("38512345678"), 3u);
    EXPECT_EQ(country_code_length("12125550100"), 1u);
    EXPECT_EQ(country_code_length("4420"), 2u);
    EXPECT_EQ(country_code_length("1"), 0u);
    EXPECT_EQ(country_code_length("2"), 0u);
    EXPECT_EQ(country_code_length("28"), 0u);

    // One expected area-code length for a country code and the national digits after it.
    struct Area {
        const char* code;
        const char* national;
        std::size_t length;
    };
    // The length depends on both the country and the leading national digits. Under 385, "1..."
    // gives 1, "91..." gives 2 and "800..." gives 3. Under 39 the leading zero counts, so "06..."
    // is 2, "055..." is 3 and "047..." is 4. Country "800", "49" with "1234567" and an empty
    // national part all give 0.
    const Area areas[] = {
        {"385", "12345678", 1}, {"385", "800123456", 3}, {"385", "91234567", 2},
        {"387", "33123456", 2}, {"381", "11123456", 2},  {"381", "2301234", 3},
        {"381", "64123456", 2}, {"381", "7", 3},         {"381", "1", 2},
        {"386", "59123456", 3}, {"386", "81123456", 3},  {"386", "80123456", 2},
        {"386", "8", 3},        {"386", "41123456", 2},  {"386", "11234567", 1},
        {"386", "91234567", 2}, {"800", "12345678", 0},  {"39", "0612345678", 2},
        {"39", "0551234567", 3}, {"39", "0471234567", 4}, {"39", "3123456789", 3},
        {"44", "2079460958", 2}, {"44", "7911123456", 4}, {"44", "1632960000", 3},
        {"1", "2125550100", 3}, {"49", "301234567", 2},  {"49", "1234567", 0},
        {"385", "", 0},
    };
    for (const Area& a : areas)
        EXPECT_EQ(area_code_length(a.code, a.national), a.length)
            << a.code << " " << a.national;

    // Whether the national digits form a valid local number for the country. Under 385, "12345678"
    // is valid, but the same digits with a ninth one are not, and neither is "812345678" while
    // "912345678" is.
    const struct {
        const char* code;
        const char* local;
        bool valid;
    } locals[] = {
        {"385", "12345678", true},   {"385", "123456789", false}, {"385", "912345678", true},
        {"385", "812345678", false}, {"386", "12345678", true},   {"387", "612345678", true},
        {"387", "312345678", false}, {"381", "612345678", true},  {"381", "412345678", false},
        {"44", "2079460958", false},
    };
    for (const auto& l : locals)
        EXPECT_EQ(is_valid_local_number(l.code, l.local), l.valid) << l.code << " " << l.local;
}

TEST(NumbersPhone, GroupReading) {
    const CroatianNumbers hr{kHr};
    const CroatianNumbers sl{kSl};
    // Leading zeros are spoken one by one and the rest is read as a number, so "091" is "nula"
    // then ninety-one, and "007" is two zeros then seven.
    EXPECT_EQ(read_phone_group(hr, "091", false), "nula devedeset jedan");
    EXPECT_EQ(read_phone_group(hr, "0", false), "nula");
    EXPECT_EQ(read_phone_group(hr, "007", false), "nula nula sedam");
    EXPECT_EQ(read_phone_group(sl, "02", false), "nič dve");
    // With the flag set, every digit is spoken singly, so "022" becomes "nič dve dve" rather than
    // zero followed by twenty-two.
    EXPECT_EQ(read_phone_group(sl, "022", true), "nič dve dve");
    // A four-digit group is read as one whole number.
    EXPECT_EQ(read_phone_group(hr, "5678", false), "pet tisuća šesto sedamdeset osam");
}

TEST(NumbersCurrency, SignHelpers) {
    // minus_sign_start returns the byte where a minus sign ending at pos begins, or pos itself
    // when there is none: in "a-5" at 2 it gives 1. The three-byte minus and the en dash at 3 both
    // give 0, and "a5" at 1 gives 1.
    EXPECT_EQ(minus_sign_start("a-5", 2), 1u);
    EXPECT_EQ(minus_sign_start("\xE2\x88\x92" "5", 3), 0u);
    EXPECT_EQ(minus_sign_start("\xE2\x80\x93" "5", 3), 0u);
    EXPECT_EQ(minus_sign_start("a5", 1), 1u);
    // sign_allowed_before takes the sign's position. A sign may be read at the start, after a
    // space or after an opening bracket, but not after a letter or a slash. The letter may be a
    // two-byte one, as in the last case.
    EXPECT_TRUE(sign_allowed_before("-5", 0));
    EXPECT_TRUE(sign_allowed_before("a -5", 2));
    EXPECT_TRUE(sign_allowed_before("(-5", 1));
    EXPECT_FALSE(sign_allowed_before("a-5", 1));
    EXPECT_FALSE(sign_allowed_before("5/-5", 2));
    EXPECT_FALSE(sign_allowed_before("\xC5\xA0-5", 2));
}

}  // namespace
}  // namespace tralmek
