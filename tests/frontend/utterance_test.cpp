/*
 * Tests of utterance assembly, which turns tokenized Croatian tokens with their phones into one
 * Utterance: per-phone word, syllable, stress and break fields, plus a sentence type and a focus
 * word, and then cuts it into pieces at break markers with split_at_breaks. The Assembly fixture
 * keeps one Frontend and one clitic flag vector for all calls, and tokens_of builds the input.
 * Tests that set token fields by hand first build the tokens, then edit them, then assemble. The
 * last test sends random text through tokenising, spelling, phones and assembly and checks the
 * utterance invariants.
 */
#include <gtest/gtest.h>

#include <string>

#include "frontend/frontend.h"
#include "frontend/frontend_test_util.h"
#include "frontend/letters_to_phones.h"
#include "frontend/tokenizer.h"

namespace tralmek::formant {
namespace {

using namespace test;

// Tokens of a clause with their phones, stressed on the first syllable.
std::vector<Token> tokens_of(const char* text) {
    // Each token is stressed only when it has vowel nuclei, so consonant-only tokens such as "s"
    // keep their default stress_syllable.
    std::vector<Token> tokens = tokenize_text(u32(text), VoiceLanguage::Croatian);
    for (Token& t : tokens) {
        fill_token_phones(t);
        if (!t.nuclei.empty()) t.stress_syllable = 0;
    }
    return tokens;
}

class Assembly : public ::testing::Test {
protected:
    // The true argument turns on focus marking for li questions, and clitic_flags_ is filled as an
    // output. Tokens go by reference because assembly can change them, for example by clearing
    // unstressed on the word before li.
    Utterance assemble(std::vector<Token>& tokens, Punctuation punctuation) {
        Utterance u;
        frontend_.assemble_utterance(tokens, punctuation, interrogative_set(), true, u,
                                     clitic_flags_);
        return u;
    }
    Utterance assemble(const char* text, Punctuation punctuation) {
        // The tokens here are local, so callers that inspect changed token fields use the vector
        // overload instead.
        auto tokens = tokens_of(text);
        return assemble(tokens, punctuation);
    }

