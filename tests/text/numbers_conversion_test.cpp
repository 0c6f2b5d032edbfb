// Whole-text number conversion, words mode and digits mode.
#include <gtest/gtest.h>

#include <string>

#include "core/tts_engine.h"
#include "text/croatian_numbers.h"
#include "text/number_driver.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

// U+FDD1 after the letters of a code, U+FDD2 before a code that starts a part.
#define CODE_END "\xEF\xB7\x91"
#define CODE_SEP "\xEF\xB7\x92"

const TextCase kWordCases[] = {
    // Text without digits, and the empty text, come back unchanged.
    {kHr, "", ""},
    {kHr, "Dobar dan, svijete!", "Dobar dan, svijete!"},
    // Dates and times.
    {kHr, "1.5.2024.godine", "prvog <S> petog <S> dvije tisuće dvadeset četvrte godine"},
    {kSl, "1.5.2024", "prvega <S> petega <S> dva tisoč štiriindvajset"},
    {kHr, "05.03.2024", "petog <S> trećeg <S> dvije tisuće dvadeset četvrte"},
    {kSl, "1.5.2024.", "prvega <S> petega <S> dva tisoč štiriindvajset."},
    {kHr, "Sastanak u 14:05.", "Sastanak u četrnaest <S> nula pet."},
    {kSl, "ob 8:30", "ob osmih <S> trideset"},
    // Decimals and leading zeros.
    {kHr, "3,05", "tri zarez nula pet"},
    {kHr, "3,25", "tri zarez dvadeset pet"},
    {kHr, "3,125", "tri zarez jedan dva pet"},
    {kHr, "3,5 m", "tri zarez pet metra"},
    {kHr, "007", "nula nula sedam"},
    {kHr, "x 007", "x nula nula sedam"},
    {kSl, "1,5", "ena cela pet"},
    {kSl, "2,2", "dve celi dve"},
    {kSl, "0,05", "nič celih nič pet"},
    {kSl, "12,5 litra", "dvanajst celih pet litra"},
    {kHr, "1.5", "jedan\xE2\x80\xA4pet"},
    {kHr, "1.2.3", "jedan\xE2\x80\xA4" "dva\xE2\x80\xA4tri"},
    {kHr, "2,5,7", "dva zarez pet zarez sedam"},
    // Groups of every dialect.
    {kHr, "1000", "tisuću"},
    {kSr, "1000", "hiljadu"},
    {kBs, "1000", "hiljadu"},
    {kSl, "1000", "tisoč"},
    {kHr, "2000", "dvije tisuće"},
    {kSr, "2000", "dve hiljade"},
    {kBs, "2000", "dvije hiljade"},
    {kSl, "2000", "dva tisoč"},
    {kHr, "21000", "dvadeset jedna tisuća"},
    {kHr, "1000000", "milijun"},
    {kSr, "1000000", "milion"},
    {kBs, "1000000", "milion"},
    {kSl, "1000000", "milijon"},
    {kHr, "2000000000", "dvije milijarde"},
    {kSl, "2000000000", "dve milijardi"},
    {kSr, "200", "dvesta"},
    {kSl, "99", "devetindevetdeset"},
    // Slovenian dotted thousands are one number; a decimal is not.
    {kSl, "1.000.000", "milijon"},
    {kSl, "imam 2.500 evrov", "imam dva tisoč petsto evrov"},
    {kSl, "1.5", "ena\xE2\x80\xA4pet"},
    {kSl, "1.000.5", "ena\xE2\x80\xA4nič nič nič\xE2\x80\xA4pet"},
    // Croatian dotted thousands are one number too (read in context).
    {kHr, "1.000.000", "milijun"},
    // A list of single digits reads its commas as pauses; with one digit
    // standing free, or with five digits, the commas stay decimal.
    {kHr, "1,2,3,4,5 6 7", "jedan, dva, tri, četiri, pet šest sedam"},
    {kHr, "1,2,3,4,5 6", "jedan zarez dva zarez tri zarez četiri zarez pet šest"},
    {kHr, "1,2,3 4 5", "jedan zarez dva zarez tri četiri pet"},
    // Ordinal dot: the ending comes from the noun; a capital after the dot
    // ends the sentence instead.
    {kHr, "5. svibnja", "petog svibnja"},
    {kHr, "Stigao je 5. Ivan.", "Stigao je pet. Ivan."},
    // Letters glued to a number, and capital codes.
    {kHr, "str5", "str pet"},
    {kHr, "A4", "A" CODE_END " četiri"},
    {kHr, "Autocesta A4", "Autocesta " CODE_SEP " A" CODE_END " četiri"},
    {kHr, "na A4", "na A" CODE_END " četiri"},
    {kHr, "(A4)", "(A" CODE_END " četiri)"},
    {kHr, "cesta E 45", "cesta " CODE_SEP " E" CODE_END " četrdeset pet"},
    {kHr, "cesta E 45 je", "cesta E četrdeset pet je"},  // the sentence goes on
    {kHr, "ZAGREB E 45", "ZAGREB E četrdeset pet"},
    {kHr, "A1 2", "A" CODE_END " jedan " CODE_SEP " dva"},
    {kHr, "ABC4", "ABC četiri"},
    // The words of a number do not run into the following word.
    {kHr, "5kom", "pet kom"},
    {kSl, "12h", "dvanajst ur"},
    {kSl, "5kos", "pet kos"},
    // Long numbers are never lost.
    {kHr, "12345678901234567890", "dvanaest trilijuna tristo četrdeset pet bilijardi "
                                  "šesto sedamdeset osam bilijuna devetsto jedna milijarda "
                                  "dvjesto trideset četiri milijuna petsto šezdeset sedam "
                                  "tisuća osamsto devedeset"},
    // Text ending right after a number or a sign.
    {kHr, "Cijena je 5", "Cijena je pet"},
    {kHr, "5,", "pet,"},
    {kHr, "5.", "pet."},
    {kHr, "-", "-"},
    {kHr, "5-", "pet-"},
};

