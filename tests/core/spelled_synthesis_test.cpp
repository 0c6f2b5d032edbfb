// Spelled synthesis and capital-letter phrases through the engine object and
// the interface. The tests that need speech skip while no voice can speak.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/api_fixture.h"
#include "core/tts_engine.h"
#include "synth/phoneme_data.h"
#include "synth/phoneme_data_writer.h"
#include "tralmek.h"

namespace tralmek {
namespace {

// An engine speaking with the default formant voice, or null.
bool make_speaking_engine(TTSEngine& engine) {
    if (!engine.initialize_formant("gorjan")) return false;
    return !engine.synthesize("a").audio.samples.empty() ||
           !engine.synthesize_spelled("a").audio.samples.empty();
}

#define REQUIRE_SPEAKING_ENGINE(engine)                                  \
    do {                                                                 \
        ASSERT_TRUE(make_speaking_engine(engine));                       \
    } while (0)

std::vector<std::int16_t> concat(const std::vector<std::int16_t>& a,
                                 const std::vector<std::int16_t>& b) {
    std::vector<std::int16_t> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

TEST(SpelledSynthesis, WithoutVoice) {
    TTSEngine engine;
    std::uint32_t pause = 77;
    const SynthesisResult r = engine.synthesize_spelled("ab", true, &pause);
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Engine not initialized");
    EXPECT_EQ(pause, 0u);
    EXPECT_EQ(engine.synthesize_capital("Veliko slovo", "A").error, "Engine not initialized");
}

TEST(SpelledSynthesis, InterfaceChecksClearThePauseFirst) {
    tralmek_test::HandleGuard g;
    std::uint32_t pause = 5;
    int16_t* samples = nullptr;
    EXPECT_EQ(tralmek_synthesize_spelled_ex(nullptr, "ab", 0, &pause, &samples, nullptr),
              TRALMEK_ERR_INVALID_HANDLE);
    EXPECT_EQ(pause, 0u);
    pause = 5;
    EXPECT_EQ(tralmek_synthesize_spelled_ex(g.h, "ab", 0, &pause, &samples, nullptr),
              TRALMEK_ERR_NOT_INITIALIZED);
    EXPECT_EQ(pause, 0u);
    EXPECT_STREQ(tralmek_get_error_message(g.h), "Engine not initialized");
    EXPECT_EQ(tralmek_synthesize_spelled(nullptr, "ab", &samples, nullptr),
              TRALMEK_ERR_INVALID_HANDLE);
}

TEST(SpelledSynthesis, PauseAfterEachCharacter) {
    tralmek_test::HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    ASSERT_EQ(tralmek_set_spelling_pause(g.h, 200), TRALMEK_OK);
    ASSERT_EQ(tralmek_set_spelling_speed(g.h, 100), TRALMEK_OK);
    int16_t* with_pause = nullptr;
    int16_t* without = nullptr;
    tralmek_audio_format format{};
    const int32_t n_with = tralmek_synthesize_spelled(g.h, "ab", &with_pause, &format);
    std::uint32_t pause = 0;
    const int32_t n_without = tralmek_synthesize_spelled_ex(g.h, "ab", 0, &pause, &without, nullptr);
    ASSERT_GT(n_without, 0);
    EXPECT_EQ(format.sample_rate, 22050u);
    EXPECT_EQ(n_with - n_without, 4410);
    EXPECT_EQ(pause, 200u);
    // The pause after b is silence; what comes before it is the same audio.
    for (int32_t i = n_without; i < n_with; ++i) ASSERT_EQ(with_pause[i], 0) << i;
    tralmek_free_buffer(with_pause);
    tralmek_free_buffer(without);
}

TEST(SpelledSynthesis, GapGrowsAsTheSpeedDrops) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    engine.set_spelling_pause(0);
    engine.set_spelling_speed(100);
    const SynthesisResult letter = engine.synthesize_spelled("a", false, nullptr);
    const std::size_t n = letter.audio.samples.size();
    ASSERT_GT(n, 0u);
    struct Case {
        std::int32_t speed;
        double factor;
    };
    // 150 behaves as 100, -20 as 0.
    const Case cases[] = {{100, 0.0}, {150, 0.0}, {50, 0.41421356}, {0, 1.0}, {-20, 1.0}};
    for (const Case& c : cases) {
        engine.set_spelling_speed(c.speed);
        std::uint32_t pause = 0;
        const SynthesisResult r = engine.synthesize_spelled("a", true, &pause);
        const auto extra = static_cast<std::size_t>(std::llround(static_cast<double>(n) * c.factor));
        EXPECT_NEAR(static_cast<double>(r.audio.samples.size()), static_cast<double>(n + extra), 1.0)
            << c.speed;
        EXPECT_EQ(pause, static_cast<std::uint32_t>((extra * 1000 + 11025) / 22050)) << c.speed;
    }
    // 1 ms of pause is 22 samples, 0.998 ms: the reported pause is rounded.
    engine.set_spelling_speed(100);
    engine.set_spelling_pause(1);
    std::uint32_t pause = 0;
    ASSERT_TRUE(engine.synthesize_spelled("a", false, &pause).success);
    EXPECT_EQ(pause, 1u);
}

TEST(SpelledSynthesis, WhatACharacterIsSaidAs) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    // Without pause or gap a character's audio is that of what it is said as.
    engine.set_spelling_pause(0);
    engine.set_spelling_speed(100);
    engine.set_spelling_mode(SpellingMode::Sounds);
    const auto spelled = [&](const char* c) { return engine.synthesize_spelled(c, false).audio.samples; };
    const auto spoken = [&](const char* t) { return engine.synthesize(t).audio.samples; };

