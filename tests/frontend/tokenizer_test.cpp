/*
 * Tests how raw text becomes tokens and how those tokens are then read aloud. `tokenize_text`
 * turns UTF-32 text into lower-case letter tokens with flags for capitals, accent marks, initials,
 * breaks and hyphens, and it names symbols in the voice language. `expand_spelled` then replaces
 * tokens that should be spelled with letter names, or with letter-sound tokens when asked. The
 * small helpers at the top convert from UTF-8 and join the token letters back into one string, so
 * most expectations are plain space-separated words. The later tests call the acronym and letter
 * helpers directly, and check that the `Frontend` members give the same result as the free
 * functions.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"
#include "frontend/tokenizer.h"

namespace tralmek::formant {
namespace {

using namespace test;

// Joins the letters of each token with single spaces, so the result never starts or ends with a
// space and is empty when there are no tokens; a failing case can then be compared as one readable
// string.
std::string words(const std::vector<Token>& tokens) {
    std::string out;
    for (const Token& t : tokens) {
        if (!out.empty()) out += ' ';
        out += u8(t.letters);
    }
    return out;
}

// Converts the UTF-8 literal to UTF-32 and tokenizes only, with no spelling expansion; Croatian is
// the default so most cases can leave the language out.
std::vector<Token> tokenize(const char* text, VoiceLanguage language = VoiceLanguage::Croatian) {
    return tokenize_text(u32(text), language);
}

// Runs the full two-step path of tokenizing and then spelling expansion. When `letter_sounds` is
// true, single consonant letters become letter-sound tokens instead of letter names.
std::vector<Token> read(const char* text, VoiceLanguage language = VoiceLanguage::Croatian,
                        bool letter_sounds = false) {
    return expand_spelled(tokenize_text(u32(text), language), language, letter_sounds);
}

// Digits split a word and are not named, apostrophes join their neighbours, symbols become words
// in the chosen language, and separators such as "//" vanish. Foreign letters fold to base
// letters, for example "straße" becomes "strase" and "Łódź" becomes "lodz". Input that is empty,
// blank or only a combining mark gives no tokens.
TEST(Tokenizer, WordsSymbolsAndDroppedCharacters) {
    struct Case {
        const char* text;
        VoiceLanguage language;
        const char* words;
    } cases[] = {
        {"Dobar dan, svijete", VoiceLanguage::Croatian, "dobar dan svijete"},
        {"ab12cd", VoiceLanguage::Croatian, "ab cd"},
        {"rock'n'roll", VoiceLanguage::Croatian, "rocknroll"},
        {"rock\u2019n", VoiceLanguage::Croatian, "rockn"},
        {"5 % i 3 € + 2 = 7", VoiceLanguage::Croatian, "posto i eura plus jednako"},
        {"3 € i 4 °", VoiceLanguage::Serbian, "evra i stepeni"},
        {"3 € i 4 °", VoiceLanguage::Bosnian, "evra i stepeni"},
        {"3 € i 4 °", VoiceLanguage::Croatian, "eura i stupnjeva"},
        {"ja@mail", VoiceLanguage::Croatian, "ja et mail"},
        {"5 $ & more", VoiceLanguage::Croatian, "dolara i more"},
        {"a:b", VoiceLanguage::Croatian, "a dvotočka b"},
        {"ab:b", VoiceLanguage::Serbian, "ab dvotačka b"},
        {"bravo!", VoiceLanguage::Croatian, "bravo uskličnik"},
        {"bravo!", VoiceLanguage::Serbian, "bravo uzvičnik"},
        {"x\u2024y", VoiceLanguage::Croatian, "x točka y"},
        {"ab.cd", VoiceLanguage::Slovenian, "ab pika cd"},
        {"http://www", VoiceLanguage::Croatian, "http www"},
        {"ÁÉ", VoiceLanguage::Croatian, "ae"},
        {"straße", VoiceLanguage::Croatian, "strase"},
        {"\u01C6ep", VoiceLanguage::Croatian, "džep"},
        {"Łódź", VoiceLanguage::Croatian, "lodz"},
        {"   ", VoiceLanguage::Croatian, ""},
        {"", VoiceLanguage::Croatian, ""},
        {"\u0301", VoiceLanguage::Croatian, ""},
    };
    // Streaming `c.text` after the check prints the input of any case that fails.
    for (const Case& c : cases) EXPECT_EQ(words(tokenize(c.text, c.language)), c.words) << c.text;
}

// 49 letters give one full token of `kMaxTokenLetters` letters and a second token holding the one
// letter that is left over.
TEST(Tokenizer, LongWordIsCutAt48Letters) {
    const std::string word(49, 'a');
    const auto tokens = tokenize(word.c_str());
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].letters.size(), kMaxTokenLetters);
    EXPECT_EQ(tokens[1].letters.size(), 1u);
}

// A capital inside a word that follows lower-case letters starts a new token. Both halves get
// `split`, only the second gets `split_start`, and each half keeps its own capital flag.
TEST(Tokenizer, CamelCaseSplits) {
    auto t = tokenize("PlayStation");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_EQ(t[0].letters, U"play");
    EXPECT_EQ(t[1].letters, U"station");
    EXPECT_TRUE(t[0].split);
    EXPECT_FALSE(t[0].split_start);
    EXPECT_TRUE(t[0].capitalised);
    EXPECT_TRUE(t[1].split);
    EXPECT_TRUE(t[1].split_start);
    EXPECT_TRUE(t[1].capitalised);
    EXPECT_FALSE(t[1].all_caps);

    // These mixed-case forms stay whole: a capital after a single lower-case letter ("aBc"), a run
    // of capitals, a "Mc" prefix, or a capital at the end.
    for (const char* one : {"aBc", "ABc", "McDonald", "abC", "ABC", "abC1"}) {
        EXPECT_EQ(tokenize(one).size(), 1u) << one;
    }
    EXPECT_EQ(words(tokenize("iPhone")), "iphone");
    EXPECT_EQ(words(tokenize("YouTube")), "you tube");
}

// A capital is counted only for a character written as a capital, so ordinary
// words are not all capitals.
TEST(Tokenizer, CapitalFlags) {
    // Expected flags for one input, which must tokenize to a single token; a lower-case first
    // letter clears both flags even when the rest is capitals.
    struct Case {
        const char* text;
        bool capitalised;
        bool all_caps;
    } cases[] = {
        {"zagreb", false, false}, {"Zagreb", true, false}, {"ZAGREB", true, true},
        {"Čakovec", true, false}, {"ČAK", true, true},     {"čAK", false, false},
        {"Ávila", true, false},   {"ÁÉ", true, true},      {"áÉ", false, false},
        {"ÑA", true, true},       {"ña", false, false},    {"\u01C4EP", true, true},
        {"\u01C5ep", true, false}, {"\u01C6ep", false, false}, {"ŁA", true, true},
    };
    for (const Case& c : cases) {
        const auto t = tokenize(c.text);
        ASSERT_EQ(t.size(), 1u) << c.text;
        // The flags are compared through `!= 0`, so any non-zero flag value counts as set.
        EXPECT_EQ(t[0].capitalised != 0, c.capitalised) << c.text;
        EXPECT_EQ(t[0].all_caps != 0, c.all_caps) << c.text;
    }
}

// `marks` has one entry for each output letter. A mark that comes from a precomposed letter or a
// following combining character lands on its letter, two marks on one letter are OR-ed together (7
// | 2), and a combining mark with no letter before it is dropped (`{0}`).
TEST(Tokenizer, AccentMarks) {
    struct Case {
        const char* text;
        const char* letters;
        std::vector<std::uint8_t> marks;
    } cases[] = {
        {"Á", "a", {11}},
        {"a\u030F", "a", {5}},
        {"\u0301a", "a", {0}},
        {"ru\u0300ka", "ruka", {0, 9, 0, 0}},
        {"ru\u0302\u0304ka", "ruka", {0, 7 | 2, 0, 0}},
        {"r\u0211ka", "rrka", {0, 5, 0, 0}},
        {"gra\u0311d", "grad", {0, 0, 7, 0}},
        {"p\u0213st", "prst", {0, 7, 0, 0}},
        {"mā", "ma", {0, 2}},
        {"ß", "s", {0}},
        {"\u01C6", "dž", {0, 0}},
        {"ä", "e", {0}},
    };
    // Each case must give exactly one token, so its letter string and mark vector can be compared
    // whole.
    for (const Case& c : cases) {
        const auto t = tokenize(c.text);
        ASSERT_EQ(t.size(), 1u) << c.text;
        EXPECT_EQ(u8(t[0].letters), c.letters) << c.text;
        EXPECT_EQ(t[0].marks, c.marks) << c.text;
    }
}

// A single letter followed by a period is an initial, and so is each letter in "a.b". A token
// after an opening bracket or an opening quote gets `after_opening`, and the first hyphen in a
// compound sets `hyphen_after` on the token before it.
TEST(Tokenizer, InitialsOpeningsHyphensAndMarkers) {
    auto t = tokenize("A. B. Šenoa");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0].initial);
    EXPECT_TRUE(t[1].initial);
    EXPECT_FALSE(t[2].initial);

    t = tokenize("a.b");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].initial);
    EXPECT_TRUE(t[1].initial);

    t = tokenize("( riječ, \u201Edruga\u201C (, treća");
    ASSERT_EQ(t.size(), 3u);
    EXPECT_TRUE(t[0].after_opening);
    EXPECT_TRUE(t[1].after_opening);
    EXPECT_FALSE(t[2].after_opening);

    t = tokenize("crno-bijeli");
    ASSERT_EQ(t.size(), 2u);
    EXPECT_TRUE(t[0].hyphen_after);
    EXPECT_FALSE(t[1].hyphen_after);

    // The noncharacter markers are not letters. The break they make lands on the next word: U+FDD0
    // gives `break_kind` 0, U+FDD2 gives `break_kind` 1, and U+FDD1 ends the word before it.
    t = tokenize("dvadeset \uFDD0 pet \uFDD2 HNK\uFDD1 x");
    ASSERT_EQ(words(t), "dvadeset pet hnk x");
    EXPECT_FALSE(t[0].break_before);
    EXPECT_TRUE(t[1].break_before);
    EXPECT_EQ(t[1].break_kind, 0);
    EXPECT_TRUE(t[2].break_before);
    EXPECT_EQ(t[2].break_kind, 1);
    EXPECT_FALSE(t[2].marker_spell);  // three letters
    EXPECT_FALSE(t[3].break_before);

    // A reader pauses at a bracket and at a dash between words, not at a
    // hyphen inside a compound or a dash between digits.
    t = tokenize("riječ (u zagradi) pa - crtica \u2013 i \u2014 kraj 1\u20132 crno-bijeli");
    ASSERT_EQ(words(t), "riječ u zagradi pa crtica i kraj crno bijeli");
    // One entry per token: breaks fall on "u" after the bracket, and on "pa", "crtica", "i" and
    // "kraj" after the closing bracket and the three spaced dashes. There is none at "1–2" or
    // inside "crno-bijeli".
    const bool breaks[] = {false, true, false, true, true, true, true, false, false};
    ASSERT_EQ(t.size(), std::size(breaks));
    for (std::size_t k = 0; k < t.size(); ++k) EXPECT_EQ(t[k].break_before, breaks[k]) << k;

    // A period before a space, kept in the clause after "maks.", is not named;
    // the dot of a name is.
    EXPECT_EQ(words(tokenize("maks. broj")), "maks broj");
    EXPECT_EQ(words(tokenize("maks.")), "maks");
    // A period between letters with no space after it is spoken as "točka".
    EXPECT_EQ(words(tokenize("gschemas.compiled")), "gschemas točka compiled");

    // Two markers before one word merge into a single break, and the two-letter word "AB" before
    // U+FDD1 sets `marker_spell`.
    t = tokenize("\uFDD2 \uFDD0 AB\uFDD1");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].marker_spell);
    EXPECT_EQ(t[0].break_kind, 1);  // a code break stays a code break
}

// Each case is the spoken result after expansion. All-caps words with too few vowels, or with no
// vowel, are spelled, while pronounceable all-caps words are read as words. Letter names follow
// the language ("lje" in Serbian, "elj" in Croatian). A lone "s" or "v" is kept as a preposition
// only before a word it can govern, and it is spelled at the end of a clause or before "je".
TEST(ExpandSpelled, WordsAndAcronyms) {
    struct Case {
        const char* text;
        VoiceLanguage language;
        const char* words;
    } cases[] = {
        {"HNK", VoiceLanguage::Croatian, "ha en ka"},
        {"NATO", VoiceLanguage::Croatian, "nato"},
        {"OD", VoiceLanguage::Croatian, "od"},
        {"EU", VoiceLanguage::Croatian, "e u"},
        {"HR", VoiceLanguage::Croatian, "ha er"},
        {"ZAGREB", VoiceLanguage::Croatian, "zagreb"},
        {"AB", VoiceLanguage::Croatian, "a be"},
        {"BA", VoiceLanguage::Croatian, "ba"},
        {"AUTO", VoiceLanguage::Croatian, "auto"},
        {"ABC", VoiceLanguage::Croatian, "a be ce"},
        {"BAC", VoiceLanguage::Croatian, "bac"},
        {"SMA", VoiceLanguage::Croatian, "sma"},
        {"ISA", VoiceLanguage::Croatian, "isa"},
        {"IKEA", VoiceLanguage::Croatian, "ikea"},
        {"SPAR", VoiceLanguage::Croatian, "spar"},
        {"BMW", VoiceLanguage::Croatian, "be em duplo ve"},
        {"SKRB", VoiceLanguage::Croatian, "skrb"},
        {"HTV", VoiceLanguage::Croatian, "ha te ve"},
        {"RTL", VoiceLanguage::Croatian, "er te el"},
        {"RH", VoiceLanguage::Croatian, "er ha"},
        {"vrt", VoiceLanguage::Croatian, "vrt"},
        {"VRT", VoiceLanguage::Croatian, "vrt"},
        {"lj", VoiceLanguage::Croatian, "elj"},
        {"lj", VoiceLanguage::Serbian, "lje"},
        {"nj", VoiceLanguage::Serbian, "nje"},
        {"www.primjer.hr", VoiceLanguage::Croatian, "ve ve ve točka primjer točka ha er"},
        {"www.primjer.hr", VoiceLanguage::Serbian, "ve ve ve tačka primjer tačka ha er"},
        {"https://x", VoiceLanguage::Croatian, "ha te te pe es iks"},
        {"A. Šenoa", VoiceLanguage::Croatian, "a šenoa"},
        {"I. Horvat", VoiceLanguage::Croatian, "i horvat"},
        {"J. R. R. Tolkien", VoiceLanguage::Croatian, "je er er tolkien"},
        {"a.b", VoiceLanguage::Croatian, "a be"},
        {"idem s mamom", VoiceLanguage::Croatian, "idem s mamom"},
        {"S mamom", VoiceLanguage::Croatian, "s mamom"},
        {"NATO S NATO", VoiceLanguage::Croatian, "nato s nato"},
        {"NATO S HNK", VoiceLanguage::Croatian, "nato s ha en ka"},
        {"HNK S HNK", VoiceLanguage::Croatian, "ha en ka es ha en ka"},
        {"idem s", VoiceLanguage::Croatian, "idem es"},
        {"s je", VoiceLanguage::Croatian, "es je"},
        {"s b", VoiceLanguage::Croatian, "es be"},
        {"s ne", VoiceLanguage::Croatian, "s ne"},
        {"k moru", VoiceLanguage::Croatian, "k moru"},
        {"grem v šolo", VoiceLanguage::Slovenian, "grem v šolo"},
        {"idem v grad", VoiceLanguage::Croatian, "idem ve grad"},
        {"w", VoiceLanguage::Croatian, "duplo ve"},
        {"ab\uFDD1", VoiceLanguage::Croatian, "a be"},
        {"hnk\u0301", VoiceLanguage::Croatian, "hnk"},
        // Listed acronyms, and capitals without a vowel, outside a clause
        // written all in capitals.
        {"FBI i JNA", VoiceLanguage::Croatian, "ef be i i je en a"},
        {"CPU i CRC i ICO", VoiceLanguage::Croatian, "ce pe u i ce er ce i i ce o"},
        {"CRC", VoiceLanguage::Croatian, "ce er ce"},
        {"CPU, CRC", VoiceLanguage::Croatian, "cpu crc"},
        {"SAD i EU", VoiceLanguage::Croatian, "es a de i e u"},
        {"PDF datoteka", VoiceLanguage::Croatian, "pe de ef datoteka"},
        {"kde", VoiceLanguage::Serbian, "kde"},
        {"KDE", VoiceLanguage::Serbian, "ka de e"},
        {"HRT i Sabor", VoiceLanguage::Croatian, "ha er te i sabor"},
        {"NATO i UNESCO i PIN", VoiceLanguage::Croatian, "nato i unesco i pin"},
        // Listed as words where the letter pattern would spell them.
        {"tipke ALT i ARM", VoiceLanguage::Croatian, "tipke alt i arm"},
        {"ALT", VoiceLanguage::Croatian, "alt"},
        {"sad je vrijeme", VoiceLanguage::Croatian, "sad je vrijeme"},
        {"SAD JE VRIJEME", VoiceLanguage::Croatian, "sad je vrijeme"},
        {"VRT JE LIJEP", VoiceLanguage::Croatian, "vrt je lijep"},
        {"HRT", VoiceLanguage::Croatian, "hrt"},
        {"GDJE SI", VoiceLanguage::Croatian, "gdje si"},
        {"GDE SI", VoiceLanguage::Serbian, "gde si"},
        {"SAD", VoiceLanguage::Slovenian, "sad"},
        // lj, nj and dž are one letter each in a spelled acronym.
        {"ŠLJ i NJ", VoiceLanguage::Serbian, "ša lje i nje"},
        {"DŽB", VoiceLanguage::Croatian, "dže be"},
    };
    // Each case goes through `read`, so expansion always runs after tokenizing.
    for (const Case& c : cases) EXPECT_EQ(words(read(c.text, c.language)), c.words) << c.text;
}

// Letters spelled from an acronym are flagged `spelled` but not `web_letter`; the letters of "www"
// carry both flags. A token read as a word is not `spelled`.
TEST(ExpandSpelled, SpelledFlags) {
    auto t = read("HNK");
    ASSERT_EQ(t.size(), 3u);
    for (const Token& x : t) {
        EXPECT_TRUE(x.spelled);
        EXPECT_FALSE(x.web_letter);
    }
    t = read("www.primjer");
    ASSERT_EQ(words(t), "ve ve ve točka primjer");
    // The cast is needed only because the loop counter is an int while the vector index is
    // `std::size_t`.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(t[static_cast<std::size_t>(i)].web_letter);
    EXPECT_FALSE(t[3].spelled);
    EXPECT_FALSE(t[4].spelled);

    t = read("NATO");
    ASSERT_EQ(t.size(), 1u);
    EXPECT_FALSE(t[0].spelled);
}

// With `letter_sounds` on, a single consonant stays as its own letter flagged `letter_sound` and
// `spelled`, and a digraph such as "lj" counts as one letter. "w" becomes the word "duplo"
// followed by a sounding "v", and both keep `web_letter`.
TEST(ExpandSpelled, LetterSounds) {
    auto t = read("b", VoiceLanguage::Croatian, true);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].letters, U"b");
    EXPECT_TRUE(t[0].letter_sound);
    EXPECT_TRUE(t[0].spelled);
    EXPECT_EQ(words(read("b")), "be");

    t = read("lj", VoiceLanguage::Croatian, true);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].letter_sound);

    t = read("w", VoiceLanguage::Croatian, true);
    ASSERT_EQ(words(t), "duplo v");
    EXPECT_TRUE(t[0].web_letter);
    EXPECT_FALSE(t[0].letter_sound);
    EXPECT_TRUE(t[1].letter_sound);
    EXPECT_TRUE(t[1].web_letter);
    EXPECT_TRUE(t[1].spelled);

    // A consonant before U+FDD1 is still a letter sound, but "x" falls back to its name "iks" even
    // with `letter_sounds` on.
    t = read("b\uFDD1", VoiceLanguage::Croatian, true);
    ASSERT_EQ(t.size(), 1u);
    EXPECT_TRUE(t[0].letter_sound);
    EXPECT_EQ(words(read("x\uFDD1", VoiceLanguage::Croatian, true)), "iks");

    // A preposition keeps being a word; a hyphen keeps a letter from sounding.
    t = read("idem s mamom", VoiceLanguage::Croatian, true);
    ASSERT_EQ(t.size(), 3u);
    EXPECT_FALSE(t[1].letter_sound);
    EXPECT_EQ(words(read("b-", VoiceLanguage::Croatian, true)), "be");
    // Vowels have no letter sound token.
    EXPECT_EQ(words(read("EU", VoiceLanguage::Croatian, true)), "e u");
}

// When one token is replaced by several spelled letters, the break it carried goes only to the
// first letter and keeps its kind.
TEST(ExpandSpelled, BreakMovesToTheFirstReplacement) {
    const auto t = read("dvadeset \uFDD2 HNK");
    ASSERT_EQ(words(t), "dvadeset ha en ka");
    EXPECT_TRUE(t[1].break_before);
    EXPECT_EQ(t[1].break_kind, 1);
    EXPECT_FALSE(t[2].break_before);
    EXPECT_FALSE(t[3].break_before);
}

// Calls `is_spelled_acronym` directly, with `all_caps` set by hand. Without `all_caps`, only the
// vowelless "hnk" is spelled in these cases; with it, pronounceable words such as "stvar" and
// "sklop" are still read.
TEST(ExpandSpelled, AcronymTest) {
    struct Case {
        const char* letters;
        bool all_caps;
        bool spelled;
    } cases[] = {
        {"hnk", false, true},  {"vrt", false, false}, {"auto", false, false},
        {"a", true, false},    {"k", true, true},     {"rtv", true, true},
        {"eu", true, true},    {"od", true, false},   {"oz", true, true},
        {"ba", true, false},   {"abc", true, true},   {"eau", true, true},
        {"rkt", true, true},   {"sms", true, true},   {"xyz", true, true},
        {"srba", true, true}, {"stvar", true, false}, {"bmw", true, true},
        {"sklop", true, false}, {"htjeti", true, false},
    };
    for (const Case& c : cases) {
        // A token built straight from letters has every flag at its default, so only `all_caps`
        // varies between the cases.
        Token t(u32(c.letters));
        t.all_caps = c.all_caps;
        EXPECT_EQ(is_spelled_acronym(t), c.spelled) << c.letters;
    }
}

// "xyz" counts as having a vowel and "hnk" does not. The r in "prst" counts as syllabic, while the
// r in "hr" does not. A letter-sound token needs a consonant letter or digraph with no hyphen
// after it, and "x" is excluded.
TEST(ExpandSpelled, HelperTests) {
    EXPECT_TRUE(has_vowel(U"xyz"));
    EXPECT_FALSE(has_vowel(U"hnk"));
    EXPECT_TRUE(has_syllabic_r(Token(U"prst")));
    EXPECT_FALSE(has_syllabic_r(Token(U"hr")));
    Token lj(u32("lj"));
    EXPECT_TRUE(is_letter_sound_token(lj));
    lj.hyphen_after = 1;
    EXPECT_FALSE(is_letter_sound_token(lj));
    EXPECT_FALSE(is_letter_sound_token(Token(U"x")));
    EXPECT_FALSE(is_letter_sound_token(Token(U"a")));
    EXPECT_TRUE(is_letter_sound_token(Token(u32("dž"))));
    // Pins the size of the short-word set at 19 entries, so adding or removing a word means
    // changing this check.
    EXPECT_EQ(short_word_set().size(), 19u);
    EXPECT_EQ(u8(letter_name_of(U'\u0161', VoiceLanguage::Serbian)), "ša");
}

// `Frontend::tokenize_clause` followed by `expand_spelled_tokens` must give the same Serbian
// reading as the free-function path in `WordsAndAcronyms`.
TEST(ExpandSpelled, FrontendMembers) {
    const Frontend f(VoiceLanguage::Serbian);
    const auto tokens = f.tokenize_clause(u32("www.primjer.hr"), VoiceLanguage::Serbian);
    EXPECT_EQ(words(f.expand_spelled_tokens(tokens, VoiceLanguage::Serbian, false)),
              "ve ve ve tačka primjer tačka ha er");
}

}  // namespace
}  // namespace tralmek::formant
