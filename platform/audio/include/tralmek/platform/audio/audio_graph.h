// The audio graph the desktop player plays through: a graph with one main
// mixer, player nodes that play scheduled float buffers, and the PCM buffers
// themselves. The Linux graph writes to ALSA; tests use the in-memory graph.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tralmek::platform::audio {

// Failure of the output device, with the system's own description.
class AudioError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// 32-bit float, non-interleaved samples.
struct PcmFormat {
    double sampleRate = 0;
    uint32_t channelCount = 0;
    bool operator==(const PcmFormat&) const = default;
};

// The standard float format at a rate and channel count; absent when the
// values cannot describe a stream (no channels, a rate that is not a positive
// number a device can be asked for).
std::optional<PcmFormat> standardFormat(double sampleRate, uint32_t channelCount);

class PcmBuffer {
public:
    // Absent when the format has no channels, the capacity is 0 or the
    // memory cannot be had.
    static std::unique_ptr<PcmBuffer> make(const PcmFormat& format, uint32_t frameCapacity);

    const PcmFormat& format() const { return format_; }
    uint32_t frameCapacity() const { return capacity_; }
    uint32_t frameLength() const { return length_; }
    // Clamped to the capacity.
    void setFrameLength(uint32_t frames);
    // Sample memory of one channel, frameCapacity() floats; null for a
    // channel the format does not have.
    float* floatChannelData(uint32_t channel);
    const float* floatChannelData(uint32_t channel) const;

private:
    PcmBuffer(const PcmFormat& format, uint32_t capacity);
    PcmFormat format_;
    uint32_t capacity_;
    uint32_t length_ = 0;
    std::vector<std::vector<float>> channels_;
};

class PlayerNode {
public:
    // Null when the buffer was played back or cut short by a stop; an
    // AudioError when the output failed before the buffer was played.
    using Completion = std::function<void(std::exception_ptr failure)>;

    virtual ~PlayerNode() = default;
    virtual void play() = 0;
    // Ends playback at once and drops every scheduled buffer; the completion
    // of each dropped buffer is reported before stop returns.
    virtual void stop() = 0;
    virtual bool isPlaying() const = 0;
    // The completion runs exactly once: after the buffer's data has been
    // played back through the output or the output failed (on an audio
    // thread), or when stop cuts it short (on the thread calling stop).
    virtual void scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, Completion completion) = 0;
};

class MixerNode {
public:
    virtual ~MixerNode() = default;
};

class AudioGraph {
public:
    virtual ~AudioGraph() = default;
    virtual std::vector<const PlayerNode*> attachedNodes() const = 0;
    bool isAttached(const PlayerNode& node) const;
    virtual void attach(PlayerNode& node) = 0;
    virtual MixerNode& mainMixerNode() = 0;
    virtual void connect(PlayerNode& node, MixerNode& mixer, const PcmFormat& format) = 0;
    // False again once the output has failed and been closed.
    virtual bool isRunning() const = 0;
    // Opens the output; throws AudioError when it cannot.
    virtual void start() = 0;
};

}  // namespace tralmek::platform::audio
