// Sound failures as the user meets them: the model over a stand-in bridge and
// the real ALSA player. A device that cannot be opened, or that breaks in the
// middle of a chunk, shows the speech error; the next Speak plays again.
#include "alsa_file_device.h"
#include "app_model.h"
#include "fake_speech_engine.h"
#include "manual_executor.h"
#include "tralmek/platform/audio/alsa_audio_graph.h"
#include "tralmek/platform/defaults.h"
#include "tralmek/platform/localization.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fstream>

namespace tralmek::app {
namespace {

// Before the first ALSA call of the process.
const test::AlsaFileDevice device;

class SoundFailureTest : public testing::Test {
protected:
    SoundFailureTest() {
        platform::setPreferredLanguages(std::vector<std::string>{"en-US"});
        // 8 slices of the player's writer.
        engine->chunk.samples.assign(8 * 1024, 0);
        for (size_t i = 0; i < engine->chunk.samples.size(); ++i) {
            engine->chunk.samples[i] = static_cast<int16_t>((i % 100) * 300 - 15000);
        }
    }
    ~SoundFailureTest() override {
        model.reset();
        std::filesystem::remove_all(dictionaries);
    }

    void make(platform::audio::AlsaAudioGraph::WriteSeam seam = {}) {
        auto player = std::make_unique<AudioPlayer>(main, std::make_unique<platform::audio::AlsaAudioGraph>("default", std::move(seam)),
                                                    std::make_unique<platform::audio::AlsaPlayerNode>());
        model = std::make_unique<AppModel>(AppModel::Parts{
            std::make_shared<platform::MemoryDefaults>(), dictionaries,
            [this]() -> std::shared_ptr<SpeechEngine> { return engine; }, std::move(player), main});
        bool started = false;
        model->start([&] { started = true; });
        ASSERT_TRUE(main->runUntil([&] { return started; }));
        ASSERT_TRUE(model->isInitialized.get());
    }

    // One Speak to its end; the error line's text, empty when none.
    std::string speak() {
        model->speak("Dobar dan");
        EXPECT_TRUE(main->runUntil([&] { return !model->isPlaying.get(); }));
        return model->errorMessage.get().value_or("");
    }

    // The device file holds the whole chunk, as the player converts it.
    void expectWholeChunkPlayed() {
        const auto written = device.floatSamples();
        ASSERT_EQ(written.size(), engine->chunk.samples.size());
        for (size_t i = 0; i < written.size(); i += 101) {
            ASSERT_EQ(written[i], static_cast<float>(engine->chunk.samples[i]) / 32767.0f) << i;
        }
    }

    std::filesystem::path dictionaries = [] {
        char pattern[] = "/tmp/tralmek-sound-XXXXXX";
        const char* made = mkdtemp(pattern);
        return std::filesystem::path(made != nullptr ? made : "/tmp");
    }();
    std::shared_ptr<test::FakeSpeechEngine> engine = std::make_shared<test::FakeSpeechEngine>();
    std::shared_ptr<test::ManualExecutor> main = std::make_shared<test::ManualExecutor>();
    std::unique_ptr<AppModel> model;
};

TEST_F(SoundFailureTest, AMissingCardShowsTheErrorAndAWorkingConfigurationLaterPlays) {
    // ALSA reads its configuration again when the path it is given changes.
    const auto missing = device.dir() / "missing-card.conf";
    std::ofstream(missing) << "pcm.!default {\n  type hw\n  card \"TralmekNoSuchCard\"\n}\n";
    setenv("ALSA_CONFIG_PATH", missing.c_str(), 1);
    make();
    EXPECT_EQ(speak(), "Error during speech synthesis");
    // Every Speak tries the device again.
    EXPECT_EQ(speak(), "Error during speech synthesis");

    setenv("ALSA_CONFIG_PATH", device.config().c_str(), 1);
    EXPECT_EQ(speak(), "");
    expectWholeChunkPlayed();
}

TEST_F(SoundFailureTest, ADeviceThatBreaksMidChunkEndsPlaybackWithTheErrorAndTheNextSpeakPlays) {
    setenv("ALSA_CONFIG_PATH", device.config().c_str(), 1);
    // The third slice fails beyond recovery, once.
    std::atomic<int> slices{0};
    make([&slices] { return ++slices == 3 ? -EIO : 0; });
    EXPECT_EQ(speak(), "Error during speech synthesis");
    EXPECT_FALSE(model->player().audioEngine().isRunning());
    EXPECT_LT(device.floatSamples().size(), engine->chunk.samples.size());

    EXPECT_EQ(speak(), "");
    expectWholeChunkPlayed();
    EXPECT_TRUE(model->player().audioEngine().isRunning());
}

}  // namespace
}  // namespace tralmek::app
