// The engine object with the formant back end loaded.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include <random>
#include <string>
#include <vector>

#include "core/tts_engine.h"
#include "synth/formant_synthesizer.h"
#include "synth/formant_voices.h"

namespace tralmek {
namespace {

TEST(FormantEngine, LoadingAFormantVoice) {
    TTSEngine engine;
    EXPECT_FALSE(engine.is_formant());
    // Both an unknown id and a null id are rejected, and neither leaves the engine initialized.
    EXPECT_FALSE(engine.initialize_formant("nobody"));
    EXPECT_FALSE(engine.initialize_formant(nullptr));
    EXPECT_FALSE(engine.is_initialized());

    const struct {
        const char* id;
        VoiceLanguage language;
    } voices[] = {{"gorjan", VoiceLanguage::Croatian},
                  {"prevan", VoiceLanguage::Serbian},
                  {"sevdalija", VoiceLanguage::Bosnian}};
    // Each load replaces the voice before it; the language comes from the voice, and the rate is
    // 22050 Hz for all three.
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
    // A recorded-voice load that fails does not unload the formant voice, and synthesis still
    // succeeds afterwards.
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
    // After the move, the engine reports no voice, and synthesize returns the "Engine not
    // initialized" error rather than audio.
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
    // Equal output from two identical calls shows that the song position carried between calls is
    // reset at the start of each synthesis.
    EXPECT_EQ(first.audio.samples, second.audio.samples);

    // Streaming delivers the same samples.
    std::vector<std::int16_t> streamed;
    // The streamed chunks, joined in order, must equal the one-shot output sample for sample.
    const SynthesisResult r = engine.synthesize_streaming(
        "Ja sam mala, ti si mali.",
        [&](const AudioBuffer& b) { streamed.insert(streamed.end(), b.samples.begin(), b.samples.end()); },
        100);
    ASSERT_TRUE(r.success);
    EXPECT_EQ(streamed, first.audio.samples);
}

// A colon, like a comma, leads on to the rest of the sentence: the clause
// after it does not start a sentence.
TEST(FormantEngine, ClauseAfterAColonGoesOnWithTheSentence) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    TextSegment first;
    first.text = U"Napomena";
    TextSegment second;
    second.text = U" sutra ne radimo";
    second.punctuation = Punctuation::Period;
    // The audio that the second clause adds after the first.
    const auto after = [&](Punctuation p) {
        first.punctuation = p;
        const std::size_t head = engine.synthesize_segments({first}).samples.size();
        const std::vector<std::int16_t> all = engine.synthesize_segments({first, second}).samples;
        return std::vector<std::int16_t>(all.begin() + static_cast<std::ptrdiff_t>(head), all.end());
    };
    const std::vector<std::int16_t> after_comma = after(Punctuation::Comma);
    // The second clause sounds different after a comma than on its own, which is what makes the
    // colon comparison meaningful.
    ASSERT_NE(after_comma, engine.synthesize_segments({second}).samples);  // the start is heard
    EXPECT_EQ(after(Punctuation::Colon), after_comma);
}

TEST(FormantEngine, LineBreakIsFollowedByTheNewlinePause) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    // With the pause set to 0, the only difference between the two runs is the configured newline
    // pause.
    engine.set_newline_pause(0);
    const std::size_t without = engine.synthesize("Prvi red\nDrugi red.").audio.samples.size();
    engine.set_newline_pause(300);
    const std::size_t with = engine.synthesize("Prvi red\nDrugi red.").audio.samples.size();
    // 300 ms at 22050 Hz is exactly 6615 samples.
    EXPECT_EQ(with - without, 300u * 22050u / 1000u);
}

// At rate 8, the formant voices' highest, a break inside a clause pauses half
// the comma pause divided by the square root of the rate.
TEST(FormantEngine, InnerBreakPauseShrinksWithTheRootOfTheRate) {
    const char* const text = "Dođite do 15. 3. 2024.";  // breaks between the date's parts
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    VoiceParams params = engine.voice_params();
    // As in the rate-8 test below, speed 4 with acceleration 2 gives rate 8.
    params.speed = 4.0f;
    params.acceleration = 2.0f;
    engine.set_voice_params(params);
    // The parameters are read back so that the direct back-end call uses the same values that the
    // engine stored.
    params = engine.voice_params();
    const std::vector<TextSegment> clauses = engine.segment_text(engine.preprocess_text(text));
    ASSERT_EQ(clauses.size(), 1u);
    ASSERT_EQ(clauses[0].punctuation, Punctuation::Period);

    const std::uint32_t comma_ms = engine.pause_settings().comma;
    const auto clause_with = [&](std::uint32_t break_ms) {
        // A new back end is built for each call so that no state carries from one render into the
        // next.
        formant::FormantSynthesizer back_end(*formant::find_formant_voice("gorjan"));
        std::vector<std::int16_t> samples =
            back_end.synthesize_clause(clauses[0].text, Punctuation::Period, params, true, break_ms,
                                       comma_ms).samples;
        // After a period the engine adds the sentence pause, so it is appended here to match the
        // engine's full output.
        samples.insert(samples.end(), engine.pause_settings().sentence * 22050u / 1000u, 0);
        return samples;
    };
    const auto expected_ms =
        static_cast<std::uint32_t>(std::lround(comma_ms * 50.0 / 100.0 / std::sqrt(8.0)));
    // This pins the expected break at 18 ms for the default comma pause: half the comma pause
    // divided by √8, rounded.
    ASSERT_EQ(expected_ms, 18u);
    const std::vector<std::int16_t> expected = clause_with(expected_ms);
    // Because a 1 ms change in the break changes the audio, the clause really does contain a
    // break.
    ASSERT_NE(expected, clause_with(expected_ms + 1));  // the clause has a break
    EXPECT_EQ(engine.synthesize(text).audio.samples, expected);
}

// Formant voices go on speeding up past rate 4, up to 8.
TEST(FormantEngine, RateEightIsFasterThanRateFour) {
    TTSEngine engine;
    ASSERT_TRUE(engine.initialize_formant("gorjan"));
    const auto length_at = [&](float speed) {
        VoiceParams params = engine.voice_params();
        params.speed = speed;
        params.acceleration = 2.0f;
        engine.set_voice_params(params);
        return engine.synthesize("Lijepo je vrijeme za dugu šetnju uz more").audio.samples.size();
    };
    // Speed 2 and speed 4, each with acceleration 2, give rate 4 and rate 8.
    const std::size_t rate4 = length_at(2.0f);
    const std::size_t rate8 = length_at(4.0f);
    // Rate 8 must cut the length by more than a fifth compared with rate 4.
    EXPECT_LT(rate8, rate4 * 4 / 5) << rate8 << " against " << rate4;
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
        // Each voice must produce more than half a second of audio for these two sentences.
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
    // The fixed seed makes the 20 random texts the same on every run. Bytes are drawn from 1 to
    // 255, so no text contains a zero byte.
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
        // Besides success, every sample must stay within ±32000, so no input drives the output to
        // the 16-bit extremes.
        for (std::int16_t v : r.audio.samples) ASSERT_LE(std::abs(int(v)), 32000);
    }
}

}  // namespace
}  // namespace tralmek
