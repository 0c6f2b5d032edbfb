/*
 * Tests the stage that turns a token's letters into phones. The stage also records syllable nuclei
 * and, for each phone, the letter it came from. It respells foreign letters while keeping a source
 * index for each new letter, and it sets phone flags for one-syllable ije and syllabic r. The
 * suite also covers letter-sound tokens, the Frontend member wrappers, detection of syllabic r and
 * the consonant-letter class. A parameterised suite checks each word three ways that must agree:
 * the phone names, the number of nuclei, and count_syllables. Table tests then pin the individual
 * flags and index vectors.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"
#include "frontend/letters_to_phones.h"

namespace tralmek::formant {
namespace {

using namespace test;

// One parameter row: the word in UTF-8, its phones as space-separated names, and its syllable
// count.
struct WordCase {
    const char* word;
    const char* phones;
    int syllables;
};

class WordPhones : public ::testing::TestWithParam<WordCase> {};

// Besides the phones, phone_letters must have exactly one entry per phone, and every index in
// nuclei must name a phone flagged as a nucleus.
TEST_P(WordPhones, Phones) {
    const WordCase& c = GetParam();
    const Token t = phones_of(c.word);
    EXPECT_EQ(phone_names(t.phones), c.phones) << c.word;
    EXPECT_EQ(static_cast<int>(t.nuclei.size()), c.syllables) << c.word;
    EXPECT_EQ(count_syllables(u32(c.word)), c.syllables) << c.word;
    ASSERT_EQ(t.phone_letters.size(), t.phones.size());
    for (std::int32_t n : t.nuclei) EXPECT_EQ(t.phones[static_cast<std::size_t>(n)].nucleus, 1);
}

// Syllabic r gets a SCHWA on each side ("prst", "rt", "vrh"), and final "kl" gets one before L.
// "odžak" has DZH but "odživjeti" and "podžupan" split into D ZH, and "konjugacija" keeps N J.
// One-syllable ije gives J E ("dijete", "lijep"), while "prije", "ubijen" and "pijete" keep I J E.
// "sjn" has no syllable, foreign letters are read as respelled ("xerox" as K S E R O K S), and the
// empty word gives nothing.
INSTANTIATE_TEST_SUITE_P(
    Words, WordPhones,
    ::testing::Values(
        WordCase{"prst", "P SCHWA R SCHWA S T", 1},
        WordCase{"bicikl", "B I C I K SCHWA L", 3},
        WordCase{"ljubav", "LJ U B A V", 2},
        WordCase{"konjugacija", "K O N J U G A C I J A", 5},
        WordCase{"injekcija", "I N J E K C I J A", 4},
        WordCase{"odžak", "O DZH A K", 2},
        WordCase{"odživjeti", "O D ZH I V J E T I", 4},
        WordCase{"podžupan", "P O D ZH U P A N", 3},
        WordCase{"dijete", "D J E T E", 2},
        WordCase{"rijeka", "R J E K A", 2},
        WordCase{"prije", "P R I J E", 2},
        WordCase{"razumijem", "R A Z U M I J E M", 4},
        WordCase{"pacijent", "P A C I J E N T", 3},
        WordCase{"ubijen", "U B I J E N", 3},
        WordCase{"izvijen", "I Z V I J E N", 3},
        WordCase{"dijeta", "D I J E T A", 3},
        WordCase{"dijetama", "D I J E T A M A", 4},
        WordCase{"dijetalni", "D J E T A L N I", 3},
        WordCase{"svijete", "S V J E T E", 2},
        WordCase{"pijete", "P I J E T E", 3},
        WordCase{"lijep", "L J E P", 1},
        WordCase{"vrijeme", "V R J E M E", 2},
        WordCase{"mijenjati", "M J E NJ A T I", 3},
        WordCase{"mijer", "M I J E R", 2},
        WordCase{"zvijer", "Z V J E R", 1},
        WordCase{"smijeh", "S M J E H", 1},
        WordCase{"ovijeh", "O V I J E H", 3},
        WordCase{"higijena", "H I G I J E N A", 4},
        WordCase{"neubijen", "N E U B I J E N", 4},
        WordCase{"vrh", "V SCHWA R SCHWA H", 1},
        WordCase{"rt", "SCHWA R SCHWA T", 1},
        WordCase{"trn", "T SCHWA R SCHWA N", 1},
        WordCase{"more", "M O R E", 2},
        WordCase{"umrli", "U M SCHWA R SCHWA L I", 3},
        WordCase{"krv", "K SCHWA R SCHWA V", 1},
        WordCase{"sarma", "S A R M A", 2},
        WordCase{"sjn", "S J N", 0},
        WordCase{"pjesn", "P J E S SCHWA N", 2},
        WordCase{"ritam", "R I T A M", 2},
        WordCase{"xerox", "K S E R O K S", 2},
        WordCase{"yeti", "J E T I", 2},
        WordCase{"quasi", "K V A S I", 2},
        WordCase{"qu", "K U", 1},
        WordCase{"čaćađ", "CH A TJ A DJ", 2},
        WordCase{"žeš", "ZH E SH", 1},
        WordCase{"", "", 0}));

// source_letters gives, for each respelled letter, the index of the original letter behind it. In
// "xerox" each x becomes k s, so index 0 appears twice and the final x gives 4, 4. In "quasi" the
// u after q becomes v, but in "quq" it stays u. In "sydney" the y between consonants becomes i and
// the final y becomes j. A native word is left alone with respelled unset. The original text
// always stays in spelling, and marks are kept as long as letters.
TEST(Respell, ForeignLettersAndSources) {
    struct Case {
        const char* in;
        const char* out;
        bool respelled;
        std::vector<std::int32_t> sources;
    } cases[] = {
        {"xerox", "kseroks", true, {0, 0, 1, 2, 3, 4, 4}},
        {"quasi", "kvasi", true, {0, 1, 2, 3, 4}},
        {"quq", "kuk", true, {0, 1, 2}},
        {"sydney", "sidnej", true, {0, 1, 2, 3, 4, 5}},
        {"web", "veb", true, {0, 1, 2}},
        {"kuća", "kuća", false, {0, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        Token t(u32(c.in));
        respell_token_letters(t);
        EXPECT_EQ(u8(t.letters), c.out) << c.in;
        EXPECT_EQ(t.respelled != 0, c.respelled) << c.in;
        EXPECT_EQ(u8(t.spelling), c.in);
        EXPECT_EQ(t.source_letters, c.sources) << c.in;
        EXPECT_EQ(t.marks.size(), t.letters.size());
    }
}

// A y read as a vowel keeps its mark on the new i (11 stays at index 1). In "wy" the mark on w,
// now v, is cleared to 0, while y's mark 5 moves to its i.
TEST(Respell, VowelYKeepsItsMark) {
    Token t(U"tyt");
    t.marks = {0, 11, 0};
    respell_token_letters(t);
    EXPECT_EQ(t.letters, U"tit");
    EXPECT_EQ(t.marks, (std::vector<std::uint8_t>{0, 11, 0}));
    Token w(U"wy");  // y after a consonant letter at the end: a vowel
    w.marks = {3, 5};
    respell_token_letters(w);
    EXPECT_EQ(w.letters, U"vi");
    EXPECT_EQ(w.marks, (std::vector<std::uint8_t>{0, 5}));
}

// The i of one-syllable ije becomes a J glide that is not a nucleus, and the E is the long
// nucleus. Letter 2 (the j) gets no phone, so phone_letters skips from 1 to 3. The accent mark
// moves from the i (letter 1) to the e (letter 3).
TEST(TokenPhones, OneSyllableIjeFlags) {
    Token t(U"dijete");
    t.marks = {0, 11, 0, 0, 0, 0};  // an accent written on the i
    fill_token_phones(t);
    ASSERT_EQ(phone_names(t.phones), "D J E T E");
    EXPECT_EQ(t.phones[1].glide, 1);
    EXPECT_EQ(t.phones[1].nucleus, 0);
    EXPECT_EQ(t.phones[2].is_long, 1);
    EXPECT_EQ(t.phones[2].nucleus, 1);
    EXPECT_EQ(t.phone_letters, (std::vector<std::int32_t>{0, 1, 3, 4, 5}));
    EXPECT_EQ(t.marks[1], 0);
    EXPECT_EQ(t.marks[3], 11);
    EXPECT_EQ(t.nuclei, (std::vector<std::int32_t>{2, 4}));
}

// In "prst" the first SCHWA carries the nucleus but is not flagged syllabic. The R and the
// following SCHWA are syllabic, and that SCHWA is not a nucleus. All three phones point back to
// letter 1, the r.
TEST(TokenPhones, SyllabicRFlags) {
    const Token t = phones_of("prst");
    ASSERT_EQ(t.phones.size(), 6u);
    EXPECT_EQ(t.phones[1].nucleus, 1);
    EXPECT_EQ(t.phones[1].syllabic, 0);
    EXPECT_EQ(t.phones[2].syllabic, 1);
    EXPECT_EQ(t.phones[3].syllabic, 1);
    EXPECT_EQ(t.phones[3].nucleus, 0);
    EXPECT_EQ(t.phone_letters, (std::vector<std::int32_t>{0, 1, 1, 1, 2, 3}));
}

// A digraph's single phone points at its first letter, so in "konj" NJ maps to letter 2 and letter
// 3 has no phone.
TEST(TokenPhones, DigraphsSitOnTheFirstLetter) {
    const Token t = phones_of("džungla");
    EXPECT_EQ(phone_names(t.phones), "DZH U N G L A");
    const Token k = phones_of("konj");
    EXPECT_EQ(phone_names(k.phones), "K O NJ");
    EXPECT_EQ(k.phone_letters, (std::vector<std::int32_t>{0, 1, 2}));
}

// A letter_sound token is read as its name: the letter's phone plus AX, or AX alone for foreign x.
// Syllable 0 is stressed, AX is the only nucleus, the last phone maps to the last letter, and the
// token is not respelled.
TEST(TokenPhones, LetterSoundTokensUseTheirName) {
    struct Case {
        const char* letters;
        const char* phones;
    } cases[] = {{"b", "B AX"}, {"nj", "NJ AX"}, {"lj", "LJ AX"}, {"dž", "DZH AX"},
                 {"x", "AX"}};
    for (const Case& c : cases) {
        Token t(u32(c.letters));
        t.letter_sound = 1;
        fill_token_phones(t);
        EXPECT_EQ(phone_names(t.phones), c.phones) << c.letters;
        EXPECT_EQ(t.stress_syllable, 0);
        ASSERT_EQ(t.nuclei.size(), 1u);
        EXPECT_EQ(t.phones[static_cast<std::size_t>(t.nuclei[0])].ph, Ph::AX);
        EXPECT_EQ(t.phone_letters.back(), static_cast<std::int32_t>(t.letters.size() - 1));
        EXPECT_FALSE(t.respelled);
    }
}

// The Frontend members give the same results as the free functions above. In "xy" the x becomes ks
// and the final y after a consonant becomes i.
TEST(TokenPhones, FrontendMembersGiveTheSame) {
    const Frontend f(VoiceLanguage::Croatian);
    Token a(U"b");
    f.letter_name_phones(a);
    EXPECT_EQ(phone_names(a.phones), "B AX");
    Token b(u32("lj"));
    f.letter_name_phones(b);
    EXPECT_EQ(phone_names(b.phones), "LJ AX");
    Token c(U"prst");
    f.token_phones(c);
    EXPECT_EQ(phone_names(c.phones), "P SCHWA R SCHWA S T");
    Token d(U"xy");
    f.respell_foreign_letters(d);
    EXPECT_EQ(d.letters, U"ksi");
}

// r is syllabic between consonants ("prst") or at the start before a consonant ("rt"). It is not
// syllabic alone, before a vowel or j, next to another r, or after a vowel at the end. An index
// past the end gives false. Before đ the answers split by word: true for "zarđao", "nerđajući" and
// "nezarđao", false for "đorđe", "karađorđe" and "đurđevdan".
TEST(SyllabicR, Positions) {
    struct Case {
        const char* word;
        std::size_t index;
        bool expected;
    } cases[] = {
        {"prst", 1, true},  {"rt", 0, true},    {"r", 0, false},   {"ra", 0, false},
        {"arr", 1, false},  {"arr", 2, false},  {"rj", 0, false},  {"ar", 1, false},
        {"zarđao", 2, true}, {"mr", 1, true},   {"grr", 1, false}, {"prst", 7, false},
        {"đorđe", 2, false}, {"nerđajući", 2, true}, {"nezarđao", 4, true},
        {"karađorđe", 6, false}, {"đurđevdan", 2, false},
    };
    for (const Case& c : cases) {
        const Token t(u32(c.word));
        EXPECT_EQ(is_syllabic_r_at(t, c.index), c.expected) << c.word << " " << c.index;
    }
}

// Any lower-case letter that is not a vowel counts, including foreign q, w, x, y and native ž, đ.
// Vowels, capitals, digits and non-native U+00E4 do not.
TEST(ConsonantLetter, NativeNonVowels) {
    for (char32_t c : {U'b', U'q', U'w', U'x', U'y', U'\u017E', U'\u0111'})
        EXPECT_TRUE(is_consonant_letter(c));
    for (char32_t c : {U'a', U'e', U'i', U'o', U'u', U'B', U'1', U'\u00E4'})
        EXPECT_FALSE(is_consonant_letter(c));
}

}  // namespace
}  // namespace tralmek::formant
