/*
 * Checks how InflectionProcessor cuts text into clauses and what it attaches to each. analyze_text
 * returns segments of UTF-32 text, each with a punctuation mark, an inflection and a sentence-end
 * flag; the table test turns the text back into UTF-8 to compare it with literals.
 * punct_to_inflection and the pause getters are checked on their own as mappings from a
 * punctuation value, and the last test feeds long runs of marks and invalid bytes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/inflection_processor.h"
#include "text/phoneme_mapper.h"

namespace tralmek {
namespace {

// One expected clause: its text without the mark that ended it, and that mark as Punctuation's
// integer value, as in 1 comma, 2 period, 3 question, 4 exclamation, 5 semicolon, 6 colon, 7
// ellipsis and 0 none.
struct Clause {
    std::string text;
    int punctuation;
};

// Each call builds its own processor, and the segment text goes from UTF-32 back to UTF-8.
std::vector<Clause> cut(const std::string& text) {
    std::vector<Clause> out;
    for (const TextSegment& s : InflectionProcessor().analyze_text(text))
        out.push_back({PhonemeMapper::utf32_to_utf8(s.text), static_cast<int>(s.punctuation)});
    return out;
}

struct Case {
    const char* input;
    std::vector<Clause> expected;
};

class ClauseCutting : public ::testing::TestWithParam<Case> {};

TEST_P(ClauseCutting, Cuts) {
    const Case& c = GetParam();
    const std::vector<Clause> got = cut(c.input);
    // Size is asserted first so the loop below never indexes past either vector.
    ASSERT_EQ(got.size(), c.expected.size()) << c.input;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, c.expected[i].text) << c.input << " clause " << i;
        EXPECT_EQ(got[i].punctuation, c.expected[i].punctuation) << c.input << " clause " << i;
    }
}

// Spaces after a mark go into the next clause and the marks are dropped, so text of only marks
// gives no clause while a clause of only spaces is kept. Runs of marks fold into one: "?!" is a
// question, and "...", "?..." and "…" are an ellipsis, but two dots are a period. A comma or dot
// between digits, a dot with letters on both sides, a leading dot and short abbreviations do not
// cut. A closing quote or bracket after the mark starts the next clause.
INSTANTIATE_TEST_SUITE_P(
    Table, ClauseCutting,
    ::testing::Values(
        Case{"", {}},
        Case{"Hello, world.", {{"Hello", 1}, {" world", 2}}},
        Case{"Really?!", {{"Really", 3}}},
        Case{"Wait!!!", {{"Wait", 4}}},
        Case{"So...", {{"So", 7}}},
        Case{"Why?...", {{"Why", 7}}},
        Case{"Hm.. da", {{"Hm", 2}, {" da", 0}}},
        Case{"Tako\u2026dalje", {{"Tako", 7}, {"dalje", 0}}},
        Case{"3,5 i a,b", {{"3,5 i a,b", 0}}},
        Case{"d.o.o. je", {{"d.o.o", 2}, {" je", 0}}},
        Case{"abc.de x", {{"abc.de x", 0}}},
        Case{"abc.DE x", {{"abc.DE x", 0}}},
        // A dot between two letters belongs to a file or object name.
        Case{"abc.De x", {{"abc.De x", 0}}},
        Case{"abc.abcdef", {{"abc.abcdef", 0}}},
        Case{"Pokreni gschemas.compiled sada.", {{"Pokreni gschemas.compiled sada", 2}}},
        Case{"org.freedesktop.DBus.Properties je tu", {{"org.freedesktop.DBus.Properties je tu", 0}}},
        Case{"datoteke .desktop i .Xresources", {{"datoteke .desktop i .Xresources", 0}}},
        Case{"Gotovo. .desktop", {{"Gotovo", 2}, {" .desktop", 0}}},
        Case{"abc.12", {{"abc", 2}, {"12", 0}}},
        Case{"U.S.A.", {{"U.S.A", 2}}},
        Case{"Rekao je \"Da.\" Onda", {{"Rekao je \"Da", 2}, {"\" Onda", 0}}},
        Case{"Pitao je: \"Dolaziš li?\" Nisam znao.",
             {{"Pitao je", 6}, {" \"Dolaziš li", 3}, {"\" Nisam znao", 2}}},
        // Glued to "”" the period would pass for a dot inside a short word.
        Case{"Rekao je „Da.” Onda", {{"Rekao je „Da", 2}, {"” Onda", 0}}},
        Case{"Prvi odlomak.\n\nDrugi", {{"Prvi odlomak", 2}, {"Drugi", 0}}},
        Case{"Prvi red\n\n   \nDrugi red", {{"Prvi red", 8}, {"Drugi red", 0}}},
        Case{"Kraj. ", {{"Kraj", 2}, {" ", 0}}},
        Case{"Kraj.\nDalje", {{"Kraj", 2}, {"Dalje", 0}}},
        Case{"!!!", {}},
        Case{"A. , b", {{"A", 2}, {" ", 1}, {" b", 0}}},
        Case{"jedan: dva; tri", {{"jedan", 6}, {" dva", 5}, {" tri", 0}}},
        // Initials before a name stay in the clause: first in the clause,
        // after another initial or after a capitalised word.
        Case{"J. R. R. Tolkien je pisac.", {{"J. R. R. Tolkien je pisac", 2}}},
        Case{"Pisac A. G. Matoš.", {{"Pisac A. G. Matoš", 2}}},
        Case{"Ј. Р. Р. Толкин", {{"Ј. Р. Р. Толкин", 0}}},
        Case{"I. Horvat", {{"I. Horvat", 0}}},
        Case{"Ivan V. Horvat i J.R. Ewing", {{"Ivan V. Horvat i J.R. Ewing", 0}}},
        Case{"Reci: „A. Horvat”", {{"Reci", 6}, {" „A. Horvat”", 0}}},
        // ... but after a lower-case word the letter ends its sentence.
        Case{"Uzmi vitamin C. Zatim spavaj.", {{"Uzmi vitamin C", 2}, {" Zatim spavaj", 2}}},
        Case{"Dobio je ocjenu A. Sutra ide.", {{"Dobio je ocjenu A", 2}, {" Sutra ide", 2}}},
        Case{"Vitamin C. zatim", {{"Vitamin C", 2}, {" zatim", 0}}},
        Case{"A.\nHorvat", {{"A", 2}, {"Horvat", 0}}},
        Case{"Ocjena 5. Horvat", {{"Ocjena 5", 2}, {" Horvat", 0}}},
        // "maks." runs on unless a capital follows.
        Case{"maks. veličina i Maks. broj", {{"maks. veličina i Maks. broj", 0}}},
        Case{"макс. величина", {{"макс. величина", 0}}},
        Case{"Stavi na maks. Zatim", {{"Stavi na maks", 2}, {" Zatim", 0}}},
        Case{"Stavi na maks.", {{"Stavi na maks", 2}}},
        Case{"Maks. Horvat", {{"Maks", 2}, {" Horvat", 0}}},
        // So does any short lower-case abbreviation before a lower-case word,
        // a number, "=" or a bracket opening on one of them; a word ending in
        // a vowel or longer than four letters is no abbreviation.
        Case{"Vidi komp. os. za detalje", {{"Vidi komp. os. za detalje", 0}}},
        Case{"Rec. 709 i c. 27", {{"Rec. 709 i c. 27", 0}}},
        Case{"min.=5 i maks. =6 ili min. −3", {{"min.=5 i maks. =6 ili min. −3", 0}}},
        Case{"str. (vidi) i pogl. [2]", {{"str. (vidi) i pogl. [2]", 0}}},
        Case{"Gotovo je. (Vidi dolje.)", {{"Gotovo je", 2}, {" (Vidi dolje", 2}, {")", 0}}},
        Case{"To je sve. - Da", {{"To je sve", 2}, {" - Da", 0}}},
        Case{"Napisao je knjigu. 5 puta", {{"Napisao je knjigu", 2}, {" 5 puta", 0}}},
        Case{"ena, dve. tri", {{"ena", 1}, {" dve", 2}, {" tri", 0}}},
        Case{"danes. oziroma", {{"danes", 2}, {" oziroma", 0}}},
        Case{"Vidi NATO. za", {{"Vidi NATO", 2}, {" za", 0}}},
        // A question in brackets asks only itself.
        Case{"Fali podataka (možda je odsječena?)",
             {{"Fali podataka ", 1}, {"(možda je odsječena", 3}, {")", 0}}},
        Case{"(Je li odsječena?) Da.", {{"(Je li odsječena", 3}, {") Da", 2}}},
        Case{"Fali (vidi dolje) ili je kraj?", {{"Fali (vidi dolje) ili je kraj", 3}}},
        Case{"Fali (vidi) ili (kraj?)", {{"Fali (vidi) ili ", 1}, {"(kraj", 3}, {")", 0}}}));

// The comma clause continues and is no sentence end, the period clause is final and ends the
// sentence, and the unmarked tail has neither; the newline right after the period adds no clause,
// leaving three.
TEST(ClauseSegmenter, SegmentFields) {
    const auto segs = InflectionProcessor().analyze_text("Hello, world.\nNext");
    ASSERT_EQ(segs.size(), 3u);
    EXPECT_EQ(segs[0].inflection, Inflection::Continuation);
    EXPECT_FALSE(segs[0].sentence_end);
    EXPECT_EQ(segs[1].inflection, Inflection::Final);
    EXPECT_TRUE(segs[1].sentence_end);
    EXPECT_EQ(segs[2].punctuation, Punctuation::None);
    EXPECT_EQ(segs[2].inflection, Inflection::None);

    // A lone newline cuts the clause but neither ends the sentence nor sets an inflection.
    const auto lines = InflectionProcessor().analyze_text("a\nb");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].punctuation, Punctuation::LineBreak);
    EXPECT_EQ(lines[0].inflection, Inflection::None);
    EXPECT_FALSE(lines[0].sentence_end);
}

TEST(ClauseSegmenter, InflectionAndPauses) {
    const Inflection expected[] = {Inflection::None,        Inflection::Continuation,
                                   Inflection::Final,       Inflection::Question,
                                   Inflection::Exclamation, Inflection::Continuation,
                                   Inflection::None,        Inflection::Final,
                                   Inflection::None,        Inflection::None};
    // p is the raw Punctuation value: semicolon behaves like comma and ellipsis like period, while
    // colon and values 8 and 9 give no inflection.
    for (int p = 0; p < 10; ++p)
        EXPECT_EQ(InflectionProcessor::punct_to_inflection(static_cast<Punctuation>(p)),
                  expected[p])
            << p;

    InflectionProcessor ip;
    ip.set_pause_settings({300, 150, 700, 5000});
    // Spelling reads back 2000 though 5000 was passed, so the setter caps it. Colon and semicolon
    // share one pause, ellipsis and question another, and a line break a third.
    EXPECT_EQ(ip.pause_settings().spelling, 2000u);
    EXPECT_EQ(ip.get_pause_duration(Punctuation::Colon), 150u);
    EXPECT_EQ(ip.get_pause_duration(Punctuation::Semicolon), 150u);
    EXPECT_EQ(ip.get_pause_duration(Punctuation::Ellipsis), 300u);
    EXPECT_EQ(ip.get_pause_duration(Punctuation::Question), 300u);
    EXPECT_EQ(ip.get_pause_duration(Punctuation::LineBreak), 700u);
    EXPECT_EQ(ip.get_pause_duration(Punctuation::None), 0u);
    EXPECT_EQ(ip.get_pause_duration(static_cast<Punctuation>(9)), 0u);
    EXPECT_EQ(InflectionProcessor::get_default_pause_duration(Punctuation::None), 0u);
    EXPECT_EQ(InflectionProcessor::get_default_pause_duration(Punctuation::LineBreak), 100u);
    EXPECT_EQ(InflectionProcessor::get_default_pause_duration(static_cast<Punctuation>(9)), 0u);
}

// A 200,000-dot run ending in a lone non-ASCII byte, and a 20,000-fold mix of marks, newlines and
// invalid bytes, must not throw; the mix must still yield clauses.
TEST(ClauseSegmenter, HostileInputDoesNotCrash) {
    std::string big(200000, '.');
    big += "a\xC5";
    EXPECT_NO_THROW(InflectionProcessor().analyze_text(big));
    std::string mixed;
    for (int i = 0; i < 20000; ++i) mixed += "a.b?\n\x80\xFF ";
    EXPECT_FALSE(InflectionProcessor().analyze_text(mixed).empty());
}

}  // namespace
}  // namespace tralmek