    // Foreign letters keep their names in sounds mode; w is read as the text "w".
    const struct {
        const char* letter;
        const char* said;
    } foreign[] = {{"q", "ku"}, {"w", "w"}, {"x", "iks"}, {"y", "ipsilon"}};
    for (const auto& c : foreign) EXPECT_EQ(spelled(c.letter), spoken(c.said)) << c.letter;

    // A user entry that is only the letter's name leaves the sound.
    const std::vector<std::int16_t> sound = spelled("b");
    ASSERT_FALSE(sound.empty());
    ASSERT_NE(sound, spoken("be"));
    engine.add_spelling_entry("b", "be");
    EXPECT_EQ(spelled("b"), sound);

    // Slovenian names its signs.
    engine.set_language(VoiceLanguage::Slovenian);
    EXPECT_EQ(spelled("#"), spoken("lojtra"));
}

TEST(SpelledSynthesis, UserEntryThatIsACapitalPhraseDoesNotRecurse) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    // Said as text, this entry would be a capital phrase spelling "A" again.
    engine.add_spelling_entry("A", "Veliko slovo A");
    const SynthesisResult spelled = engine.synthesize_spelled("A");
    EXPECT_TRUE(spelled.success);
    const SynthesisResult phrase = engine.synthesize("Veliko slovo A");
    EXPECT_TRUE(phrase.success);
    EXPECT_GT(phrase.audio.samples.size(), spelled.audio.samples.size());
}

TEST(SpelledSynthesis, CapitalPhraseIsThePrefixThenTheSpelledLetter) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    const std::vector<std::int16_t> expected =
        concat(engine.synthesize("Veliko slovo").audio.samples,
               engine.synthesize_spelled("A").audio.samples);
    EXPECT_EQ(engine.synthesize("Veliko slovo A. ").audio.samples, expected);

    std::vector<std::int16_t> streamed;
    const SynthesisResult r = engine.synthesize_streaming(
        "Veliko slovo A. ",
        [&](const AudioBuffer& b) { streamed.insert(streamed.end(), b.samples.begin(), b.samples.end()); },
        20);
    EXPECT_TRUE(r.success);
    EXPECT_EQ(streamed, expected);
}

TEST(SpelledSynthesis, OtherTextsTakeTheNormalPipeline) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    for (const char* text : {"veliko a b", "Veliko slovo AB"}) {
        const std::vector<std::int16_t> normal =
            engine.synthesize_segments(engine.segment_text(engine.preprocess_text(text))).samples;
        EXPECT_EQ(engine.synthesize(text).audio.samples, normal) << text;
    }
}

