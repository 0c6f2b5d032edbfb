/*
 * Tests the phoneme mapper in four ways. First, the name and wav file name of each phoneme value,
 * including values past the last one. Second, how whole texts map to token lists: Latin and
 * Cyrillic digraphs such as lj, nj and dž are joined, and characters with no phoneme are dropped.
 * Third, which phonemes carry a sustain of 2000. Fourth, that process_char holds back a letter
 * that may start a digraph until the next character or flush_state decides it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/phoneme_mapper.h"

namespace tralmek {
namespace {

using P = Phoneme;

// Keeps only each token's phoneme, so the cases compare against plain phoneme lists.
std::vector<P> phonemes_of(const std::vector<PhonemeToken>& tokens) {
    std::vector<P> out;
    for (const auto& t : tokens) out.push_back(t.phoneme);
    return out;
}

TEST(PhonemeMapper, NamesAndFileNames) {
    const struct {
        int value;
        std::string name;
        std::string file;
    } cases[] = {
        {0, "A", "PHONEME_A.wav"},   {25, "Z", "PHONEME_Z.wav"},
        {26, "CH", "PHONEME_CH.wav"}, {29, "SH", "PHONEME_SH.wav"},
        {32, "NJ", "PHONEME_NJ.wav"}, {33, "SILENCE", "-.wav"},
        {34, "UNKNOWN", ""},          {35, "INVALID", "PHONEME_INVALID.wav"},
        {255, "INVALID", "PHONEME_INVALID.wav"},
    };
    for (const auto& c : cases) {
        // Values 35 and 255 lie past UNKNOWN, and the cases expect both to be named INVALID with
        // the same file.
        const auto p = static_cast<Phoneme>(c.value);
        EXPECT_EQ(PhonemeMapper::phoneme_name(p), c.name);
        EXPECT_EQ(PhonemeMapper::phoneme_filename(p), c.file);
    }
    // UNKNOWN must stay the last enumerator, because kPhonemeCount is one past it.
    EXPECT_EQ(static_cast<int>(Phoneme::UNKNOWN) + 1, static_cast<int>(kPhonemeCount));
}

// "dj" stays D, J while "dž" joins into DJ. In "l1j" the dropped digit still splits l and j,
// giving L, J rather than LJ.
TEST(PhonemeMapper, MapText) {
    const struct {
        std::string text;
        std::vector<P> expected;
    } cases[] = {
        {"Ljubav", {P::LJ, P::U, P::B, P::A, P::V}},
        {"LJUBAV", {P::LJ, P::U, P::B, P::A, P::V}},
        {"Џеп", {P::DJ, P::E, P::P}},
        {"Džep", {P::DJ, P::E, P::P}},
        {"DŽEP", {P::DJ, P::E, P::P}},
        {"dj", {P::D, P::J}},
        {"konj", {P::K, P::O, P::NJ}},
        {"ln", {P::L, P::N}},
        {"ddž", {P::D, P::DJ}},
        {"sol", {P::S, P::O, P::L}},
        {"pan", {P::P, P::A, P::N}},
        {"sad", {P::S, P::A, P::D}},
        {"l1j", {P::L, P::J}},
        {"čćđšž", {P::CH, P::TJ, P::DJ, P::SH, P::ZH}},
        {"\u01C6\u01C9\u01CC", {P::DJ, P::LJ, P::NJ}},
        {"Љубав", {P::LJ, P::U, P::B, P::A, P::V}},
        {"1, 2! ?", {}},
        {"äé", {}},
        {"", {}},
    };
    PhonemeMapper mapper;
    // Streaming c.text names the input of a failing case.
    for (const auto& c : cases) EXPECT_EQ(phonemes_of(mapper.map_text(c.text)), c.expected) << c.text;
}

TEST(PhonemeMapper, SustainOnContinuantsOnly) {
    PhonemeMapper mapper;
    const auto tokens = mapper.map_text("Ljubav");
    ASSERT_EQ(tokens.size(), 5u);
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        // Of L J U B A V, only V at index 4 is a continuant, so only it gets 2000; every token
        // keeps factor 1.0.
        EXPECT_EQ(tokens[i].sustain, i == 4 ? 2000u : 0u) << i;
        EXPECT_EQ(tokens[i].factor, 1.0f);
    }
    const auto all = mapper.map_text("lmnsvzšž");
    ASSERT_EQ(all.size(), 8u);
    for (const auto& t : all) EXPECT_EQ(t.sustain, 2000u) << PhonemeMapper::phoneme_name(t.phoneme);
}

TEST(PhonemeMapper, ProcessCharKeepsStateBetweenCalls) {
    PhonemeMapper mapper;
    std::vector<PhonemeToken> tokens;
    mapper.process_char(U'N', tokens);
    EXPECT_TRUE(tokens.empty());
    mapper.process_char(U'J', tokens);
    EXPECT_EQ(phonemes_of(tokens), std::vector<P>{P::NJ});
    mapper.process_char(U'd', tokens);
    // A lone d could start dž, so it waits until flush_state emits it. The second flush adds
    // nothing because no letter is pending.
    mapper.flush_state(tokens);
    EXPECT_EQ(phonemes_of(tokens), (std::vector<P>{P::NJ, P::D}));
    mapper.flush_state(tokens);
    EXPECT_EQ(tokens.size(), 2u);
}

TEST(PhonemeMapper, MapCharacter) {
    const struct {
        char32_t ch;
        P expected;
        std::uint32_t sustain;
    } cases[] = {
        {U'a', P::A, 0}, {U'Q', P::Q, 0},   {U'm', P::M, 2000}, {U'Š', P::SH, 2000},
        {U'\u01C9', P::LJ, 0}, {U'1', P::UNKNOWN, 0}, {U' ', P::UNKNOWN, 0},
        {U'.', P::UNKNOWN, 0}, {U'ü', P::UNKNOWN, 0},
    };
    // A const mapper shows that map_character works on one character without touching the pending
    // state process_char keeps.
    const PhonemeMapper mapper;
    for (const auto& c : cases) {
        const PhonemeToken t = mapper.map_character(c.ch);
        EXPECT_EQ(t.phoneme, c.expected) << static_cast<std::uint32_t>(c.ch);
        EXPECT_EQ(t.sustain, c.sustain);
        EXPECT_EQ(t.factor, 1.0f);
    }
}

}  // namespace
}  // namespace tralmek