    Frontend frontend_{VoiceLanguage::Croatian};
    // Assembly refills this with one flag per token; the chain test asserts that the sizes match.
    std::vector<bool> clitic_flags_;
};

TEST_F(Assembly, EmptyClause) {
    std::vector<Token> none;
    // The vector is prefilled so the test shows that assembly replaces its contents instead of
    // appending to them.
    clitic_flags_.assign(3, true);
    const Utterance u = assemble(none, Punctuation::Question);
    EXPECT_TRUE(u.phones.empty());
    EXPECT_EQ(u.syllable_count, 0);
    EXPECT_EQ(u.focus_word, -1);
    // A question mark gives type 2 even with no words, but the focus word stays -1 because there
    // is nothing to focus.
    EXPECT_EQ(u.sentence_type, 2);
    EXPECT_TRUE(clitic_flags_.empty());
    EXPECT_TRUE(split_at_breaks(u).empty());
}

TEST_F(Assembly, SentenceTypeFromPunctuation) {
    struct Case {
        Punctuation punctuation;
        int type;
    } cases[] = {
        {Punctuation::None, 0},      {Punctuation::Comma, 1},     {Punctuation::Period, 0},
        {Punctuation::Question, 2},  {Punctuation::Exclamation, 4}, {Punctuation::Semicolon, 1},
        {Punctuation::Colon, 1},     {Punctuation::Ellipsis, 0},  {Punctuation::LineBreak, 0},
    };
    // The clause has no question word, so a question mark gives 2 rather than 3. The streamed
    // integer names the failing punctuation.
    for (const Case& c : cases)
        EXPECT_EQ(assemble("idemo kući", c.punctuation).sentence_type, c.type)
            << static_cast<int>(c.punctuation);
}

TEST_F(Assembly, LiQuestionFocusesTheWordBeforeLi) {
    // Token 1 is li, marked unstressed. The word before it is marked unstressed by hand to show
    // that the li rule overrides that mark.
    auto tokens = tokens_of("Dolaziš li sutra");
    tokens[0].unstressed = 1;
    tokens[0].stress_level = 1;
    tokens[1].unstressed = 1;
    tokens[1].stress_level = 0;
    const Utterance u = assemble(tokens, Punctuation::Question);
    EXPECT_EQ(u.sentence_type, 2);
    EXPECT_EQ(u.focus_word, 0);
    // The focused word loses its unstressed mark and is raised to stress level 2. That stress
    // lands on the O, phone 1 after D.
    EXPECT_EQ(tokens[0].unstressed, 0);
    EXPECT_EQ(tokens[0].stress_level, 2);
    EXPECT_EQ(u.phones[0].stress_level, 2);
    EXPECT_EQ(u.phones[1].stressed, 1);  // the O of do-
    // Only li is flagged as a clitic.
    EXPECT_EQ((std::vector<bool>{false, true, false}), clitic_flags_);

    // Only for questions, and only when asked for.
    auto statement = tokens_of("Dolaziš li sutra");
    EXPECT_EQ(assemble(statement, Punctuation::Period).focus_word, -1);
    auto plain = tokens_of("Dolaziš li sutra");
    Utterance u2;
    // With false as the fourth argument no focus is chosen, though the question type stays 2.
    frontend_.assemble_utterance(plain, Punctuation::Question, interrogative_set(), false, u2,
                                 clitic_flags_);
    EXPECT_EQ(u2.focus_word, -1);
    EXPECT_EQ(u2.sentence_type, 2);
}

// The focus names the word a joined token belongs to, so some phone carries it.
TEST_F(Assembly, LiFocusOnAJoinedTokenNamesItsWord) {
    // Marking znaš with gave_stress and unstressed joins it to ne. The focus word is therefore
    // word 0, and phone 2 (Z) carries that index.
    auto tokens = tokens_of("ne znaš li");
    tokens[1].gave_stress = 1;
    tokens[1].unstressed = 1;
    const Utterance u = assemble(tokens, Punctuation::Question);
    EXPECT_EQ(u.focus_word, 0);
    EXPECT_EQ(u.phones[2].word, 0);
    EXPECT_EQ(tokens[1].unstressed, 0);
}

TEST_F(Assembly, QuestionWords) {
    // A leading "A" does not stop "zašto" from making a type-3 question. The same words ending in
    // a period give 0.
    EXPECT_EQ(assemble("Zašto dolaziš", Punctuation::Question).sentence_type, 3);
    EXPECT_EQ(assemble("A zašto dolaziš", Punctuation::Question).sentence_type, 3);
    EXPECT_EQ(assemble("kada", Punctuation::Question).sentence_type, 3);
    EXPECT_EQ(assemble("Zašto dolaziš", Punctuation::Period).sentence_type, 0);

    // Question words count only up to the second word that is not unstressed.
    auto tokens = tokens_of("Marko i Ana dolaze kada");
    tokens[1].unstressed = 1;
    EXPECT_EQ(assemble(tokens, Punctuation::Question).sentence_type, 2);
    EXPECT_EQ(assemble("Marko dolazi kada", Punctuation::Question).sentence_type, 2);
    // Here "i" is skipped as unstressed, so "kada" is the second stressed word and counts.
    auto early = tokens_of("i Marko kada");
    early[0].unstressed = 1;
    EXPECT_EQ(assemble(early, Punctuation::Question).sentence_type, 3);
    EXPECT_EQ(interrogative_set().size(), 33u);

    // After "li" a question word no longer makes it a question-word question.
    auto li = tokens_of("Ima li koga");
    li[1].unstressed = 1;
    EXPECT_EQ(assemble(li, Punctuation::Question).sentence_type, 2);
    auto first = tokens_of("Koga li vidiš");
    first[1].unstressed = 1;
    EXPECT_EQ(assemble(first, Punctuation::Question).sentence_type, 3);
}

// Each vowel closes a syllable: MA MA KOST. The lone S at the end has no next word and gets index
// 3, even though syllable_count is 3.
TEST_F(Assembly, SyllablesOfConsonants) {
    const Utterance u = assemble("mama kost s", Punctuation::Period);
    ASSERT_EQ(phone_names(u.phones), "M A M A K O S T S");
    const std::vector<int> syllables{0, 0, 1, 1, 2, 2, 2, 2, 3};
    for (std::size_t i = 0; i < u.phones.size(); ++i)
        EXPECT_EQ(u.phones[i].syllable, syllables[i]) << i;
    EXPECT_EQ(u.syllable_count, 3);
    EXPECT_EQ(u.phones[8].word, 2);
    EXPECT_EQ(u.phones[8].word_initial, 1);

    // A consonant-only preposition takes the next word's first syllable.
    const Utterance v = assemble("idem s mamom", Punctuation::Period);
    ASSERT_EQ(phone_names(v.phones), "I D E M S M A M O M");
    EXPECT_EQ(v.phones[4].syllable, 2);
    EXPECT_EQ(v.phones[5].syllable, 2);
    EXPECT_EQ(v.phones[4].word_syllables, 0);
}

TEST_F(Assembly, WordFields) {
    // "a" is made unstressed at level 0 so that it becomes a vowel word. kuća gets accent kind 2,
    // and its U (token phone 1) is made long.
    auto tokens = tokens_of("a kuća");
    tokens[0].unstressed = 1;
    tokens[0].stress_level = 0;
    tokens[1].accent_kind = 2;
    tokens[1].phones[1].is_long = 1;
    const Utterance u = assemble(tokens, Punctuation::Period);
    ASSERT_EQ(phone_names(u.phones), "A K U TJ A");
    EXPECT_EQ(u.phones[0].vowel_word, 1);
    EXPECT_EQ(u.phones[0].stress_level, 0);
    EXPECT_EQ(u.phones[0].stressed, 0);
    EXPECT_EQ(u.phones[0].word_initial, 1);
    EXPECT_EQ(u.phones[1].word_initial, 1);
    // Token phone 1 (U) is utterance phone 2, since "a" comes first. Only that nucleus carries the
    // accent and length; the final A gets neither.
    EXPECT_EQ(u.phones[2].stressed, 1);
    EXPECT_EQ(u.phones[2].accent, 2);
    EXPECT_EQ(u.phones[2].is_long, 1);
    EXPECT_EQ(u.phones[4].stressed, 0);
    EXPECT_EQ(u.phones[4].accent, 0);
    for (std::size_t i = 1; i < 5; ++i) {
        EXPECT_EQ(u.phones[i].word, 1);
        EXPECT_EQ(u.phones[i].word_syllables, 2);
        EXPECT_EQ(u.phones[i].stress_level, 2);
    }
    // A stressed one-vowel word is not a vowel word.
    const Utterance v = assemble("i", Punctuation::Period);
    ASSERT_EQ(v.phones.size(), 1u);
    EXPECT_EQ(v.phones[0].vowel_word, 0);
    EXPECT_EQ(v.phones[0].stressed, 1);
}

TEST_F(Assembly, SyllabicRContinuesItsNucleus) {
    // Token phone 1 is the R. In the utterance the R is wrapped as SCHWA R SCHWA, and all three
    // take its stress, length and syllable. Only the first schwa is marked as the nucleus.
    auto tokens = tokens_of("prst");
    tokens[0].phones[1].is_long = 1;
    const Utterance u = assemble(tokens, Punctuation::Period);
    ASSERT_EQ(phone_names(u.phones), "P SCHWA R SCHWA S T");
    EXPECT_EQ(u.syllable_count, 1);
    for (std::size_t i = 1; i <= 3; ++i) {
        EXPECT_EQ(u.phones[i].stressed, 1) << i;
        EXPECT_EQ(u.phones[i].is_long, 1) << i;
        EXPECT_EQ(u.phones[i].syllable, 0) << i;
    }
    EXPECT_EQ(u.phones[1].nucleus, 1);
    EXPECT_EQ(u.phones[2].nucleus, 0);
    EXPECT_EQ(u.phones[0].stressed, 0);
    EXPECT_EQ(u.phones[4].stressed, 0);

    // An unstressed token leaves every phone unstressed, including the expanded schwas.
    auto unstressed = tokens_of("prst");
    unstressed[0].unstressed = 1;
    const Utterance w = assemble(unstressed, Punctuation::Period);
    for (const Phone& p : w.phones) EXPECT_EQ(p.stressed, 0);
}

TEST_F(Assembly, JoinedTokensShareOneWord) {
    auto tokens = tokens_of("ne \uFDD0 znam");
    tokens[1].gave_stress = 1;
    tokens[1].unstressed = 1;
    ASSERT_TRUE(tokens[1].break_before);
    const Utterance u = assemble(tokens, Punctuation::Period);
    ASSERT_EQ(phone_names(u.phones), "N E Z N A M");
    for (const Phone& p : u.phones) {
        EXPECT_EQ(p.word, 0);
        EXPECT_EQ(p.word_syllables, 2);
        EXPECT_EQ(p.break_before, 0);
    }
    EXPECT_EQ(u.phones[2].word_initial, 0);
    // Phone 4 is the A of znam. It stays unstressed because the stress stays on ne.
    EXPECT_EQ(u.phones[4].stressed, 0);
    EXPECT_EQ((std::vector<bool>{false, false}), clitic_flags_);
    EXPECT_EQ(split_at_breaks(u).size(), 1u);
}

TEST_F(Assembly, BreaksAndPieces) {
    for (const char* marker : {"\uFDD0", "\uFDD2"}) {
        const std::string text = std::string("dvadeset ") + marker + " pet";
        const Utterance u = assemble(text.c_str(), Punctuation::Period);
        const int kind = std::string(marker) == "\uFDD2" ? 1 : 0;
        ASSERT_EQ(phone_names(u.phones), "D V A D E S E T P E T");
        EXPECT_EQ(u.phones[0].break_before, 0);
        EXPECT_EQ(u.phones[8].break_before, 1);
        EXPECT_EQ(u.phones[8].break_kind, kind);

        const auto pieces = split_at_breaks(u);
        ASSERT_EQ(pieces.size(), 2u);
        const Utterance& a = pieces[0];
        EXPECT_EQ(phone_names(a.phones), "D V A D E S E T");
        EXPECT_EQ(a.syllable_count, 3);
        // A piece that ends at a break gets type 1, the same as a comma. The clause's own type (0
        // for a period) goes to the last piece.
        EXPECT_EQ(a.sentence_type, 1);
        EXPECT_EQ(a.ends_at_break, 1);
        EXPECT_EQ(a.break_kind, kind);
        EXPECT_EQ(a.first_piece, 1);
        EXPECT_EQ(a.continued, 0);
        EXPECT_EQ(a.focus_word, -1);
        EXPECT_EQ(a.letter_sound, 0);

        const Utterance& b = pieces[1];
        EXPECT_EQ(phone_names(b.phones), "P E T");
        EXPECT_EQ(b.syllable_count, 1);
        EXPECT_EQ(b.sentence_type, 0);
        EXPECT_EQ(b.ends_at_break, 0);
        EXPECT_EQ(b.break_kind, 0);
        EXPECT_EQ(b.first_piece, 0);
        EXPECT_EQ(b.continued, 1);
        // Word and syllable indices in the second piece start again at 0, and its break fields are
        // cleared.
        for (const Phone& p : b.phones) {
            EXPECT_EQ(p.word, 0);
            EXPECT_EQ(p.syllable, 0);
            EXPECT_EQ(p.break_before, 0);
            EXPECT_EQ(p.break_kind, 0);
        }
    }
}

// Cutting before phone 1 moves words 1 and 3 to 0 and 2, and syllables 1 and 2 to 0 and 1.
// Syllable -1 on the S stays -1. The focus word 3 becomes 2 in the second piece and -1 in the
// first, which does not hold it. first_piece 0 and slovenian are copied from the input.
TEST(SplitAtBreaks, HandBuiltUtterance) {
    Utterance u;
    u.sentence_type = 2;
    u.focus_word = 3;
    u.first_piece = 0;
    u.slovenian = 1;
    const struct {
        Ph ph;
        int word, syllable;
        bool brk;
        int kind;
    } rows[] = {
        {Ph::A, 0, 0, false, 0}, {Ph::K, 1, 1, true, 1}, {Ph::O, 1, 1, false, 0},
        {Ph::S, 3, -1, false, 0}, {Ph::E, 3, 2, false, 0},
    };
    for (const auto& r : rows) {
        Phone p;
        p.ph = r.ph;
        p.word = static_cast<std::uint16_t>(r.word);
        p.syllable = static_cast<std::int16_t>(r.syllable);
        p.break_before = r.brk;
        p.break_kind = static_cast<std::uint8_t>(r.kind);
        u.phones.push_back(p);
    }
    const auto pieces = split_at_breaks(u);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pieces[0].phones.size(), 1u);
    EXPECT_EQ(pieces[0].ends_at_break, 1);
    EXPECT_EQ(pieces[0].break_kind, 1);
    EXPECT_EQ(pieces[0].sentence_type, 1);
    EXPECT_EQ(pieces[0].first_piece, 0);
    EXPECT_EQ(pieces[0].focus_word, -1);
    EXPECT_EQ(pieces[0].slovenian, 1);
    const Utterance& b = pieces[1];
    EXPECT_EQ(b.continued, 1);
    EXPECT_EQ(b.first_piece, 0);
    EXPECT_EQ(b.sentence_type, 2);
    EXPECT_EQ(b.focus_word, 2);
    EXPECT_EQ(b.syllable_count, 2);
    EXPECT_EQ(b.phones[0].word, 0);
    EXPECT_EQ(b.phones[2].word, 2);
    EXPECT_EQ(b.phones[0].syllable, 0);
    EXPECT_EQ(b.phones[2].syllable, -1);
    EXPECT_EQ(b.phones[3].syllable, 1);
    EXPECT_EQ(b.phones[0].break_before, 0);