TEST(NumberConversion, WordsMode) {
    expect_words(kWordCases);
}

const TextCase kDigitCases[] = {
    {kHr, "2024", "dva nula dva četiri"},
    {kHr, "-3", "minus tri"},
    {kHr, "x -3", "x minus tri"},
    {kHr, "(- 3)", "(minus tri)"},
    {kHr, "\xE2\x88\x92" "3", "minus tri"},
    {kHr, "x-3", "x-tri"},
    {kHr, "5-3", "pet-tri"},
    {kSl, "2024", "dve nič dve štiri"},
    {kHr, "3,5", "tri zarez pet"},
    {kHr, "1.5", "jedan\xE2\x80\xA4pet"},
    {kHr, "1,2,3,4,5 6 7", "jedan, dva, tri, četiri, pet šest sedam"},
    {kHr, "u 14:05", "u četrnaest <S> nula pet"},
    {kHr, "1.5.2024.", "prvog <S> petog <S> dvije tisuće dvadeset četvrte."},
    {kHr, "str5", "str pet"},
    {kHr, "A4", "A" CODE_END " četiri"},
    {kHr, "bez brojeva", "bez brojeva"},
    {kHr, "", ""},
    {kHr, "5", "pet"},
    {kHr, "-", "-"},
};

TEST(NumberConversion, DigitsMode) {
    expect_digits(kDigitCases);
}

TEST(NumberConversion, DigitWordOfTheInterface) {
    EXPECT_EQ(CroatianNumbers{kSl}.digit_to_croatian_word('2'), "dve");
    EXPECT_EQ(CroatianNumbers{kHr}.digit_to_croatian_word('2'), "dva");
    EXPECT_EQ(CroatianNumbers{kHr}.digit_to_croatian_word('a'), "");
}

