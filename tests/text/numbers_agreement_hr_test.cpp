// Croatian, Serbian and Bosnian agreement of one and two with the noun after
// them, and the case endings of ordinals.
#include <gtest/gtest.h>

#include <string>

#include "text/croatian_numbers.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

// The cardinal of the first digit run of `text`, adjusted to its noun.
std::string agreed(std::uint32_t dialect, std::string_view text) {
    // Assumes the text holds a digit. start is the first digit and end is just past the digit run,
    // the half-open range that hr_agree reads around.
    const CroatianNumbers n{dialect};
    const std::size_t start = text.find_first_of("0123456789");
    std::size_t end = start;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    std::string words = n.process_number_groups(text.substr(start, end - start));
    // hr_agree edits the words already spelled, in place, rather than spelling them itself, so the
    // spelling must come first. For "21 knjiga" the result is "dvadeset jedna".
    n.hr_agree(text, start, end, words);
    return words;
}

// The form of one follows the noun's ending and the preposition before the number: od gives the
// genitive jedne, u gives the locative jednom or jednoj, and s or sa give the instrumental. Two
// becomes dvije (Serbian dve) before feminine nouns and before min, but stays dva before kg.
// Nothing changes when the number touches other characters, as in 2kg, x2, A-2 or A/2. Nothing
// changes either when the next word is i or ti, or after stranica.
TEST(NumbersAgreementHr, OneAndTwoAgreeWithTheNoun) {
    const TextCase cases[] = {
        {kHr, "1 knjiga", "jedna"},
        {kHr, "od 1 knjige", "jedne"},
        {kHr, "u 1 gradu", "jednom"},
        {kHr, "u 1 kući", "jednoj"},
        {kHr, "s 1 autom", "jednim"},
        {kHr, "sa 1 knjigom", "jednom"},
        {kHr, "1 auto", "jedan"},
        {kHr, "1 selo", "jedno"},
        {kHr, "1 polje", "jedno"},
        {kHr, "1 knjigu", "jednu"},
        {kHr, "1 stvar", "jedna"},
        {kHr, "1 noći", "jedne"},
        {kHr, "1 djeca", "jedna"},
        {kHr, "bez 1 sata", "jednog"},
        {kHr, "s 1 kolima", "jednim"},
        {kHr, "1 grad", "jedan"},
        {kHr, "21 knjiga", "dvadeset jedna"},
        {kHr, "2 knjige", "dvije"},
        {kSr, "2 knjige", "dve"},
        {kBs, "2 knjige", "dvije"},
        {kHr, "2 stvari", "dvije"},
        {kHr, "2 grada", "dva"},
        {kHr, "2 min", "dvije"},
        {kSr, "2 min", "dve"},
        {kHr, "1 min", "jedna"},
        {kHr, "2 kg", "dva"},
        {kHr, "2 KG", "dva"},
        {kHr, "2 Min", "dvije"},
        {kHr, "2 Knjige", "dva"},
        {kHr, "2kg", "dva"},
        {kHr, "2 i 3", "dva"},
        {kHr, "2 ti", "dva"},
        {kHr, "2 5knjige", "dva"},
        {kHr, "x2 knjige", "dva"},
        {kHr, "A-2 knjige", "dva"},
        {kHr, "A/2 knjige", "dva"},
        {kHr, "A / 2 knjige", "dvije"},
        {kHr, "stranica 2 knjige", "dva"},
        {kHr, "3 knjige", "tri"},
        // A capitalised word inside a sentence is a name.
        {kHr, "vidi Dora 1 knjiga", "jedan"},
        {kSr, "vidi Dora 1 knjiga", "jedan"},
        {kHr, "Dora 1 knjiga", "jedna"},
        {kHr, "Kraj. Dora 1 knjiga", "jedna"},
        {kSr, "Kraj. Dora 1 knjiga", "jedna"},
        {kSr, "2 knjige", "dve"},
        {kSr, "u 1 kući", "jednoj"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(agreed(c.dialect, c.text), c.expected) << c.text;
}

// Words for other numbers, eleven included, come back unchanged even before a feminine noun.
TEST(NumbersAgreementHr, OnlyOneAndTwoChange) {
    std::string words = "pet";
    CroatianNumbers{kHr}.hr_agree("5 knjiga", 0, 1, words);
    EXPECT_EQ(words, "pet");
    words = "jedanaest";
    CroatianNumbers{kHr}.hr_agree("11 knjiga", 0, 2, words);
    EXPECT_EQ(words, "jedanaest");
    // Positions outside the text change nothing.
    words = "jedan";
    CroatianNumbers{kHr}.hr_agree("1", 5, 9, words);
    EXPECT_EQ(words, "jedan");
}

// previous and next are the words on each side of the ordinal, and serbian selects the Serbian
// rules. ending is the expected suffix, which is empty when no ordinal reading applies.
struct EndingCase {
    const char* previous;
    const char* next;
    bool serbian;
    const char* ending;
};

// The ending follows the case the two words imply: "u razredu" gives om, "u ulici" gives oj, and
// "od sata" gives the genitive og. The word before can change it: after početkom or kraj, "godina"
// takes ih and "mjesta" takes og, while after je both keep a. Infinitives and words such as i, ne
// and puta give no ending.
TEST(NumbersAgreementHr, OrdinalEndings) {
    const EndingCase cases[] = {
        {"", "svibnja", false, "og"},
        {"do", "januara", true, "og"},
        {"u", "razredu", false, "om"},
        {"", "mjesto", false, "o"},
        {"", "knjigu", false, "u"},
        {"od", "sata", false, "og"},
        {"", "mjesta", false, "a"},
        {"je", "mjesta", false, "a"},
        {"početkom", "mjesta", false, "og"},
        {"u", "ulici", false, "oj"},
        {"od", "ulici", false, "ih"},
        {"s", "ulici", false, "ih"},
        {"pod", "ulici", false, "im"},
        {"u", "minuti", false, "oj"},  // the locative of minuta only looks like an infinitive
        {"u", "sekundi", false, "oj"},
        {"", "raditi", false, ""},  // an infinitive
        {"u", "učiti", false, ""},
        {"", "godinom", false, "Om"},
        {"", "godinama", false, "im"},
        {"početkom", "godina", false, "ih"},
        {"kraj", "godina", false, "ih"},
        {"je", "godina", false, "a"},
        {"", "godina", false, "a"},
        {"", "dijela", false, "a"},
        {"", "dijelom", false, "om"},
        {"s", "dijelom", false, "im"},
        {"", "poljem", false, "em"},
        {"", "dijelovima", false, "im"},
        {"", "razreda", false, "a"},
        {"", "prvog", false, "og"},
        {"", "dijelovih", false, "ih"},
        {"", "ulicoj", false, "oj"},
        {"", "polje", false, "o"},
        {"do", "polje", false, "e"},
        {"", "kuće", false, "e"},
        {"", "razredi", false, "i"},
        {"u", "dvorani", false, "oj"},
        {"", "auto", false, "i"},
        {"", "razred", false, "i"},
        {"", "kost", false, "a"},
        {"", "mogućnost", false, "a"},
        {"", "i", false, ""},
        {"", "sat", false, "i"},
        {"", "ne", false, ""},
        {"", "puta", false, ""},
        {"", "plati", false, ""},
        // Serbian minutes take their ending from the last letter.
        {"", "minuta", true, "a"},
        {"početkom", "minuta", true, "og"},
        {"početkom", "minuta", false, "a"},
        {"", "minute", true, "e"},
        {"do", "minute", true, "e"},
        {"", "stoljeće", false, "o"},
        {"", "stoleće", true, "o"},
        {"", "desetljeće", false, "o"},
        {"", "kuće", false, "e"},
    };
    for (const EndingCase& c : cases)
        EXPECT_EQ(CroatianNumbers::hr_ordinal_ending(c.previous, c.next, c.serbian), c.ending)
            << c.previous << " | " << c.next;
}

// The fourth argument is where the following word is looked for; end + 1 steps over the period
// after the digits.
TEST(NumbersAgreementHr, OrdinalBefore) {
    const CroatianNumbers hr{kHr};
    const auto before = [&](std::string_view text) {
        const std::size_t start = text.find_first_of("0123456789");
        std::size_t end = start;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
        return hr.hr_ordinal_before(text, start, end, end + 1);
    };
    // The genitive plural after početkom matches the ih ending in the table above.
    EXPECT_EQ(before("početkom 90. godina"), "devedesetih");
    EXPECT_EQ(before("kraj 90. godina"), "devedesetih");
    EXPECT_EQ(before("je 3. godina"), "treća");
    EXPECT_EQ(before("u 3. razredu"), "trećem");
    EXPECT_EQ(before("3. mjesto"), "treće");
    EXPECT_EQ(before("5. knjigu"), "petu");
    EXPECT_EQ(before("od 5. sata"), "petog");
    EXPECT_EQ(before("2. mjesto"), "drugo");
    // The ordinal for a thousand depends on the dialect: tisućiti here and hiljaditi for Serbian.
    EXPECT_EQ(before("1000. put"), "tisućiti");
    // Called directly: the digits run from 0 to 4, the period is at 4 and the next word starts at
    // 5.
    EXPECT_EQ(CroatianNumbers{kSr}.hr_ordinal_before("1000. put", 0, 4, 5), "hiljaditi");
    // No ordinal reading: zero, a word with a digit, nothing after the dot.
    EXPECT_EQ(before("0. mjesto"), "");
    EXPECT_EQ(before("00. mjesto"), "");
    EXPECT_EQ(before("5. x3"), "");
    EXPECT_EQ(before("5. "), "");
    EXPECT_EQ(before("5. i"), "");
}


// One and zero after a genitive preposition, masculine nouns in -a after one,
// the instrumental of feminine nouns, and a Serbian ordinal before minute.
TEST(NumbersAgreementHr, GenitiveAndGenderInText) {
    // Whole texts are paired with their spoken forms. After od or iznad a lone zero becomes nule,
    // while after an ordinary word or before a decimal comma it stays nula. After na, u or s,
    // numbers joined by i keep their plain forms, while after od or između one becomes jednog. A
    // period after a number is kept, as in "dvadeset jednog.".
    const TextCase cases[] = {
        {kHr, "Imam 1 brata", "Imam jednog brata"},
        {kHr, "Ima 1 sina i 2 kćeri", "Ima jednog sina i dvije kćeri"},
        {kSr, "Vidim 1 čoveka", "Vidim jednog čoveka"},
        {kHr, "duljine 1 bajta", "duljine jednog bajta"},
        {kHr, "1 knjiga", "jedna knjiga"},
        {kHr, "1 godina", "jedna godina"},
        {kHr, "s 1 datotekom", "s jednom datotekom"},
        {kHr, "sa 1 knjigom", "sa jednom knjigom"},
        {kHr, "s 1 autom", "s jednim autom"},
        {kHr, "manji od 0", "manji od nule"},
        {kHr, "između 1 i 79 znakova", "između jednog i sedamdeset devet znakova"},
        {kHr, "od 1 do 10", "od jednog do deset"},
        {kHr, "veći od 21.", "veći od dvadeset jednog."},
        {kSr, "iznad 0", "iznad nule"},
        {kHr, "od 1 knjige", "od jedne knjige"},
        {kHr, "od 0,5", "od nula zarez pet"},
        {kHr, "na 1 i 2", "na jedan i dva"},
        {kHr, "u 0 i 1", "u nula i jedan"},
        {kHr, "s 1 i 2", "s jedan i dva"},
        {kHr, "Vrijednost 0", "Vrijednost nula"},
        {kHr, "kraj 90. godina", "kraj devedesetih godina"},
        {kSr, "5. minute", "pete minute"},
        {kSr, "5. minuta", "peta minuta"},
        {kHr, "20. stoljeće", "dvadeseto stoljeće"},
    };
    expect_words(cases);
}

}  // namespace
}  // namespace tralmek
