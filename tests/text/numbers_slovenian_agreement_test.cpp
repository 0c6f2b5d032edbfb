// Slovenian agreement decisions on their own: numeral kinds, counts with a
// unit, the case of a count, unit signs, range sides and ordinal endings.
#include <gtest/gtest.h>

#include "text/croatian_numbers.h"
#include "text/number_sl_tables.h"
#include "text/number_slovenian.h"
#include "text/numbers_test_util.h"

namespace tralmek {
namespace {

using namespace testing;

// One const reader set to the Slovenian dialect serves every test below that needs a reader.
const CroatianNumbers kReader{kSl};

// This returns a reference into the unit table, so tests can compare addresses with the unit that
// slovenian_unit_after_number returns. The index must be one of the kUnit constants.
const SlUnit& unit(std::size_t i) { return slovenian_unit_table()[i]; }

// Only the four smallest numerals have kinds of their own. The listed forms from five up,
// compounds like "enaindvajset" included, are FivePlus. Hundreds, thousands, zero, a million and
// the empty string are Other.
TEST(SlovenianAgreement, NumeralKinds) {
    EXPECT_EQ(slovenian_numeral_kind("ena"), SlNumeral::One);
    EXPECT_EQ(slovenian_numeral_kind("dva"), SlNumeral::Two);
    EXPECT_EQ(slovenian_numeral_kind("tri"), SlNumeral::Three);
    EXPECT_EQ(slovenian_numeral_kind("štiri"), SlNumeral::Four);
    for (const char* w : {"pet", "šest", "sedem", "osem", "devet", "deset", "enajst",
                          "štirideset", "enaindvajset", "dvajset"})
        EXPECT_EQ(slovenian_numeral_kind(w), SlNumeral::FivePlus) << w;
    for (const char* w : {"sto", "tisoč", "nič", "milijon", "dvesto", "sedemsto", ""})
        EXPECT_EQ(slovenian_numeral_kind(w), SlNumeral::Other) << w;
    // The stem loses the "e" in "osem" and "sedem", giving "osm" and "sedm", but "sedemnajst"
    // stays whole.
    EXPECT_EQ(five_plus_stem("osem"), "osm");
    EXPECT_EQ(five_plus_stem("sedem"), "sedm");
    EXPECT_EQ(five_plus_stem("sedemnajst"), "sedemnajst");
}

// This is one row for slovenian_count: the digits, an index into the unit table, the case of the
// count, and the expected numeral with its noun.
struct CountCase {
    const char* digits;
    std::size_t unit;
    SlCase c;
    const char* expected;
};

// The noun's form follows the numeral's kind: one, two, three or four, or five and up. Only the
// last part declines, so "101" in the genitive gives "sto enega odstotka". Zero stays "nič
// odstotkov" even in the dative, and leading zeros are dropped.
TEST(SlovenianAgreement, CountsInEveryCase) {
    const CountCase cases[] = {
        {"1", kUnitEuro, SlCase::Nominative, "en evro"},
        {"1", kUnitEuro, SlCase::Accusative, "en evro"},
        {"1", kUnitEuro, SlCase::Genitive, "enega evra"},
        {"1", kUnitEuro, SlCase::Dative, "enemu evru"},
        {"1", kUnitEuro, SlCase::Locative, "enem evru"},
        {"1", kUnitEuro, SlCase::Instrumental, "enim evrom"},
        {"1", kUnitDegree, SlCase::Nominative, "ena stopinja"},
        {"1", kUnitDegree, SlCase::Accusative, "eno stopinjo"},
        {"1", kUnitDegree, SlCase::Genitive, "ene stopinje"},
        {"1", kUnitDegree, SlCase::Instrumental, "eno stopinjo"},
        {"2", kUnitPercent, SlCase::Nominative, "dva odstotka"},
        {"2", kUnitDegree, SlCase::Accusative, "dve stopinji"},
        {"2", kUnitPercent, SlCase::Genitive, "dveh odstotkov"},
        {"2", kUnitPercent, SlCase::Dative, "dvema odstotkoma"},
        {"2", kUnitPercent, SlCase::Locative, "dveh odstotkih"},
        {"3", kUnitDollar, SlCase::Nominative, "trije dolarji"},
        {"3", kUnitDegree, SlCase::Nominative, "tri stopinje"},
        {"4", kUnitDollar, SlCase::Accusative, "štiri dolarje"},
        {"3", kUnitDollar, SlCase::Genitive, "treh dolarjev"},
        {"4", kUnitDollar, SlCase::Dative, "štirim dolarjem"},
        {"3", kUnitDollar, SlCase::Locative, "treh dolarjih"},
        {"4", kUnitDollar, SlCase::Instrumental, "štirimi dolarji"},
        {"5", kUnitPercent, SlCase::Nominative, "pet odstotkov"},
        {"8", kUnitPercent, SlCase::Genitive, "osmih odstotkov"},
        {"7", kUnitPercent, SlCase::Dative, "sedmim odstotkom"},
        {"20", kUnitPercent, SlCase::Instrumental, "dvajsetimi odstotki"},
        {"12", kUnitPercent, SlCase::Locative, "dvanajstih odstotkih"},
        {"21", kUnitPercent, SlCase::Nominative, "enaindvajset odstotkov"},
        {"101", kUnitPercent, SlCase::Genitive, "sto enega odstotka"},
        {"102", kUnitEuro, SlCase::Nominative, "sto dva evra"},
        {"0", kUnitPercent, SlCase::Nominative, "nič odstotkov"},
        {"0", kUnitPercent, SlCase::Dative, "nič odstotkov"},
        {"100", kUnitEuro, SlCase::Genitive, "sto evrov"},
        {"1000", kUnitEuro, SlCase::Locative, "tisoč evrih"},
        {"007", kUnitEuro, SlCase::Nominative, "sedem evrov"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slovenian_count(kReader, c.digits, unit(c.unit), "", c.c), c.expected)
            << c.digits << " case " << static_cast<int>(c.c);
    // A final true returns only the numeral, declined as if the noun were there: "dveh".
    EXPECT_EQ(slovenian_count(kReader, "2", unit(kUnitEuro), "", SlCase::Genitive, true), "dveh");
    // A suffix such as the temperature scale is spoken after the noun.
    EXPECT_EQ(slovenian_count(kReader, "5", unit(kUnitDegree), " Celzija", SlCase::Nominative),
              "pet stopinj Celzija");
}

// count_case reads the word before the number, which prev_word finds from the number's offset,
// together with the text. Prepositions map straight to cases, and "za" and verbs give the
// accusative. A clitic like "ga" is skipped to reach the verb. A short word, a plain noun or no
// word at all leaves the nominative.
TEST(SlovenianAgreement, CaseOfACount) {
    struct {
        const char* text;
        std::size_t number;  // position of the number
        SlCase expected;
    } cases[] = {
        {"od 5", 3, SlCase::Genitive},
        {"k 5", 2, SlCase::Dative},
        {"pri 5", 4, SlCase::Locative},
        {"z 5", 2, SlCase::Instrumental},
        {"za 5", 3, SlCase::Accusative},  // "za" counts as accusative
        {"stane 5", 6, SlCase::Accusative},
        {"plačam ga 5", 10, SlCase::Accusative},  // the clitic is skipped
        {"je plačal 5", 10, SlCase::Accusative},
        {"je 5", 3, SlCase::Nominative},
        {"ali 5", 4, SlCase::Nominative},   // too short for a participle
        {"hiša 5", 7, SlCase::Nominative},
        {"5", 0, SlCase::Nominative},
    };
    for (const auto& c : cases)
        EXPECT_EQ(count_case(c.text, prev_word(c.text, c.number)), c.expected) << c.text;
}

// The offset passed in is just past the digits. The match returns the unit, a suffix to speak
// after the noun, and end, which is just past the sign.
TEST(SlovenianAgreement, UnitAfterNumber) {
    // "5" is at 0, the space at 1, the two-byte sign at 2 and 3, and "C" at 4, so end is 5.
    UnitMatch m = slovenian_unit_after_number("5 \xC2\xB0" "C je", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit, &unit(kUnitDegree));
    EXPECT_EQ(m.suffix, " Celzija");
    EXPECT_EQ(m.end, 5u);
    // No space is needed, and a lower-case "f" still chooses the Fahrenheit suffix; end is 4.
    m = slovenian_unit_after_number("5\xC2\xB0" "f", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.suffix, " Fahrenheita");
    EXPECT_EQ(m.end, 4u);
    m = slovenian_unit_after_number("5\xC2\xB0", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.suffix, "");
    // A letter straight after the sign or the percent blocks the match.
    EXPECT_EQ(slovenian_unit_after_number("5\xC2\xB0" "Cx", 1).unit, nullptr);
    EXPECT_EQ(slovenian_unit_after_number("5 %a", 1).unit, nullptr);
    // A unit abbreviation is a unit too, read as its noun; km/h takes the
    // second unit after "na".
    m = slovenian_unit_after_number("5 kg soli", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit->symbol, "kg");
    EXPECT_EQ(m.unit->many, "kilogramov");
    EXPECT_EQ(m.end, 4u);
    m = slovenian_unit_after_number("90 km/h.", 2);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.suffix, " na uro");
    EXPECT_EQ(m.end, 7u);
    // A null unit comes back for an abbreviation glued to more letters, a capital that is not a
    // unit, nothing after the space, or an offset past the text.
    EXPECT_EQ(slovenian_unit_after_number("5 kgx", 1).unit, nullptr);
    EXPECT_EQ(slovenian_unit_after_number("5 S", 1).unit, nullptr);
    EXPECT_EQ(slovenian_unit_after_number("5 ", 1).unit, nullptr);
    EXPECT_EQ(slovenian_unit_after_number("5", 9).unit, nullptr);
    // The two-byte space and the three-byte sign put end at 1 + 2 + 3 = 6, before the dot.
    m = slovenian_unit_after_number("5\xC2\xA0\xE2\x82\xAC.", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit, &unit(kUnitEuro));
    EXPECT_EQ(m.end, 6u);
    m = slovenian_unit_after_number("5$", 1);
    ASSERT_NE(m.unit, nullptr);
    EXPECT_EQ(m.unit->after_decimal, "dolarja");
}

// slovenian_range_left declines the first number of a range to match the second, using the word
// before the range and the noun after it. With "od", the noun sets the gender: "let" gives "enega"
// and "hiš" gives "ene". With no preposition, "knjig" gives "dve" and "let" gives "dva". "100"
// stays "sto", and "12" stays "dvanajst" beside "enim".
TEST(SlovenianAgreement, LeftSideOfARange) {
    struct {
        const char* left;
        const char* right;
        const char* previous;
        const char* next;
        const char* expected;
    } cases[] = {
        {"2", "petih", "od", "let", "dveh"},
        {"2", "petih", "v", "hišah", "dveh"},
        {"1", "petih", "od", "let", "enega"},
        {"1", "petih", "od", "hiš", "ene"},
        {"8", "desetimi", "z", "ljudmi", "osmimi"},
        {"2", "dvema", "k", "", "dvema"},
        {"3", "petim", "k", "", "trem"},
        {"1", "pet", "", "let", "en"},
        {"2", "pet", "", "knjig", "dve"},
        {"2", "pet", "", "let", "dva"},
        {"100", "petih", "od", "let", "sto"},
        {"12", "enim", "z", "", "dvanajst"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slovenian_range_left(kReader, c.left, c.right, c.previous, c.next), c.expected)
            << c.left << " " << c.right;
}

// slovenian_ordinal_ending returns an ending spelled the way slovenian_ordinal takes it, capital
// "O" included. It returns an empty string when the next word is not taken as a noun. The word
// before can change the case: "uri" alone gives "i" but "ih" after "od", and "razredu" gives "em"
// after "v" but "emu" after "k".
TEST(SlovenianAgreement, OrdinalEndings) {
    struct {
        const char* previous;
        const char* next;
        const char* next2;
        const char* expected;
    } cases[] = {
        {"", "maja", "", "ega"},
        {"", "tudi", "", ""},       // not a noun
        {"", "na", "", ""},         // too short
        {"", "deluje", "", ""},
        {"", "uri", "", "i"},       // a feminine stem: ura
        {"od", "uri", "", "ih"},
        {"v", "razredu", "", "em"},
        {"k", "razredu", "", "emu"},
        {"", "razreda", "", "ega"},  // genitive of a masculine noun
        {"je", "nagrada", "", "a"},
        {"dobil", "nagrado", "", "O"},
        {"", "mesto", "", "o"},
        {"", "leta", "", "a"},
        {"", "let", "", "ih"},
        {"", "nadstropje", "", "o"},
        {"", "poglavje", "", "o"},
        {"", "izdaje", "", "o"},
        {"", "tekme", "", "e"},
        {"", "del", "", "i"},
        {"", "stvar", "", "a"},
        {"", "razredom", "", "im"},
        {"z", "avtom", "", "im"},
        {"", "mestih", "", "ih"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(slovenian_ordinal_ending(c.previous, c.next, c.next2), c.expected)
            << c.previous << " " << c.next;
}

// Given the span of the digits and a further offset, it returns an ordinal only when a noun
// follows. Zero, no noun, nothing after the dot, or offsets past the text all give an empty
// string.
TEST(SlovenianAgreement, OrdinalBefore) {
    EXPECT_EQ(kReader.slovenian_ordinal_before("5. leta", 0, 1, 2), "petega");
    EXPECT_EQ(kReader.slovenian_ordinal_before("5. maja", 0, 1, 2), "petega");
    EXPECT_EQ(kReader.slovenian_ordinal_before("0. maja", 0, 1, 2), "");
    EXPECT_EQ(kReader.slovenian_ordinal_before("5. 3x", 0, 1, 2), "");
    EXPECT_EQ(kReader.slovenian_ordinal_before("5.", 0, 1, 2), "");
    EXPECT_EQ(kReader.slovenian_ordinal_before("5", 0, 4, 5), "");
}

// The compound prefix keeps the cardinal ("dva", "en") when the flag is true and takes the "o"
// form otherwise. Several words are run together, so "sto dva" gives "stodva".
TEST(SlovenianAgreement, CompoundPrefixClauseEndAndHours) {
    EXPECT_EQ(slovenian_compound_prefix("2", "dva", true), "dva");
    EXPECT_EQ(slovenian_compound_prefix("2", "dva", false), "dvo");
    EXPECT_EQ(slovenian_compound_prefix("1", "ena", true), "en");
    EXPECT_EQ(slovenian_compound_prefix("1", "ena", false), "eno");
    EXPECT_EQ(slovenian_compound_prefix("102", "sto dva", false), "stodva");
    // A clause ends at the end of the text, at a dot, or at the three-byte sign after a space. A
    // letter or an opening bracket does not end it.
    EXPECT_TRUE(is_clause_end("ob 5", 4));
    EXPECT_TRUE(is_clause_end("5.", 1));
    EXPECT_TRUE(is_clause_end("5 \xE2\x80\x94", 2));
    EXPECT_FALSE(is_clause_end("5 x", 2));
    EXPECT_FALSE(is_clause_end("5(", 1));
    // Genitive hours exist only for 1 to 24; 0 and 25 give an empty string.
    EXPECT_EQ(slovenian_hours_genitive(0), "");
    EXPECT_EQ(slovenian_hours_genitive(1), "enih");
    EXPECT_EQ(slovenian_hours_genitive(24), "štiriindvajsetih");
    EXPECT_EQ(slovenian_hours_genitive(25), "");
}

// slovenian_day_month replaces words on each call instead of appending to them, which is why the
// second check passes with the same string. For "5.7. zjutraj", end is 4, just past the closing
// dot. A trailing space is added when the next word touches the dot.
TEST(SlovenianAgreement, DayMonth) {
    std::string words;
    std::size_t end = 0;
    ASSERT_TRUE(slovenian_day_month(kReader, "5.7. zjutraj", 0, words, end));
    EXPECT_EQ(normalise(words), "petega <S> sedmega");
    EXPECT_EQ(end, 4u);
    ASSERT_TRUE(slovenian_day_month(kReader, "5.7.zjutraj", 0, words, end));
    EXPECT_EQ(normalise(words), "petega <S> sedmega ");
    // Before a capital the final dot is left unread, so end is 3.
    ASSERT_TRUE(slovenian_day_month(kReader, "5.7. Janez", 0, words, end));
    EXPECT_EQ(end, 3u);
    // With a joiner after a spaced date, another date must follow.
    EXPECT_FALSE(slovenian_day_month(kReader, "5. 7. in tako", 0, words, end));
    EXPECT_TRUE(slovenian_day_month(kReader, "5. 7. in 8. 9.", 0, words, end));
    EXPECT_TRUE(slovenian_day_month(kReader, "5.7. in tako", 0, words, end));
    EXPECT_FALSE(slovenian_day_month(kReader, "5.13.", 0, words, end));
}

// These counts fix the size of each shared word list. Adding or removing an entry means updating
// its number here.
TEST(SlovenianAgreement, WordListSizes) {
    const SlovenianWordSets& s = slovenian_word_sets();
    EXPECT_EQ(s.numbering_words.size(), 60u);
    EXPECT_EQ(s.label_words.size(), 62u);
    EXPECT_EQ(s.two_masculine_nouns.size(), 17u);
    EXPECT_EQ(s.je_plurals.size(), 17u);
    EXPECT_EQ(s.o_loanwords.size(), 10u);
    EXPECT_EQ(s.count_locative_prepositions.size(), 4u);
    EXPECT_EQ(s.count_clitics.size(), 28u);
    EXPECT_EQ(s.count_accusative_words.size(), 35u);
    EXPECT_EQ(s.month_genitives.size(), 12u);
    EXPECT_EQ(s.ordinal_a_context_words.size(), 29u);
    EXPECT_EQ(s.time_words_before.size(), 11u);
    EXPECT_EQ(s.time_words_after.size(), 10u);
    EXPECT_EQ(s.range_joiners.size(), 5u);
    EXPECT_EQ(s.date_joiners.size(), 6u);
    EXPECT_EQ(s.phone_context_words.size(), 25u);
    EXPECT_EQ(s.hour_words_after.size(), 24u);
}

}  // namespace
}  // namespace tralmek
