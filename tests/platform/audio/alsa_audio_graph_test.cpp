// The ALSA graph on a file device: what is scheduled reaches the device whole,
// the completion follows the drain, a stop ends playback at once, a device
// that cannot be opened fails the start, and a write that fails for good
// closes the device until the next start.
#include "alsa_file_device.h"
#include "tralmek/platform/audio/alsa_audio_graph.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <future>
#include <string>

namespace tralmek::platform::audio {
namespace {

// Before the first ALSA call of the process.
const test::AlsaFileDevice device;

// Fills a mono buffer with a repeating ramp, sample i being (i mod 200)/200 − 0.5, so values run
// from −0.5 to 0.495 and repeat every 200 frames; frame 250, for example, gives 50/200 − 0.5 =
// −0.25. Neighbouring frames differ, so a sample written at the wrong index shows up in a
// comparison.
std::shared_ptr<PcmBuffer> ramp(double rate, uint32_t frames) {
    auto buffer = PcmBuffer::make(PcmFormat{rate, 1}, frames);
    // The frame length is set to the full capacity so every frame filled below counts as content
    // when the buffer is scheduled.
    buffer->setFrameLength(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        buffer->floatChannelData(0)[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
    }
    return buffer;
}

// Keeps only the first call: fetch_add returns the old count, so only the call that finds 0 stores
// the error and fulfils the promise. A second set_value would throw, and any later call only
// raises calls, which the tests expect to stay 1.
struct Completion {
    std::promise<void> promise;
    std::atomic<int> calls{0};
    std::exception_ptr failure;
    PlayerNode::Completion callback() {
        return [this](std::exception_ptr error) {
            if (calls.fetch_add(1) == 0) {
                failure = error;
                promise.set_value();
            }
        };
    }
    // A promise hands out its future once, so a Completion is waited on either through wait() or
    // through promise.get_future(), never both; the ten-second bound keeps a stalled graph from
    // hanging the test.
    bool wait() { return promise.get_future().wait_for(std::chrono::seconds(10)) == std::future_status::ready; }
    // Empty text for success, the message of an AudioError, or a marker for any other exception
    // type, so comparing with the expected message also checks the error's type.
    std::string failureText() const {
        if (!failure) return "";
        try {
            std::rethrow_exception(failure);
        } catch (const AudioError& e) {
            return e.what();
        } catch (...) {
            return "not an AudioError";
        }
    }
};

TEST(AlsaAudioGraph, PlaysAScheduledBufferToTheDeviceAndCompletesOnceAfterTheDrain) {
    AlsaAudioGraph graph;
    AlsaPlayerNode node;
    graph.attach(node);
    EXPECT_TRUE(graph.isAttached(node));
    graph.connect(node, graph.mainMixerNode(), PcmFormat{22050, 1});
    graph.start();
    EXPECT_TRUE(graph.isRunning());

    const auto buffer = ramp(22050, 4410);
    Completion done;
    node.play();
    node.scheduleBuffer(buffer, done.callback());
    // Waiting for the completion before reading the file relies on the completion following the
    // drain, so all 4410 frames are already in the file.
    ASSERT_EQ(done.promise.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    const auto written = device.floatSamples();
    ASSERT_EQ(written.size(), 4410u);
    // Checks every 97th frame, 46 frames from 0 to 4365, against the source.
    for (uint32_t i = 0; i < 4410; i += 97) EXPECT_EQ(written[i], buffer->floatChannelData(0)[i]) << i;
    EXPECT_EQ(done.calls.load(), 1);
}

TEST(AlsaAudioGraph, StopReportsTheCompletionBeforeItReturnsAndPlaysNothingMore) {
    AlsaAudioGraph graph;
    AlsaPlayerNode node;
    graph.attach(node);
    graph.connect(node, graph.mainMixerNode(), PcmFormat{22050, 1});
    graph.start();

    Completion done;
    // Not played yet: nothing reaches the device until play.
    node.scheduleBuffer(ramp(22050, 22050 * 30), done.callback());
    node.stop();
    EXPECT_EQ(done.calls.load(), 1);
    EXPECT_FALSE(node.isPlaying());

    // After a stop the node plays again, and the earlier buffer's completion is not reported a
    // second time.
    node.play();
    Completion next;
    node.scheduleBuffer(ramp(22050, 2205), next.callback());
    ASSERT_EQ(next.promise.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(done.calls.load(), 1);
    EXPECT_EQ(next.calls.load(), 1);
}

TEST(AlsaAudioGraph, ANewRateReopensTheRunningDevice) {
    AlsaAudioGraph graph;
    AlsaPlayerNode node;
    graph.attach(node);
    graph.connect(node, graph.mainMixerNode(), PcmFormat{22050, 1});
    graph.start();
    // Reconnecting at 16000 Hz while running reopens the device; the expected 1600 samples mean
    // the file holds only what was written after the reopen.
    graph.connect(node, graph.mainMixerNode(), PcmFormat{16000, 1});
    EXPECT_TRUE(graph.isRunning());

    Completion done;
    node.play();
    node.scheduleBuffer(ramp(16000, 1600), done.callback());
    ASSERT_EQ(done.promise.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    EXPECT_EQ(device.floatSamples().size(), 1600u);
}

TEST(AlsaAudioGraph, ADeviceThatCannotBeOpenedFailsTheStart) {
    AlsaAudioGraph graph("tralmek_no_such_device");
    AlsaPlayerNode node;
    graph.attach(node);
    graph.connect(node, graph.mainMixerNode(), PcmFormat{22050, 1});
    EXPECT_THROW(graph.start(), AudioError);
    EXPECT_FALSE(graph.isRunning());
}

TEST(AlsaAudioGraph, AWriteErrorIsRecoveredOrClosesTheDeviceAndFailsEverythingScheduled) {
    const struct {
        int error;
        bool recoverable;
        const char* text;
    } cases[] = {
        {-EPIPE, true, ""},  // an underrun: the slice is written again
        {-ESTRPIPE, true, ""},
        {-EIO, false, "Cannot write to the audio device \"default\": Input/output error"},
        {-ENODEV, false, "Cannot write to the audio device \"default\": No such device"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        // The fourth slice fails once; every other write reaches the device.
        std::atomic<int> slices{0};
        // The second argument is called once per slice write; it returns the chosen error on the
        // fourth call only and 0 otherwise.
        AlsaAudioGraph graph("default", [&slices, &c] { return ++slices == 4 ? c.error : 0; });
        AlsaPlayerNode node;
        graph.attach(node);
        graph.connect(node, graph.mainMixerNode(), PcmFormat{22050, 1});
        graph.start();

        const auto first = ramp(22050, 10 * 1024);
        Completion done;
        Completion behind;
        // Both buffers are queued before play, so the second is still waiting when the fourth
        // slice fails.
        node.scheduleBuffer(first, done.callback());
        node.scheduleBuffer(ramp(22050, 2048), behind.callback());
        node.play();
        ASSERT_TRUE(done.wait());
        ASSERT_TRUE(behind.wait());
        if (c.recoverable) {
            EXPECT_FALSE(done.failure);
            EXPECT_FALSE(behind.failure);
            EXPECT_TRUE(graph.isRunning());
            // 10 × 1024 + 2048 = 12,288 frames: the failed slice is written again, neither lost
            // nor doubled.
            EXPECT_EQ(device.floatSamples().size(), 12u * 1024u);
            continue;
        }
        EXPECT_EQ(done.failureText(), c.text);
        // Meant for the broken device too: failed at once, never written.
        EXPECT_EQ(behind.failureText(), c.text);
        EXPECT_FALSE(graph.isRunning());
        // Only the first three 1024-frame slices reached the file before the fourth failed.
        EXPECT_EQ(device.floatSamples().size(), 3u * 1024u);

        // The next start opens the device afresh, and it plays whole again.
        graph.start();
        EXPECT_TRUE(graph.isRunning());
        Completion next;
        const auto again = ramp(22050, 3000);
        node.scheduleBuffer(again, next.callback());
        ASSERT_TRUE(next.wait());
        EXPECT_FALSE(next.failure);
        const auto written = device.floatSamples();
        ASSERT_EQ(written.size(), 3000u);
        // The last frame is checked so the whole 3000-frame buffer is known to have reached the
        // file.
        EXPECT_EQ(written[2999], again->floatChannelData(0)[2999]);
    }
}

}  // namespace
}  // namespace tralmek::platform::audio
