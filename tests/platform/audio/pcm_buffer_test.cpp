// Formats and buffers of the audio graph.
#include "tralmek/platform/audio/audio_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tralmek::platform::audio {
namespace {

// standardFormat gives a format only for a positive, finite rate and at least one channel; 1e12 Hz
// is refused though finite, so very high rates are refused too.
TEST(StandardFormat, RefusesWhatNoDeviceCanPlay) {
    struct Case {
        double rate;
        uint32_t channels;
        bool made;
    };
    const Case cases[] = {
        {22050, 1, true},
        {48000, 2, true},
        {22050, 0, false},
        {0, 1, false},
        {-22050, 1, false},
        {std::nan(""), 1, false},
        {std::numeric_limits<double>::infinity(), 1, false},
        {1e12, 1, false},
    };
    for (const auto& c : cases) {
        const auto format = standardFormat(c.rate, c.channels);
        EXPECT_EQ(format.has_value(), c.made) << c.rate << " Hz, " << c.channels << " channels";
        if (format) {
            // A made format keeps the requested rate and channel count unchanged.
            EXPECT_EQ(format->sampleRate, c.rate);
            EXPECT_EQ(format->channelCount, c.channels);
        }
    }
}

// Two channels of capacity 4: each channel has its own memory, asking for channel 2 gives null,
// samples start at zero and the frame length starts at 0.
TEST(PcmBuffer, HasOneZeroedChannelMemoryPerChannelAndClampsItsLength) {
    auto buffer = PcmBuffer::make(PcmFormat{22050, 2}, 4);
    ASSERT_NE(buffer, nullptr);
    ASSERT_NE(buffer->floatChannelData(0), nullptr);
    ASSERT_NE(buffer->floatChannelData(1), nullptr);
    EXPECT_NE(buffer->floatChannelData(0), buffer->floatChannelData(1));
    EXPECT_EQ(buffer->floatChannelData(2), nullptr);
    EXPECT_EQ(buffer->floatChannelData(1)[3], 0.0f);
    EXPECT_EQ(buffer->frameLength(), 0u);
    // A length beyond the capacity is clamped, so 9 becomes 4.
    buffer->setFrameLength(9);
    EXPECT_EQ(buffer->frameLength(), 4u);
}

// Zero frames or zero channels give null, so a caller must check what make returns.
TEST(PcmBuffer, RefusesAnEmptyCapacityOrNoChannels) {
    EXPECT_EQ(PcmBuffer::make(PcmFormat{22050, 1}, 0), nullptr);
    EXPECT_EQ(PcmBuffer::make(PcmFormat{22050, 0}, 10), nullptr);
}

}  // namespace
}  // namespace tralmek::platform::audio
