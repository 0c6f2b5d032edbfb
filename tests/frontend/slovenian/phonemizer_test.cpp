// The Slovenian phonemizer: where a word's reading comes from, the letter map,
// the stress rules and the finishing of vowels and final l.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/phone_table.h"
#include "frontend/slovenian/lexicon.h"
#include "frontend/slovenian/phonemizer.h"
#include "frontend/slovenian/phonemizer_steps.h"
#include "text/phoneme_mapper.h"

namespace tralmek::formant::slovenian {
namespace {

std::string u8(const std::u32string& s) { return PhonemeMapper::utf32_to_utf8(s); }

// "P EH: R OH": a colon marks a long phone, a quote the syllabic-r mark.
std::string render(const WordPhones& w) {
    std::string out;
    for (const Phone& p : w.phones) {
        if (!out.empty()) out += ' ';
        out += ph_name(p.ph);
        if (p.is_long) out += ':';
        if (p.syllabic) out += '\'';
    }
    return out;
}

// Rule-path words must not be in the built-in lexicon, or the case would test
// the lexicon instead of the rules.
bool in_builtin_lexicon(const std::u32string& word) {
    std::u32string reading;
    std::size_t length = 0;
    return builtin_lexicon().find_exact(word, reading) ||
           builtin_lexicon().find_stem(word, length, reading);
}

struct Case {
    std::u32string word;
    Capital capital;
    const char* phones;
    int stressed;
};

void check(const Case& c, const WordPhones& w) {
    EXPECT_EQ(render(w), c.phones) << u8(c.word);
    EXPECT_EQ(w.stressed, c.stressed) << u8(c.word);
    ASSERT_EQ(w.letter_of_phone.size(), w.phones.size());
    for (const Phone& p : w.phones) EXPECT_EQ(p.accent, 0);
}

void check_rule_path(const Case& c, bool spelled) {
    ASSERT_FALSE(in_builtin_lexicon(c.word)) << u8(c.word) << " is in the lexicon now";
    WordPhones w;
    w.stressed = 99;  // cleared on entry
    phonemize(c.word, {}, nullptr, spelled, w, nullptr, c.capital);
    check(c, w);
}

TEST(SlovenianPhonemizer, TypedAccentsWinOverEveryLexicon) {
    Lexicon user;
    ASSERT_TRUE(user.add(U"peró"));
    WordPhones w;
    // A circumflex typed on the e of pero.
    phonemize(U"pero", {0, 7, 0, 0}, &user, false, w, U"péro", Capital::kNone);
    check({U"pero", Capital::kNone, "P EH: R OH", 0}, w);
    // An acute on o: long, closed, stressed there.
    phonemize(U"pero", {0, 0, 0, 11}, &user, false, w, nullptr, Capital::kNone);
    check({U"pero", Capital::kNone, "P EH R OO:", 1}, w);
}

TEST(SlovenianPhonemizer, UserLexiconThenReadingThenBuiltIn) {
    ASSERT_TRUE(in_builtin_lexicon(U"hiša"));  // híša
    Lexicon user;
    ASSERT_TRUE(user.add(U"hišá"));
    WordPhones w;
    phonemize(U"hiša", {}, &user, false, w, U"hìša", Capital::kNone);
    check({U"hiša", Capital::kNone, "H I SH A:", 1}, w);
    phonemize(U"hiša", {}, nullptr, false, w, U"hìša", Capital::kNone);
    check({U"hiša", Capital::kNone, "H I SH A", 0}, w);
    phonemize(U"hiša", {}, nullptr, false, w, nullptr, Capital::kNone);
    check({U"hiša", Capital::kNone, "H I: SH A", 0}, w);
    // A spelled token takes neither the user lexicon nor the reading.
    phonemize(U"hiša", {}, &user, true, w, U"hìša", Capital::kNone);
    check({U"hiša", Capital::kNone, "H I: SH A", 0}, w);
}

TEST(SlovenianPhonemizer, LettersAndRules) {
    const Case cases[] = {
        // Word-initial v before a consonant is a syllabic u that the rules skip.
        {U"vpisati", Capital::kNone, "U P I S A: T I", 2},
        {U"vdova", Capital::kNone, "U D OO: V A", 1},
        {U"vrt", Capital::kNone, "V AX R' T", 0},
        {U"polje", Capital::kNone, "P OO: L J EH", 0},
        // -ir- before a vowel; -ovati; -ović in a name.
        {U"organizirati", Capital::kNone, "OH R G A N I Z I: R A T I", 3},
        {U"kupovati", Capital::kNone, "K U P OH V A: T I", 2},
        {U"petrović", Capital::kInside, "P EE: T R OH V I TJ", 0},
        {U"petrović", Capital::kClauseStart, "P EE: T R OH V I TJ", 0},
        // No rule: the penultimate of two candidates.
        {U"kasa", Capital::kNone, "K A: S A", 0},
        // Final l: [w] after a vowel unless the stress is final in a longer word.
        {U"bral", Capital::kNone, "B R A: W", 0},
        {U"kopal", Capital::kNone, "K OO: P A W", 0},
        {U"angel", Capital::kNone, "A: N G AX L", 0},
        {U"email", Capital::kNone, "EH M A: I L", 1},
        // A capitalised word in -el without a reading keeps [l].
        {U"bregel", Capital::kInside, "B R EE: G AX L", 0},
        {U"bregel", Capital::kNone, "B R EE: G AX W", 0},
    };
    for (const Case& c : cases) check_rule_path(c, false);
}

TEST(SlovenianPhonemizer, RulesNeverStressTheSyllabicU) {
    // vprašati is in the lexicon, so its rule is checked on the steps.
    LetterString s;
    s.letters = U"vprašati";
    s.flags.assign(s.letters.size(), 0);
    WordPhones w;
    std::int32_t non_candidate = -1;
    map_letters(s, w, non_candidate);
    EXPECT_EQ(render(w), "U P R A SH A T I");
    EXPECT_EQ(non_candidate, 0);
    EXPECT_EQ(stress_by_rules(s, w, non_candidate, Capital::kNone), 2);
}

TEST(SlovenianPhonemizer, LetterMapWithReadings) {
    const struct {
        std::u32string word;
        const char32_t* reading;
        const char* phones;
        int stressed;
    } cases[] = {
        {U"vlak", U"vlák", "W L A: K", 0},
        {U"konj", U"kônj", "K OH: N", 0},
        {U"polje", U"pôlje", "P OH: L J EH", 0},
        {U"delal", U"délaw", "D EE: L A W", 0},
        {U"džungla", U"džúngla", "DZH U: N G L A", 0},
        {U"radio", U"rádio", "R A: D I J OH", 0},
        // A hard l stays [l] before a consonant, where an l after i is [w].
        {U"številka", U"števíłka", "SH T EH V I: L K A", 1},
        {U"bilka", U"bíwka", "B I: W K A", 0},
    };
    for (const auto& c : cases) {
        WordPhones w;
        phonemize(c.word, {}, nullptr, false, w, c.reading, Capital::kNone);
        check({c.word, Capital::kNone, c.phones, c.stressed}, w);
    }
    // No j glide after i when the vowel after it is outside a stem's reading.
    Lexicon user;
    ASSERT_TRUE(user.add(U"rádi*"));
    WordPhones w;
    phonemize(U"radio", {}, &user, false, w, nullptr, Capital::kNone);
    check({U"radio", Capital::kNone, "R A: D I OH", 0}, w);
}

TEST(SlovenianPhonemizer, LexiconReadingsAndStems) {
    WordPhones w;
    // stol is always [w], whatever its reading.
    phonemize(U"stol", {}, nullptr, false, w, U"stól", Capital::kNone);
    check({U"stol", Capital::kNone, "S T OO: W", 0}, w);
    // Final stress of a longer word keeps [l].
    Lexicon user;
    ASSERT_TRUE(user.add(U"hotél"));
    ASSERT_TRUE(user.add(U"bra*"));
    phonemize(U"hotel", {}, &user, false, w, nullptr, Capital::kNone);
    check({U"hotel", Capital::kNone, "H OH T EE: L", 1}, w);
    // A stem without stress: the l + c after it stresses its last vowel.
    phonemize(U"bralca", {}, &user, false, w, nullptr, Capital::kNone);
    check({U"bralca", Capital::kNone, "B R A: L C A", 0}, w);
    // A lone final l after the stem's vowel is [w].
    ASSERT_TRUE(user.add(U"dêla*"));
    phonemize(U"delal", {}, &user, false, w, nullptr, Capital::kNone);
    check({U"delal", Capital::kNone, "D EH: L A W", 0}, w);
    // "lišč" after a stem draws the stress onto its i.
    ASSERT_TRUE(user.add(U"igrá*"));
    phonemize(U"igrališče", {}, &user, false, w, nullptr, Capital::kNone);
    check({U"igrališče", Capital::kNone, "I G R A L I: SH CH EH", 2}, w);
    // A reading that does not parse is ignored: the rules read the word.
    phonemize(U"kasa", {}, nullptr, false, w, U"k'", Capital::kNone);
    check({U"kasa", Capital::kNone, "K A: S A", 0}, w);
}

TEST(SlovenianPhonemizer, SpelledLetterNames) {
    const Case cases[] = {
        {U"ef", Capital::kNone, "EH F", 0},    // stressed vowel not last: short, open
        {U"be", Capital::kNone, "B EE:", 0},   // ends in its vowel: long, closed
        {U"ka", Capital::kNone, "K A:", 0},
        {U"el", Capital::kNone, "EH L", 0},    // a letter name keeps its l
    };
    for (const Case& c : cases) check_rule_path(c, true);
}

TEST(SlovenianPhonemizer, WordWithoutVowels) {
    WordPhones w;
    phonemize(U"psst", {}, nullptr, false, w, nullptr, Capital::kNone);
    EXPECT_EQ(render(w), "P S S T");
    EXPECT_EQ(w.stressed, -1);
    phonemize(U"", {}, nullptr, false, w, nullptr, Capital::kNone);
    EXPECT_TRUE(w.phones.empty());
    EXPECT_EQ(w.stressed, -1);
}

}  // namespace
}  // namespace tralmek::formant::slovenian
