// The engine object with the formant back end loaded.
#include <gtest/gtest.h>

#include <cstdlib>

#include <random>
#include <string>
#include <vector>

#include "core/tts_engine.h"

namespace tralmek {
namespace {

TEST(FormantEngine, LoadingAFormantVoice) {
    TTSEngine engine;
    EXPECT_FALSE(engine.is_formant());
    EXPECT_FALSE(engine.initialize_formant("nobody"));
    EXPECT_FALSE(engine.initialize_formant(nullptr));
    EXPECT_FALSE(engine.is_initialized());

    const struct {
        const char* id;
        VoiceLanguage language;
    } voices[] = {{"gorjan", VoiceLanguage::Croatian},
                  {"prevan", VoiceLanguage::Serbian},
                  {"sevdalija", VoiceLanguage::Bosnian}};
    for (const auto& v : voices) {
        ASSERT_TRUE(engine.initialize_formant(v.id)) << v.id;
        EXPECT_TRUE(engine.is_initialized());
        EXPECT_TRUE(engine.is_formant());
        EXPECT_EQ(engine.current_language(), v.language) << v.id;
        EXPECT_EQ(engine.sample_rate(), 22050u);
    }
    // An unknown id leaves the loaded voice in place.
    EXPECT_FALSE(engine.initialize_formant("Gorjan"));
    EXPECT_TRUE(engine.is_formant());
    EXPECT_EQ(engine.current_language(), VoiceLanguage::Bosnian);
}

TEST(FormantEngine, LanguageGoesToTheFormantVoice) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    engine.set_language(VoiceLanguage::Serbian);
    EXPECT_EQ(engine.current_language(), VoiceLanguage::Serbian);
    // A new voice brings its own language.
    ASSERT_TRUE(engine.initialize_formant("kemlin"));
    EXPECT_EQ(engine.current_language(), VoiceLanguage::Bosnian);
}

TEST(FormantEngine, FailedRecordedLoadKeepsTheFormantVoice) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    EXPECT_FALSE(engine.initialize("/nonexistent/voice/data"));
    EXPECT_TRUE(engine.is_initialized());
    EXPECT_TRUE(engine.is_formant());
    const SynthesisResult r = engine.synthesize("Dobar dan.");
    EXPECT_TRUE(r.success) << r.error;
}

TEST(FormantEngine, MovedFromEngineIsNotInitialized) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    TTSEngine other = std::move(engine);
    EXPECT_TRUE(other.is_formant());
    EXPECT_FALSE(engine.is_formant());  // NOLINT(bugprone-use-after-move)
    EXPECT_FALSE(engine.is_initialized());
    EXPECT_EQ(engine.synthesize("a").error, "Engine not initialized");
}

TEST(FormantEngine, EverySynthesisStartsTheMelodyAgain) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("becarac"));
    const SynthesisResult first = engine.synthesize("Ja sam mala, ti si mali.");
    const SynthesisResult second = engine.synthesize("Ja sam mala, ti si mali.");
    ASSERT_TRUE(first.success && second.success);
    if (first.audio.samples.empty()) GTEST_SKIP() << "the front end gives no phones yet";
    EXPECT_EQ(first.audio.samples, second.audio.samples);

    // Streaming delivers the same samples.
    std::vector<std::int16_t> streamed;
    const SynthesisResult r = engine.synthesize_streaming(
        "Ja sam mala, ti si mali.",
        [&](const AudioBuffer& b) { streamed.insert(streamed.end(), b.samples.begin(), b.samples.end()); },
        100);
    ASSERT_TRUE(r.success);
    EXPECT_EQ(streamed, first.audio.samples);
}

TEST(FormantEngine, EveryFormantVoiceSpeaks) {
    const char* ids[] = {"gorjan",      "prevan",       "kemlin",  "orguljas",         "dalmacija_klapa",
                         "trubac",      "harmonikas",   "sevdalija", "sazlija",        "lika_velebit",
                         "solunac",     "sarajevo_bembasa", "becarac"};
    for (const char* id : ids) {
        TTSEngine engine;
        ASSERT_TRUE(engine.initialize_formant(id)) << id;
        const SynthesisResult r = engine.synthesize("Dobro jutro, kako ste? Lijepo je vrijeme.");
        ASSERT_TRUE(r.success) << id << ": " << r.error;
        EXPECT_GT(r.audio.samples.size(), 22050u / 2) << id;
        EXPECT_EQ(r.audio.sample_rate, 22050u);
    }
}

TEST(FormantEngine, HostileTextNeverBreaksSynthesis) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    std::vector<std::string> texts = {
        std::string(5000, 'a'),                        // one enormous word
        std::string(3000, ' ') + "a",                  // mostly blanks
        std::string(2000, '.') + std::string(2000, ','),
        "\xff\xfe\xc3\x28 \xe2\x82 \xf0\x9f\x98",    // broken UTF-8
        "1234567890123456789012345678901234567890 km/h 12:34 31.12.2024.",
        "Rrrrrrrrr! Pst. Tsk, tsk. Mmm? Hm-hm... Ššššš!",
    };
    std::mt19937 rng(11);
    std::uniform_int_distribution<int> byte(1, 255);
    for (int k = 0; k < 20; ++k) {
        std::string t;
        for (int i = 0; i < 300; ++i) t.push_back(static_cast<char>(byte(rng)));
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const SynthesisResult r = engine.synthesize(t);
        EXPECT_TRUE(r.success) << r.error;
        for (std::int16_t v : r.audio.samples) ASSERT_LE(std::abs(int(v)), 32000);
    }
}

}  // namespace
}  // namespace tralmek
