// The player over the in-memory audio graph.
#include "audio_player.h"
#include "manual_executor.h"
#include "tralmek/platform/audio/fake_audio_graph.h"
#include "tralmek/platform/log.h"

#include <gtest/gtest.h>

#include <thread>

namespace tralmek::app {
namespace {

using platform::audio::AudioError;
using platform::audio::FakeAudioGraph;
using platform::audio::FakePlayerNode;

// Filled either by the completion callback or by a thrown AudioError; done without an error means
// played or cut, and done with an error means failed.
struct Outcome {
    bool done = false;
    std::exception_ptr error;
};

class AudioPlayerTest : public testing::Test {
protected:
    // Keeps raw pointers to the graph and node before ownership moves into the player, so tests
    // can drive them; they are valid only while the player lives.
    AudioPlayerTest() {
        auto g = std::make_unique<FakeAudioGraph>();
        auto n = std::make_unique<FakePlayerNode>();
        graph = g.get();
        node = n.get();
        player = std::make_unique<AudioPlayer>(main, std::move(g), std::move(n));
    }

    // Plays a chunk; `outcome` records how it ended: played, cut, failed,
    // or refused at once by a graph that cannot start.
    void play(const AudioChunk& chunk, Outcome& outcome) {
        // schedule may throw AudioError synchronously when the graph cannot start, and that case
        // is recorded in the same Outcome as an asynchronous failure.
        try {
            player->schedule(chunk, [&outcome](std::exception_ptr error) {
                outcome.done = true;
                outcome.error = error;
            });
        } catch (const AudioError&) {
            outcome.done = true;
            outcome.error = std::current_exception();
        }
    }

