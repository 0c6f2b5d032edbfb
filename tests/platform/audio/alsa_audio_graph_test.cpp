// The ALSA graph on a file device: what is scheduled reaches the device whole,
// the completion follows the drain, a stop ends playback at once, and a device
// that cannot be opened fails the start.
#include "alsa_file_device.h"
#include "tralmek/platform/audio/alsa_audio_graph.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>

namespace tralmek::platform::audio {
namespace {

// Before the first ALSA call of the process.
const test::AlsaFileDevice device;

std::shared_ptr<PcmBuffer> ramp(double rate, uint32_t frames) {
    auto buffer = PcmBuffer::make(PcmFormat{rate, 1}, frames);
    buffer->setFrameLength(frames);
    for (uint32_t i = 0; i < frames; ++i) {
        buffer->floatChannelData(0)[i] = static_cast<float>(i % 200) / 200.0f - 0.5f;
    }
    return buffer;
}

struct Completion {
    std::promise<void> promise;
    std::atomic<int> calls{0};
    std::function<void()> callback() {
        return [this] {
            if (calls.fetch_add(1) == 0) promise.set_value();
        };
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
    ASSERT_EQ(done.promise.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);

    const auto written = device.floatSamples();
    ASSERT_EQ(written.size(), 4410u);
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

}  // namespace
}  // namespace tralmek::platform::audio