    // A break on the first phone does not cut; the copy keeps its fields.
    Utterance single;
    single.phones.push_back(u.phones[1]);
    single.phones.push_back(u.phones[0]);
    const auto one = split_at_breaks(single);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].phones[0].break_before, 1);
    EXPECT_EQ(one[0].ends_at_break, 0);
    EXPECT_EQ(one[0].first_piece, 1);
}

// Word indices are 16-bit and syllable indices 16-bit signed: a clause with more
// words or syllables than they hold saturates at the last index instead of
// wrapping back to the start.
TEST_F(Assembly, OverlongClauseSaturatesIndices) {
    const std::size_t count = 70000;
    // Each "a" is one phone, one word and one syllable. So phone i would have word i and syllable
    // i until the 16-bit fields saturate: syllables stop at 32767 and words at 65535.
    std::vector<Token> tokens(count, tokens_of("a")[0]);
    const Utterance u = assemble(tokens, Punctuation::Period);
    ASSERT_EQ(u.phones.size(), count);
    // The count is 32768, one past the largest syllable index.
    EXPECT_EQ(u.syllable_count, 32768);
    int previous_word = -1;
    int previous_syllable = -1;
    for (const Phone& p : u.phones) {
        EXPECT_GE(p.word, previous_word);
        EXPECT_GE(p.syllable, previous_syllable);
        EXPECT_LT(p.syllable, u.syllable_count);
        previous_word = p.word;
        previous_syllable = p.syllable;
    }
    EXPECT_EQ(u.phones[40000].syllable, 32767);
    EXPECT_EQ(u.phones[40000].word, 40000);
    EXPECT_EQ(u.phones.back().word, 65535);
    EXPECT_EQ(u.phones.back().syllable, 32767);
    EXPECT_EQ(u.phones[32767].syllable, 32767);
    EXPECT_EQ(u.phones[32766].syllable, 32766);
}

}  // namespace
}  // namespace tralmek::formant

