/*
 * Tests how VoiceParams::validate brings each field into range and how TTSEngine's setters apply
 * the same limits and keep their state in step. Non-finite floats fall back to a default, while
 * finite values and integers outside their range go to the nearest bound. The engine tests also
 * cover a moved-from engine, which keeps no state and reports defaults, and synthesis before any
 * voice is loaded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "core/tts_engine.h"
#include "core/voice_params.h"

namespace tralmek {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(VoiceParams, ValidateFloatFields) {
    // A table of member pointers lets one loop check every float field; non-finite input gives the
    // field's default (speed 1, inflection 0.5), and finite input goes to the nearest end, e.g.
    // speed 0.1 becomes 0.25, 9 becomes 4, and 2.5 is kept.
    const struct {
        float VoiceParams::*field;
        float input;
        float expected;
    } cases[] = {
        {&VoiceParams::speed, kNaN, 1.0f},
        {&VoiceParams::pitch, kInf, 1.0f},
        {&VoiceParams::volume, 1.5f, 1.0f},
        {&VoiceParams::acceleration, 0.1f, 0.5f},
        {&VoiceParams::inflection_level, -kInf, 0.5f},
        {&VoiceParams::inflection_level, -0.2f, 0.0f},
        {&VoiceParams::speed, 0.1f, 0.25f},
        {&VoiceParams::speed, 9.0f, 4.0f},
        {&VoiceParams::user_pitch, kNaN, 1.0f},
        {&VoiceParams::user_pitch, 5.0f, 4.0f},
        {&VoiceParams::volume, -1.0f, 0.0f},
        {&VoiceParams::acceleration, 3.5f, 3.0f},
        {&VoiceParams::speed, 2.5f, 2.5f},
    };
    for (const auto& c : cases) {
        // A fresh VoiceParams for each case keeps one case's clamping from affecting the next.
        VoiceParams p;
        p.*c.field = c.input;
        p.validate();
        EXPECT_EQ(p.*c.field, c.expected) << c.input;
    }
}

TEST(VoiceParams, ValidateIntegerFieldsAndModes) {
    VoiceParams p;
    p.head_size = -5;
    p.brightness = 250;
    p.spelling_speed = 101;
    p.roughness = 100;
    p.breathiness = 0;
    // A mode value past the enum maps to Names, a comma pause of the largest uint32 ends at 2000,
    // and 1999 is kept because only values above 2000 are cut.
    p.spelling_mode = static_cast<SpellingMode>(2);
    p.pauses.sentence = 5000;
    p.pauses.comma = static_cast<std::uint32_t>(-1);
    p.pauses.newline = 2000;
    p.pauses.spelling = 1999;
    p.validate();
    EXPECT_EQ(p.head_size, 0);
    EXPECT_EQ(p.brightness, 100);
    EXPECT_EQ(p.spelling_speed, 100);
    EXPECT_EQ(p.roughness, 100);
    EXPECT_EQ(p.breathiness, 0);
    EXPECT_EQ(p.spelling_mode, SpellingMode::Names);
    EXPECT_EQ(p.pauses.sentence, 2000u);
    EXPECT_EQ(p.pauses.comma, 2000u);
    EXPECT_EQ(p.pauses.newline, 2000u);
    EXPECT_EQ(p.pauses.spelling, 1999u);
}

TEST(VoiceParams, EngineSettersClampAndKeepSegmenterInStep) {
    TTSEngine e;
    // The setter clamps like validate: 5000 is stored as 2000.
    e.set_sentence_pause(5000);
    EXPECT_EQ(e.pause_settings().sentence, 2000u);
    e.set_spelling_pause(300);
    EXPECT_EQ(e.spelling_pause(), 300u);
    // The spelling pause set through the engine also shows in its voice_params.
    EXPECT_EQ(e.voice_params().pauses.spelling, 300u);

    VoiceParams p;
    p.pauses.comma = 400;
    e.set_voice_params(p);
    // Pauses given through set_voice_params reach pause_settings.
    EXPECT_EQ(e.pause_settings().comma, 400u);

    // A negative spelling speed becomes 0, and mode 7 is taken as Names.
    e.set_spelling_speed(-3);
    EXPECT_EQ(e.spelling_speed(), 0);
    e.set_spelling_mode(static_cast<SpellingMode>(7));
    EXPECT_EQ(e.spelling_mode(), SpellingMode::Names);
    e.set_spelling_mode(SpellingMode::Sounds);
    EXPECT_EQ(e.spelling_mode(), SpellingMode::Sounds);
    e.set_number_mode(NumberMode::Digits);
    EXPECT_EQ(e.number_mode(), NumberMode::Digits);
    e.set_emoji_enabled(true);
    EXPECT_TRUE(e.is_emoji_enabled());
}

TEST(VoiceParams, MovedFromEngineReportsDefaults) {
    TTSEngine a;
    a.set_spelling_speed(80);
    TTSEngine b(std::move(a));
    EXPECT_EQ(b.spelling_speed(), 80);
    // The moved-from engine has no state: setters do nothing, getters give defaults.
    a.set_spelling_speed(10);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(a.spelling_speed(), 50);
    EXPECT_EQ(a.spelling_pause(), 200u);
    EXPECT_EQ(a.voice_params().speed, 1.0f);
    EXPECT_FALSE(a.is_initialized());
    const SynthesisResult r = a.synthesize("Dobar dan.");
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Engine not initialized");
}

TEST(Engine, SynthesizeBeforeAnyVoiceFails) {
    TTSEngine e;
    const SynthesisResult r = e.synthesize("Dobar dan.");
    EXPECT_FALSE(r.success);
    EXPECT_EQ(r.error, "Engine not initialized");
    EXPECT_TRUE(r.audio.samples.empty());
    // A failed synthesis still reports a sample rate of 22050 with no samples.
    EXPECT_EQ(r.audio.sample_rate, 22050u);
}

TEST(Engine, NumberDialect) {
    EXPECT_EQ(TTSEngine::number_dialect(VoiceLanguage::Croatian), 0u);
    EXPECT_EQ(TTSEngine::number_dialect(VoiceLanguage::Serbian), 1u);
    EXPECT_EQ(TTSEngine::number_dialect(VoiceLanguage::Bosnian), 2u);
    EXPECT_EQ(TTSEngine::number_dialect(VoiceLanguage::Slovenian), 3u);
    // A value outside the enum gives 0, the same as Croatian.
    EXPECT_EQ(TTSEngine::number_dialect(static_cast<VoiceLanguage>(9)), 0u);
}

}  // namespace
}  // namespace tralmek
