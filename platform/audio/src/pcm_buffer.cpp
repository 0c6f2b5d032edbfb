// Float PCM buffers and formats of the audio graph.
#include "tralmek/platform/audio/audio_graph.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>

namespace tralmek::platform::audio {

// Returns nothing for zero channels, NaN, infinity, rates below 1 Hz or rates above 4294967295 Hz.
// For example, 44100.0 Hz with 2 channels passes and 0.5 Hz fails. A fractional rate inside the
// range is returned unchanged.
std::optional<PcmFormat> standardFormat(double sampleRate, uint32_t channelCount) {
    // A device is asked for a whole number of hertz that fits 32 bits.
    if (channelCount == 0 || !std::isfinite(sampleRate) || sampleRate < 1.0 ||
        sampleRate > static_cast<double>(std::numeric_limits<uint32_t>::max())) {
        return std::nullopt;
    }
    return PcmFormat{sampleRate, channelCount};
}

PcmBuffer::PcmBuffer(const PcmFormat& format, uint32_t capacity)
    : format_(format), capacity_(capacity) {}

std::unique_ptr<PcmBuffer> PcmBuffer::make(const PcmFormat& format, uint32_t frameCapacity) {
    // Returns null instead of throwing, and each channel gets its own zero-filled vector of
    // frameCapacity floats.
    if (format.channelCount == 0 || frameCapacity == 0) return nullptr;
    try {
        std::unique_ptr<PcmBuffer> buffer(new PcmBuffer(format, frameCapacity));
        buffer->channels_.assign(format.channelCount, std::vector<float>(frameCapacity, 0.0f));
        return buffer;
    } catch (const std::bad_alloc&) {
        return nullptr;
    } catch (const std::length_error&) {
        return nullptr;
    }
}

// Clamps to the capacity: with a capacity of 512, setFrameLength(1000) stores 512.
void PcmBuffer::setFrameLength(uint32_t frames) { length_ = std::min(frames, capacity_); }

float* PcmBuffer::floatChannelData(uint32_t channel) {
    // A channel index outside the buffer's channels gives null instead of indexing past the
    // vector.
    return channel < channels_.size() ? channels_[channel].data() : nullptr;
}

const float* PcmBuffer::floatChannelData(uint32_t channel) const {
    return channel < channels_.size() ? channels_[channel].data() : nullptr;
}

bool AudioGraph::isAttached(const PlayerNode& node) const {
    // Compares addresses in a copy of attachedNodes, so it tests identity rather than equality.
    const auto nodes = attachedNodes();
    return std::find(nodes.begin(), nodes.end(), &node) != nodes.end();
}

}  // namespace tralmek::platform::audio