namespace tralmek::formant {
namespace {

// Any text, also one with stray code points, markers and marks in odd places,
// goes through tokenising, spelling, phones, assembly and cutting with the
// utterance invariants intact.
TEST(FrontendChain, ArbitraryTextKeepsInvariants) {
    const char32_t pool[] = {
        U'a', U'e', U'i', U'o', U'u', U'r', U'p', U's', U't', U'k', U'l', U'j', U'n', U'd',
        U'\u017E', U'\u0161', U'A', U'R', U'S', U'K', U'W', U'X', U'Y', U'Q', U' ', U' ',
        U'.', U',', U'-', U':', U'/', U'\'', U'(', U'%', U'\u20AC', U'7', U'\u0301',
        U'\u030F', U'\u00C1', U'\u01C4', U'\u01C6', U'\u00DF', U'\u0159', U'\uFDD0',
        U'\uFDD1', U'\uFDD2', U'\u0000', static_cast<char32_t>(0xD800), static_cast<char32_t>(0x110000), U'\U0010FFFF', U'\u0416', U'\u2019',
    };
    // A fixed-seed linear congruential generator makes every run draw the same 300 texts. It
    // returns the state without its low 8 bits.
    std::uint32_t state = 12345;
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    };
    const Frontend frontend(VoiceLanguage::Croatian);
    for (int round = 0; round < 300; ++round) {
        std::u32string text;
        const std::size_t length = next() % 80;
        for (std::size_t i = 0; i < length; ++i) text += pool[next() % std::size(pool)];
        // The language is one of the first four enum values, and spelling expansion is switched on
        // at random.
        const auto language = static_cast<VoiceLanguage>(next() % 4);
        std::vector<Token> tokens = expand_spelled(tokenize_text(text, language), language,
                                                   next() % 2 == 0);
        for (Token& t : tokens) {
            ASSERT_FALSE(t.letters.empty());
            ASSERT_EQ(t.marks.size(), t.letters.size());
            fill_token_phones(t);
            ASSERT_EQ(t.phone_letters.size(), t.phones.size());
            for (std::int32_t n : t.nuclei) {
                ASSERT_GE(n, 0);
                ASSERT_LT(static_cast<std::size_t>(n), t.phones.size());
            }
            // The stress syllable is -1, 0 or 1, so out-of-range and missing stress reach assembly
            // too.
            if (!t.nuclei.empty()) t.stress_syllable = static_cast<std::int32_t>(next() % 3) - 1;
            t.gave_stress = next() % 5 == 0;
        }
        Utterance u;
        std::vector<bool> flags;
        frontend.assemble_utterance(tokens, static_cast<Punctuation>(next() % 9),
                                    interrogative_set(), true, u, flags);
        ASSERT_EQ(flags.size(), tokens.size());
        check_utterance_invariants(u);
        // Stopping at the first fatal failure keeps later rounds from repeating the same report.
        if (::testing::Test::HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace tralmek::formant