// Every digit of a number longer than the scale words reach is spoken.
TEST(NumberConversion, SeventyDigitsReadEveryDigit) {
    std::string number;
    for (int i = 0; i < 70; ++i) number += static_cast<char>('1' + i % 9);
    for (std::uint32_t dialect : {kHr, kSl}) {
        const CroatianNumbers n{dialect};
        for (const std::string& out :
             {n.convert_numbers_in_text(number), n.convert_digits_in_text(number)}) {
            std::string expected;
            for (char c : number) {
                if (!expected.empty()) expected += ' ';
                expected += n.digit_name(c);
            }
            EXPECT_EQ(out, expected) << "dialect " << dialect;
        }
    }
    // Inside a sentence, with a decimal part.
    const std::string sentence = "Broj " + number + ",5 je velik.";
    const std::string out = words(kHr, sentence);
    EXPECT_EQ(out.rfind("Broj jedan dva tri ", 0), 0u);
    EXPECT_NE(out.find(" pet šest sedam zarez pet je velik."), std::string::npos);
}

TEST(NumberConversion, ListCommaNeedsSixDigitsAndTwoFreeOnes) {
    EXPECT_TRUE(is_digit_list_comma("1,2,3,4,5 6 7", 1));
    EXPECT_FALSE(is_digit_list_comma("1,2,3,4,5,6", 1));   // no free-standing digit
    EXPECT_FALSE(is_digit_list_comma("1,2 3", 1));         // too short
    EXPECT_FALSE(is_digit_list_comma("12,3 4 5 6 7 8", 2));  // not a single digit
    EXPECT_TRUE(is_digit_list_comma("1 2 3 4 5,6", 9));
    EXPECT_FALSE(is_digit_list_comma("1 2 3 4 5.6", 9));    // only a comma
    ListCommaCache cache;
    const std::string list = "1,2 3 4,5 6 7,8";
    EXPECT_TRUE(is_digit_list_comma(list, 1, &cache));
    EXPECT_TRUE(cache.valid);
    EXPECT_EQ(cache.first, 0u);
    EXPECT_EQ(cache.last, list.size() - 1);
    EXPECT_TRUE(is_digit_list_comma(list, 13, &cache));
    EXPECT_FALSE(is_digit_list_comma("1,2 3,4 5,6 7,8", 1));  // every digit by a comma
}

TEST(NumberConversion, SeparateFromWord) {
    std::string out = "str";
    separate_from_word(out, false);
    EXPECT_EQ(out, "str ");
    out = "br.ab";
    separate_from_word(out, true);
    EXPECT_EQ(out, "br ab ");
    out = "br.ab";
    separate_from_word(out, false);
    EXPECT_EQ(out, "br.ab ");
    out = "x(";
    separate_from_word(out, true);
    EXPECT_EQ(out, "x(");
    out.clear();
    separate_from_word(out, true);
    EXPECT_EQ(out, "");
}

TEST(NumberConversion, CodePrecedingWords) {
    EXPECT_TRUE(is_code_preceding_word("na"));
    EXPECT_TRUE(is_code_preceding_word("između"));
    EXPECT_FALSE(is_code_preceding_word("autocesta"));
}

// The engine's preprocessing reads numbers in the mode and language it is set to.
TEST(NumberConversion, EnginePreprocessing) {
    TTSEngine engine;
    engine.set_language(VoiceLanguage::Croatian);
    EXPECT_EQ(normalise(engine.preprocess_text("Dana 1.5.2024. u 14:05")),
              "Dana prvog <S> petog <S> dvije tisuće dvadeset četvrte u četrnaest <S> nula pet");
    engine.set_language(VoiceLanguage::Slovenian);
    EXPECT_EQ(engine.preprocess_text("99"), "devetindevetdeset");
    VoiceParams p = engine.voice_params();
    p.number_mode = NumberMode::Digits;
    engine.set_voice_params(p);
    EXPECT_EQ(engine.preprocess_text("2024"), "dve nič dve štiri");
    engine.set_language(VoiceLanguage::Serbian);
    EXPECT_EQ(engine.preprocess_text("-3"), "minus tri");
}

}  // namespace
}  // namespace tralmek