TEST(SpelledSynthesis, HostileAndEmptyTexts) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    std::uint32_t pause = 9;
    const SynthesisResult empty = engine.synthesize_spelled("", false, &pause);
    EXPECT_TRUE(empty.success);
    EXPECT_TRUE(empty.audio.samples.empty());
    EXPECT_EQ(pause, 0u);
    // Stray bytes, a cut character at the end, a letter with a combining mark.
    for (const char* text : {"\xFF\xFE", "a\xC3", "\x80" "b", "e\xCC\x81", "\xF0\x9F\x98\x80"}) {
        const SynthesisResult r = engine.synthesize_spelled(text, true, &pause);
        EXPECT_TRUE(r.success) << r.error;
    }
    // The cut character ends the walk; "a" was not the last character, so its
    // pause stays.
    const SynthesisResult a = engine.synthesize_spelled("a", true, nullptr);
    EXPECT_EQ(engine.synthesize_spelled("a\xC3", false, nullptr).audio.samples, a.audio.samples);
}

// A character said as nothing (a space, a tab without a spelling entry) is a
// silent text like a space in normal synthesis, not a failure: only its pause
// remains, appended or reported.
TEST(SpelledSynthesis, CharactersSaidAsNothingAreSilentNotFailures) {
    TTSEngine engine;
    REQUIRE_SPEAKING_ENGINE(engine);
    engine.set_spelling_pause(200);
    engine.set_spelling_speed(100);
    const SynthesisResult plain = engine.synthesize(" ");
    ASSERT_TRUE(plain.success);
    ASSERT_TRUE(plain.audio.samples.empty());

    struct Case {
        const char* text;
        bool trailing_pause;
        std::size_t samples;
    };
    for (const Case& c : {Case{" ", false, 0}, Case{"\t", false, 0}, Case{" ", true, 4410},
                          Case{"  ", false, 4410}, Case{"\n\t", false, 4410}, Case{"\n\t", true, 8820}}) {
        std::uint32_t pause = 0;
        const SynthesisResult r = engine.synthesize_spelled(c.text, c.trailing_pause, &pause);
        EXPECT_TRUE(r.success) << testing::PrintToString(c.text) << c.trailing_pause;
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(r.audio.samples.size(), c.samples) << testing::PrintToString(c.text) << c.trailing_pause;
        EXPECT_EQ(pause, 200u) << testing::PrintToString(c.text);
    }

    // Through the interface: no samples and no failure, the pause reported.
    tralmek_test::HandleGuard g;
    TRALMEK_REQUIRE_SPEECH(g.h);
    ASSERT_EQ(tralmek_set_spelling_pause(g.h, 200), TRALMEK_OK);
    ASSERT_EQ(tralmek_set_spelling_speed(g.h, 100), TRALMEK_OK);
    for (const char* text : {" ", "\t"}) {
        std::uint32_t pause = 0;
        int16_t* samples = nullptr;
        EXPECT_EQ(tralmek_synthesize_spelled_ex(g.h, text, 0, &pause, &samples, nullptr), 0)
            << tralmek_get_error_message(g.h);
        EXPECT_EQ(samples, nullptr);
        EXPECT_EQ(pause, 200u);
        tralmek_free_buffer(samples);
    }
}

TEST(SpelledSynthesis, PausesFollowTheRateOfARecordedVoice) {
    // The units of a recorded voice, labelled as 44100 Hz data.
    PhonemeData rovek;
    if (!rovek.load_from_file(std::string(TRALMEK_RESOURCES_DIR) + "/Rovek.bin"))
        GTEST_SKIP() << "no recorded voice data";
    VoiceRecordings recordings = VoiceRecordings::from_data(rovek);
    recordings.sample_rate = 44100;
    const std::vector<std::uint8_t> image = pack_voice(recordings);
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_from_memory(image.data(), image.size()));
    ASSERT_FALSE(engine.synthesize_spelled("a").audio.samples.empty());
    engine.set_spelling_pause(200);
    engine.set_spelling_speed(100);
    std::uint32_t pause = 0;
    const SynthesisResult with = engine.synthesize_spelled("ab", true, nullptr);
    const SynthesisResult without = engine.synthesize_spelled("ab", false, &pause);
    ASSERT_TRUE(with.success && without.success);
    EXPECT_EQ(with.audio.sample_rate, 44100u);
    EXPECT_EQ(with.audio.samples.size() - without.audio.samples.size(), 8820u);
    EXPECT_EQ(pause, 200u);
}

}  // namespace
}  // namespace tralmek
