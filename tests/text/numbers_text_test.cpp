// Text and word tests around a number, and the number-reading word sets.
#include <gtest/gtest.h>

#include <string>

#include "text/number_nouns.h"
#include "text/number_text.h"
#include "text/number_word_sets.h"

namespace tralmek {
namespace {

// Any index at or past the end reads as 0 instead of touching memory, including the wrapped value
// of -1; for "ab", index 2 gives 0. digit_at is false out of range.
TEST(NumberText, ByteAccessorNeverReadsPastTheEnd) {
    const std::string_view t = "ab";
    EXPECT_EQ(byte_at(t, 0), 'a');
    EXPECT_EQ(byte_at(t, 2), 0);
    EXPECT_EQ(byte_at(t, static_cast<std::size_t>(-1)), 0);
    EXPECT_FALSE(digit_at(t, 100));
}

// From index 1, skip_spaces crosses the ASCII space, the tab and the three multi-byte spaces and
// lands on 'b' at size - 1. skip_spaces_back from there stops at 1, just after 'a'.
TEST(NumberText, Spaces) {
    const std::string t = "a \t\xC2\xA0\xE2\x80\x89\xE2\x80\xAF" "b";
    EXPECT_EQ(skip_spaces(t, 1), t.size() - 1);
    EXPECT_EQ(skip_spaces_back(t, t.size() - 1), 1u);
    // An all-space text goes back to 0. A start past the end ("ab", 10) is first clamped to the
    // size, 2.
    EXPECT_EQ(skip_spaces_back("   ", 3), 0u);
    EXPECT_EQ(skip_spaces_back("ab", 10), 2u);
    // A multi-byte space cut off by the end is not a space.
    EXPECT_EQ(skip_spaces("x\xC2", 1), 1u);
    EXPECT_EQ(skip_spaces("x\xE2\x80", 1), 1u);
    // trim_trailing_spaces removes trailing spaces and tabs together, in place.
    std::string s = "word \t ";
    trim_trailing_spaces(s);
    EXPECT_EQ(s, "word");
}

TEST(NumberText, RunsAndDecimalPoints) {
    // digit_run_end returns the index just past the last digit. A start past the end comes back
    // unchanged, so "12" from 5 gives 5.
    EXPECT_EQ(digit_run_end("12a", 0), 2u);
    EXPECT_EQ(digit_run_end("12", 5), 5u);
    // A comma or dot is a decimal point only with a digit on both sides: "3," and ",5" fail, and a
    // semicolon never counts.
    EXPECT_TRUE(is_decimal_point("3,5", 1));
    EXPECT_TRUE(is_decimal_point("3.5", 1));
    EXPECT_FALSE(is_decimal_point("3,", 1));
    EXPECT_FALSE(is_decimal_point(",5", 0));
    EXPECT_FALSE(is_decimal_point("3;5", 1));
    EXPECT_TRUE(is_letter_byte('a'));
    // Any UTF-8 lead byte such as 0xC5 counts as a letter byte, so letters like š are not split
    // from their word.
    EXPECT_TRUE(is_letter_byte(0xC5));
    EXPECT_FALSE(is_letter_byte('5'));
    // ascii_lower changes ASCII capitals only and leaves the two-byte Č as it is.
    EXPECT_EQ(ascii_lower("AbČ"), "abČ");
}

TEST(NumberText, RunValuesAndDashes) {
    // The range is [begin, end): "x0420y" from 1 to 5 reads "0420" as 420, and an empty range (0,
    // 0) reads 0.
    EXPECT_EQ(digit_run_value("x0420y", 1, 5), 420u);
    EXPECT_EQ(digit_run_value("7", 0, 0), 0u);
    // Only the first 18 digits count, so a long run cannot overflow.
    const std::string_view many = "123456789012345678999";
    // Of the 21 digits, the first 18 are kept and the trailing "999" is dropped.
    EXPECT_EQ(digit_run_value(many, 0, many.size()), 123456789012345678u);
    EXPECT_TRUE(dash_at("5\xE2\x80\x93" "6", 1));   // en dash
    EXPECT_TRUE(dash_at("5\xE2\x80\x94" "6", 1));   // em dash
    EXPECT_FALSE(dash_at("5\xE2\x88\x92" "6", 1));  // minus sign
    EXPECT_FALSE(dash_at("5\xE2\x80", 1));         // cut off by the end
    // Only the two dash characters count, so an ASCII hyphen between digits is not a dash here.
    EXPECT_FALSE(dash_at("5-6", 1));
}

// Sequences of one to four bytes are decoded. Every malformed sequence (truncated, a bad or stray
// continuation, a 0xFF lead) and an index at the end all give 0, so 0 also means "no code point".
TEST(NumberText, CodePoints) {
    EXPECT_EQ(utf8_code_point_at("a", 0), U'a');
    EXPECT_EQ(utf8_code_point_at("č", 0), U'č');
    EXPECT_EQ(utf8_code_point_at("€", 0), U'€');
    EXPECT_EQ(utf8_code_point_at("\xF0\x9F\x98\x80", 0), 0x1F600u);
    EXPECT_EQ(utf8_code_point_at("\xC4", 0), 0u);          // cut off
    EXPECT_EQ(utf8_code_point_at("\xC4x", 0), 0u);         // not a continuation
    EXPECT_EQ(utf8_code_point_at("\x80", 0), 0u);          // stray continuation
    EXPECT_EQ(utf8_code_point_at("\xFF\xFF\xFF\xFF", 0), 0u);
    EXPECT_EQ(utf8_code_point_at("a", 1), 0u);
}

// Lowercase letters outside ASCII count too, from Latin-1, extended Latin and Cyrillic. Capitals,
// symbols, digits, space and 0 do not.
TEST(NumberText, LowerLetters) {
    for (char32_t c : {U'a', U'z', U'č', U'ć', U'đ', U'š', U'ž', U'ß', U'é', U'ł', U'ж', U'ђ'})
        EXPECT_TRUE(is_lower_letter(c)) << static_cast<unsigned>(c);
    for (char32_t c : {U'A', U'Č', U'Š', U'Ž', U'Đ', U'÷', U'1', U' ', U'Ж', char32_t{0}})
        EXPECT_FALSE(is_lower_letter(c)) << static_cast<unsigned>(c);
}

TEST(NumberText, NextWord) {
    // From index 1, next_word skips the two-byte no-break space, so the word starts at 3. It keeps
    // the digit in "kg2" and stops at the ASCII space.
    const std::string t = "5\xC2\xA0kg2 x";
    const NextWord w = next_word(t, 1);
    EXPECT_EQ(w.word, "kg2");
    EXPECT_EQ(w.start, 3u);
    EXPECT_TRUE(w.starts_lower);
    // At the end of the text the word is empty and starts_lower is false. A capitalised word such
    // as "Knjiga" also gives false.
    const NextWord end = next_word("5", 1);
    EXPECT_TRUE(end.word.empty());
    EXPECT_FALSE(end.starts_lower);
    EXPECT_FALSE(next_word("5 Knjiga", 1).starts_lower);
}

TEST(NumberText, PrevWord) {
    // At index 0 there is no previous word, and every position field is 0. Only spaces before the
    // index also give an empty word.
    const PrevWord none = prev_word("5", 0);
    EXPECT_TRUE(none.word.empty());
    EXPECT_EQ(none.start + none.end + none.before, 0u);
    EXPECT_TRUE(prev_word("   5", 3).word.empty());
    // The word comes back lowercased even when its first letter is multi-byte ("Đaci" becomes
    // "đaci"), and capital records the original case.
    const PrevWord p = prev_word("Đaci 5", 5);
    EXPECT_EQ(p.word, "đaci");
    EXPECT_TRUE(p.capital);
    // The two spaces before index 4 are skipped: the word spans [0, 2) and before is 0.
    const PrevWord q = prev_word("od  2", 4);
    EXPECT_EQ(q.word, "od");
    EXPECT_FALSE(q.capital);
    EXPECT_EQ(q.start, 0u);
    EXPECT_EQ(q.end, 2u);
    EXPECT_EQ(q.before, 0u);
}

TEST(NumberText, LowerWord) {
    // Only the first letter is lowered, also when it is multi-byte, so "ŠKOLA" becomes "šKOLA". A
    // lone lead byte without its continuation is returned unchanged.
    EXPECT_EQ(lower_word("Škola"), "škola");
    EXPECT_EQ(lower_word("ŠKOLA"), "šKOLA");
    EXPECT_EQ(lower_word("kuća"), "kuća");
    EXPECT_EQ(lower_word("\xC5"), "\xC5");
    std::string w = "Žaba";
    // lower_first_letter works in place and reports true when it changed the word.
    EXPECT_TRUE(lower_first_letter(w));
    EXPECT_EQ(w, "žaba");
}

TEST(NumberText, LetterCodes) {
    // Given the index of the first digit, letter_code_start returns where the letter part of the
    // code begins, and sets clean.
    bool clean = false;
    EXPECT_EQ(letter_code_start("A4", 1, clean), 0u);
    EXPECT_TRUE(clean);
    // The opening parenthesis is not part of the code, so "(AB12)" with its digit at 3 starts at
    // 1.
    EXPECT_EQ(letter_code_start("(AB12) x", 3, clean), 1u);
    EXPECT_TRUE(clean);
    // Rejected cases return 0 here: three letters, letters glued to a lowercase letter before
    // them, a digit run starting with 0, eight digits, and a decimal number.
    EXPECT_FALSE(letter_code_start("ABC4", 3, clean));
    EXPECT_FALSE(letter_code_start("xA4", 2, clean));
    EXPECT_FALSE(letter_code_start("A04", 1, clean));
    EXPECT_FALSE(letter_code_start("A12345678", 1, clean));
    EXPECT_FALSE(letter_code_start("A4.5", 1, clean));
    // The code is still found when letters follow its digits, but clean is cleared.
    EXPECT_EQ(letter_code_start("A4km", 1, clean), 0u);
    EXPECT_FALSE(clean);
    // After "vidi" and the two-byte no-break space, E sits at 6. A trailing dot keeps the code
    // clean.
    EXPECT_EQ(letter_code_start("vidi\xC2\xA0" "E45.", 7, clean), 6u);
    EXPECT_TRUE(clean);
}

TEST(NumberNouns, MonthsAndGenders) {
    // Genitive month names of both languages are recognised, but the nominative "svibanj" is not.
    EXPECT_TRUE(is_month_genitive("svibnja"));
    EXPECT_TRUE(is_month_genitive("avgusta"));
    EXPECT_FALSE(is_month_genitive("svibanj"));
    EXPECT_TRUE(is_neuter_e_noun("polje"));
    EXPECT_TRUE(is_neuter_e_noun("vrijeme"));
    EXPECT_FALSE(is_neuter_e_noun("linije"));
    EXPECT_FALSE(is_neuter_e_noun("knjige"));
    EXPECT_TRUE(is_feminine_consonant_noun("kost"));
    EXPECT_FALSE(is_feminine_consonant_noun("most"));
    EXPECT_TRUE(is_feminine_consonant_noun("radost"));
    EXPECT_TRUE(is_feminine_consonant_noun("momčad"));
    EXPECT_FALSE(is_feminine_consonant_noun("grad"));
    EXPECT_TRUE(is_slovenian_feminine_noun("stvar"));
    EXPECT_TRUE(is_slovenian_feminine_noun("molitev"));
    EXPECT_TRUE(is_slovenian_feminine_noun("mladost"));
    EXPECT_FALSE(is_slovenian_feminine_noun("gost"));
}

TEST(NumberNouns, SlovenianNeuter) {
    // The second argument is the word that follows. On its own, "avto" is not neuter although it
    // ends in -o.
    EXPECT_TRUE(is_slovenian_neuter_noun("mesto", ""));
    EXPECT_FALSE(is_slovenian_neuter_noun("avto", ""));
    // A following word in -o decides by itself.
    EXPECT_FALSE(is_slovenian_neuter_noun("mesto", "avto"));
    EXPECT_TRUE(is_slovenian_neuter_noun("staro", "mesto"));
    EXPECT_TRUE(is_slovenian_neuter_noun("veliko", "poslopje"));
    // A following word that is not a noun, such as "deluje", gives false even though it ends in
    // -e. "5kilo" does not start with a letter, so "mesto" still decides.
    EXPECT_FALSE(is_slovenian_neuter_noun("x", "deluje"));
    EXPECT_TRUE(is_slovenian_neuter_noun("x", "igrišče"));
    EXPECT_TRUE(is_slovenian_neuter_noun("mesto", "5kilo"));
}

TEST(NumberNouns, EndingsFromFeminineStems) {
    // The three false flags read Croatian forms: "godinu" gives "u", "godinom" gives "Om" and
    // "godinama" gives "im". For "minuti" the answer follows the flags: "oj" with none set, "im"
    // with the fourth and "ih" with the third.
    EXPECT_EQ(ending_from_stem("godinu", false, false, false), "u");
    EXPECT_EQ(ending_from_stem("godinom", false, false, false), "Om");
    EXPECT_EQ(ending_from_stem("godinama", false, false, false), "im");
    EXPECT_EQ(ending_from_stem("minuti", false, false, false), "oj");
    EXPECT_EQ(ending_from_stem("minuti", false, false, true), "im");
    EXPECT_EQ(ending_from_stem("minuti", false, true, false), "ih");
    // Forms that are not recognised, including a one-letter word, give an empty ending.
    EXPECT_EQ(ending_from_stem("grada", false, false, false), "");
    EXPECT_EQ(ending_from_stem("a", false, false, false), "");
    // With the first flag set, the forms tested ("uro", "urah", "urami", "hiše") map to "O", "ih",
    // "imi" and "e".
    EXPECT_EQ(ending_from_stem("uro", true, false, false), "O");
    EXPECT_EQ(ending_from_stem("urah", true, false, false), "ih");
    EXPECT_EQ(ending_from_stem("urami", true, false, false), "imi");
    EXPECT_EQ(ending_from_stem("hiše", true, false, false), "e");
}

TEST(NumberNouns, CompoundPrefix) {
    // Hundreds words are kept whole. A multi-word number is joined without its space and its last
    // word takes the -o form, so "dvadeset jedan" becomes "dvadesetjedno". The flag only picks
    // "četvero" over "četvoro" for four.
    EXPECT_EQ(compound_prefix("sto", true), "sto");
    EXPECT_EQ(compound_prefix("dvjesto", true), "dvjesto");
    EXPECT_EQ(compound_prefix("dvadeset jedan", true), "dvadesetjedno");
    EXPECT_EQ(compound_prefix("pet", true), "peto");
    EXPECT_EQ(compound_prefix("četiri", true), "četvero");
    EXPECT_EQ(compound_prefix("četiri", false), "četvoro");
    EXPECT_EQ(compound_prefix("dvadeset pet", false), "dvadesetpeto");
    EXPECT_EQ(compound_prefix("osam", false), "osmo");
}

TEST(NumberWordSets, SizesAndMembers) {
    // The sizes are pinned, so adding or removing a word in any set makes this test fail until its
    // count is updated.
    const NumberWordSets& s = number_word_sets();
    const struct {
        const WordSet& set;
        std::size_t size;
    } sizes[] = {
        {s.slovenian_genitive_prepositions, 19}, {s.slovenian_locative_prepositions, 6},
        {s.slovenian_instrumental_prepositions, 7}, {s.slovenian_dative_prepositions, 4},
        {s.slovenian_non_nouns, 120},            {s.slovenian_feminine_i_stems, 186},
        {s.slovenian_units, 36},                 {s.slovenian_feminine_units, 6},
        {s.hr_genitive_prepositions, 42},        {s.hr_locative_prepositions, 5},
        {s.hr_dative_prepositions, 5},           {s.hr_instrumental_prepositions, 8},
        {s.hr_non_nouns, 175},                   {s.hr_label_words, 112},
        {s.hr_feminine_i_stems, 108},            {s.hr_indeclinable_o_nouns, 22},
        {s.hr_units, 45},                        {s.hr_feminine_units, 7},
    };
    for (const auto& c : sizes) EXPECT_EQ(c.set.size(), c.size);

    EXPECT_TRUE(s.hr_units.contains("km"));
    EXPECT_TRUE(s.hr_feminine_units.contains("km"));
    // Each of these five prepositions must be in a Slovenian case set and also in the non-noun
    // set, so it is never taken for the noun after a number.
    for (const char* w : {"pri", "pod", "nad", "pred", "med"}) {
        const bool in_preposition_set = s.slovenian_locative_prepositions.contains(w) ||
                                        s.slovenian_instrumental_prepositions.contains(w);
        EXPECT_TRUE(in_preposition_set) << w;
        EXPECT_TRUE(s.slovenian_non_nouns.contains(w)) << w;
    }
    EXPECT_TRUE(s.hr_label_words.contains("stranica"));
    // Lookups are case-sensitive: the capitalised "Stranica" is not a label word.
    EXPECT_FALSE(s.hr_label_words.contains("Stranica"));
    EXPECT_TRUE(s.slovenian_feminine_i_stems.contains("jasli"));
    EXPECT_TRUE(s.hr_genitive_prepositions.contains("između"));
}

TEST(NumberWordSets, Separators) {
    // Both separators are padded with a space on each side. part_separator returns a reference to
    // the one stored in the shared word sets, not a copy.
    EXPECT_EQ(part_separator(), " \xEF\xB7\x90 ");
    EXPECT_EQ(code_separator(), " \xEF\xB7\x92 ");
    EXPECT_EQ(&part_separator(), &number_word_sets().part_separator);
}

}  // namespace
}  // namespace tralmek
