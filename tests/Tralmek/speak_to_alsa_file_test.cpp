// End to end: the model on the real engine and the real ALSA player speaks a
// text of several clauses, a piece at a time, into ALSA's default device,
// pointed at a file; the file holds exactly the text's audio synthesised
// whole, at a speaking level.
#include "alsa_file_device.h"
#include "core/handle.h"
#include "app_model.h"
#include "bridge_speech_engine.h"
#include "manual_executor.h"
#include "tralmek/platform/defaults.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tralmek::app {
namespace {

// Before the first ALSA call of the process.
const test::AlsaFileDevice device;

// A private folder, gorjan in Croatian and a main thread the test turns.
class SpeakToAlsaFile : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/tralmek-e2e-XXXXXX";
        dir = mkdtemp(pattern);
        defaults->setString("default_voice", "gorjan");
        defaults->setString("language", "hr-HR");
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::shared_ptr<platform::MemoryDefaults> defaults = std::make_shared<platform::MemoryDefaults>();
    std::shared_ptr<test::ManualExecutor> main = std::make_shared<test::ManualExecutor>();
};

TEST_F(SpeakToAlsaFile, TheModelSpeaksATextOfSeveralClausesIntoTheDefaultDevice) {
    const std::string text = "Dobar dan, dragi prijatelji. Kako ste danas? Dobro, hvala, a vi?";
    {
        AppModel model(AppModel::Parts{defaults, dir, makeBridgeSpeechEngine,
                                       std::make_unique<AudioPlayer>(main), main});
        bool started = false;
        model.start([&] { started = true; });
        ASSERT_TRUE(main->runUntil([&] { return started; }));
        ASSERT_TRUE(model.isInitialized.get()) << model.errorMessage.get().value_or("");

        model.speak(text);
        ASSERT_TRUE(main->runUntil([&] { return !model.isPlaying.get(); }));
        EXPECT_FALSE(model.errorMessage.get()) << *model.errorMessage.get();

        // The same request whole, straight from a bridge of its own.
        shared::TralmekEngine engine;
        const auto state = model.dictionaries.state(true);
        const auto snapshot = model.settings.snapshot();
        const AudioChunk expected = engine.queue().sync([&] {
            engine.loadVoice("gorjan", state);
            engine.setLanguage("hr-HR");
            engine.applySettings(snapshot);
            return engine.synthesize(text, false, true);
        });

        const std::vector<float> written = device.floatSamples();
        ASSERT_EQ(written.size(), expected.samples.size());
        const double seconds = static_cast<double>(written.size()) / 22050.0;
        EXPECT_GT(seconds, 2.0);
        EXPECT_LT(seconds, 10.0);
        double sum = 0;
        float peak = 0;
        for (size_t i = 0; i < written.size(); ++i) {
            ASSERT_EQ(written[i], static_cast<float>(expected.samples[i]) / 32767.0f) << i;
            sum += static_cast<double>(written[i]) * written[i];
            peak = std::max(peak, std::fabs(written[i]));
        }
        const double rms = std::sqrt(sum / static_cast<double>(written.size()));
        EXPECT_GT(rms, 0.02);
        EXPECT_LT(rms, 0.7);
        EXPECT_GT(peak, 0.1f);
        EXPECT_LE(peak, 1.0001f);
    }
}

// A text whose synthesis fails part way (its audio past the engine's result
// limit) is no text heard: what was made before the failure plays, and the
// error line shows.
TEST_F(SpeakToAlsaFile, AFailurePartWayThroughTheTextShowsTheError) {
    const std::string text = "Dobar dan, dragi prijatelji. Kako ste danas? Dobro, hvala, a vi?";
    // Past the first clause, short of the whole text.
    constexpr std::size_t kLimit = 22050;
    auto makeEngine = []() -> std::shared_ptr<SpeechEngine> {
        shared::EngineApi api = shared::realEngineApi();
        api.stream_begin = [](tralmek_handle* h, const char* t) {
            h->engine.set_result_sample_limit(kLimit);
            return tralmek_stream_begin(h, t);
        };
        return std::make_shared<BridgeSpeechEngine>(api);
    };
    {
        AppModel model(AppModel::Parts{defaults, dir, makeEngine, std::make_unique<AudioPlayer>(main), main});
        bool started = false;
        model.start([&] { started = true; });
        ASSERT_TRUE(main->runUntil([&] { return started; }));
        ASSERT_TRUE(model.isInitialized.get()) << model.errorMessage.get().value_or("");
        model.speak(text);
        ASSERT_TRUE(main->runUntil([&] { return !model.isPlaying.get(); }));
        EXPECT_EQ(model.errorMessage.get(), std::optional<std::string>("Error during speech synthesis"));
    }
}

}  // namespace
}  // namespace tralmek::app
