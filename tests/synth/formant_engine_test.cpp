// The engine object with the formant back end loaded.
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace tralmek