    // Completions are posted here and run only when a test drains it, which lets tests see each
    // hop to the main thread.
    std::shared_ptr<test::ManualExecutor> main = std::make_shared<test::ManualExecutor>();
    FakeAudioGraph* graph;
    FakePlayerNode* node;
    std::unique_ptr<AudioPlayer> player;
};

// Defaults to 22050 Hz, one channel and no final pause.
AudioChunk chunk(std::vector<int16_t> samples, double rate = 22050, int channels = 1, double finalPause = 0) {
    return AudioChunk{std::move(samples), rate, channels, finalPause};
}

TEST_F(AudioPlayerTest, AChunkWithoutABufferReturnsAtOnceAndLeavesTheGraphAlone) {
    // The cases are empty samples, or a sample rate that is zero, negative or NaN; none of them
    // produces a buffer.
    const AudioChunk cases[] = {
        chunk({}),
        chunk({1, 2, 3}, 0),
        chunk({1, 2, 3}, -5),
        chunk({1, 2, 3}, std::numeric_limits<double>::quiet_NaN()),
    };
    for (const auto& c : cases) {
        Outcome outcome;
        play(c, outcome);
        // Such a chunk completes synchronously, without draining the main executor.
        EXPECT_TRUE(outcome.done) << c.samples.size() << " samples at " << c.sampleRate;
        EXPECT_FALSE(outcome.error);
    }
    EXPECT_EQ(graph->attachCount(), 0);
    EXPECT_TRUE(graph->connections().empty());
    EXPECT_EQ(graph->startCount(), 0);
    EXPECT_EQ(node->playCount(), 0);
    EXPECT_TRUE(node->scheduled().empty());
    // A rate of 0 means that nothing was ever connected.
    EXPECT_EQ(player->connectedSampleRate(), 0);
}

TEST_F(AudioPlayerTest, ConnectsOncePerRateAndAttachesAndStartsOnce) {
    node->setCompletesAtOnce(true);
    const double rates[] = {22050, 22050, 16000, 16000};
    for (double rate : rates) {
        Outcome outcome;
        play(chunk({100, 200}, rate), outcome);
        main->drain();
        EXPECT_TRUE(outcome.done);
        EXPECT_EQ(player->connectedSampleRate(), rate);
    }
    // Repeated rates reuse the connection, so four plays at two rates make two connections, and
    // the second is mono.
    ASSERT_EQ(graph->connections().size(), 2u);
    EXPECT_EQ(graph->connections()[0].sampleRate, 22050);
    EXPECT_EQ(graph->connections()[1].sampleRate, 16000);
    EXPECT_EQ(graph->connections()[1].channelCount, 1u);
    // The graph is attached and started once across all the plays, while the node plays every
    // chunk.
    EXPECT_EQ(graph->attachCount(), 1);
    EXPECT_EQ(graph->startCount(), 1);
    EXPECT_EQ(node->playCount(), 4);
    EXPECT_EQ(node->scheduled().size(), 4u);
}

TEST_F(AudioPlayerTest, SamplesAreDividedBy32767) {
    const struct {
        int16_t sample;
        float played;
    } cases[] = {{32767, 1.0f}, {-32768, -1.0000305f}, {16384, 0.50001526f}, {0, 0.0f}, {-32767, -1.0f}};
    std::vector<int16_t> samples;
    for (const auto& c : cases) samples.push_back(c.sample);
    Outcome outcome;
    play(chunk(samples), outcome);
    ASSERT_EQ(node->scheduled().size(), 1u);
    const auto& buffer = *node->scheduled()[0];
    ASSERT_EQ(buffer.frameLength(), samples.size());
    for (size_t i = 0; i < samples.size(); ++i) {
        EXPECT_FLOAT_EQ(buffer.floatChannelData(0)[i], cases[i].played) << cases[i].sample;
    }
}

TEST_F(AudioPlayerTest, EveryChunkPlaysAsOneChannelOfAllItsSamplesWithoutAddedSilence) {
    const AudioChunk cases[] = {
        chunk({1, 2, 3, 4, 5, 6}, 22050, 2),
        chunk({1, 2, 3, 4, 5, 6}, 22050, 1, 1.5),
        chunk({1, 2, 3, 4, 5, 6}, 22050, 0, 0.25),
    };
    node->setCompletesAtOnce(true);
    for (const auto& c : cases) {
        Outcome outcome;
        play(c, outcome);
        main->drain();
        EXPECT_TRUE(outcome.done);
        const auto buffer = node->scheduled().back();
        // The channel count and the final pause are ignored: six samples over two channels still
        // give six mono frames, and a 1.5 s pause adds none.
        EXPECT_EQ(buffer->format().channelCount, 1u) << c.channels << " channels";
        EXPECT_EQ(buffer->frameLength(), 6u) << c.finalPause << " s final pause";
        EXPECT_EQ(buffer->frameCapacity(), 6u);
    }
}

TEST_F(AudioPlayerTest, PlayEndsOnTheMainThreadWhenPlayedBackOrWhenTheNodeStops) {
    Outcome played;
    play(chunk({1, 2, 3}), played);
    EXPECT_FALSE(played.done);
    // The audio system reports from a thread of its own.
    std::thread([this] { node->finishPlayback(); }).join();
    EXPECT_FALSE(played.done);
    main->drain();
    EXPECT_TRUE(played.done);
    EXPECT_FALSE(played.error);

    Outcome stopped;
    play(chunk({1, 2, 3}), stopped);
    // Stopping the node ends the play without an error.
    node->stop();
    main->drain();
    EXPECT_TRUE(stopped.done);
    EXPECT_FALSE(stopped.error);
    // The node's completion after a stop is not reported a second time.
    EXPECT_FALSE(node->finishPlayback());
}

// The device's own words reach standard error and the log as a fault.
class AudioFailureReport {
public:
    // Swaps in the recording sink and keeps the previous one, then captures standard error; the
    // destructor puts the previous sink back.
    AudioFailureReport() : previous_(platform::setLogSink(sink_)) { testing::internal::CaptureStderr(); }
    ~AudioFailureReport() { platform::setLogSink(previous_); }
    // Reading the captured output ends the capture, so expect is meant to be called once. It needs
    // exactly one log record, at fault level and with exactly this text, while stderr only has to
    // contain it.
    void expect(const std::string& text) {
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(text), std::string::npos) << err;
        const auto records = sink_->records();
        ASSERT_EQ(records.size(), 1u);
        EXPECT_EQ(records[0].level, platform::LogLevel::fault);
        EXPECT_EQ(records[0].message, text);
    }

private:
    std::shared_ptr<platform::RecordingLogSink> sink_ = std::make_shared<platform::RecordingLogSink>();
    std::shared_ptr<platform::LogSink> previous_;
};

TEST_F(AudioPlayerTest, AGraphThatCannotStartFailsPlayAndSchedulesNothing) {
    graph->failStart("Cannot open the audio device");
    Outcome outcome;
    // The report is created before play so that it catches the message logged when schedule fails.
    AudioFailureReport report;
    play(chunk({1, 2, 3}), outcome);
    report.expect("Cannot open the audio device");
    EXPECT_TRUE(outcome.done);
    ASSERT_TRUE(outcome.error);
    EXPECT_THROW(std::rethrow_exception(outcome.error), AudioError);
    EXPECT_EQ(node->playCount(), 0);
    EXPECT_TRUE(node->scheduled().empty());

    // The next request tries to start again.
    graph->failStart(std::nullopt);
    node->setCompletesAtOnce(true);
    Outcome next;
    play(chunk({1, 2, 3}), next);
    main->drain();
    EXPECT_TRUE(next.done);
    EXPECT_FALSE(next.error);
    // Two starts: the failed one counts, and the next play starts the graph again.
    EXPECT_EQ(graph->startCount(), 2);
}

TEST_F(AudioPlayerTest, AnOutputThatFailsDuringPlaybackEndsPlayWithItsErrorAndTheNextPlayStartsAgain) {
    Outcome failed;
    play(chunk({1, 2, 3}), failed);
    {
        AudioFailureReport report;
        // As the ALSA graph does: the failed device closes before the report.
        graph->loseOutput();
        std::thread([this] { node->failPlayback("Cannot write to the audio device: Input/output error"); }).join();
        report.expect("Cannot write to the audio device: Input/output error");
    }
    // The failure is posted and takes effect only when the main executor is drained.
    EXPECT_FALSE(failed.done);
    main->drain();
    ASSERT_TRUE(failed.done);
    ASSERT_TRUE(failed.error);
    EXPECT_THROW(std::rethrow_exception(failed.error), AudioError);

    node->setCompletesAtOnce(true);
    Outcome next;
    play(chunk({1, 2, 3}), next);
    main->drain();
    EXPECT_TRUE(next.done);
    EXPECT_FALSE(next.error);
    EXPECT_EQ(graph->startCount(), 2);
    EXPECT_EQ(node->scheduled().size(), 2u);
}

TEST_F(AudioPlayerTest, ACompletionAfterThePlayerIsGoneIsDropped) {
    Outcome outcome;
    play(chunk({1, 2, 3}), outcome);
    node->stop();  // its completion is on its way to the main thread
    player.reset();
    main->drain();
    // The player is destroyed before the drain, so its posted completion never calls the callback.
    EXPECT_FALSE(outcome.done);
}

}  // namespace
}  // namespace tralmek::app
