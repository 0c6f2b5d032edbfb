// The audio graph over ALSA: the main mixer is an ALSA playback device
// ("default" reaches PipeWire or PulseAudio where they run), opened when the
// graph starts and opened again at a new format when a connection changes it.
// Each player node has a writer thread that writes its scheduled buffers. A
// write that fails beyond recovery closes the device (the graph no longer
// runs, so the next start opens it afresh) and fails what was scheduled.
#pragma once

#include "tralmek/platform/audio/audio_graph.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace tralmek::platform::audio {

class AlsaOutput;

class AlsaPlayerNode final : public PlayerNode {
public:
    AlsaPlayerNode();
    ~AlsaPlayerNode() override;
    AlsaPlayerNode(const AlsaPlayerNode&) = delete;
    AlsaPlayerNode& operator=(const AlsaPlayerNode&) = delete;

    void play() override;
    void stop() override;
    bool isPlaying() const override;
    void scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, Completion completion) override;

    // The graph hands the node its output when it attaches the node.
    void bindOutput(std::shared_ptr<AlsaOutput> output);

private:
    struct Scheduled {
        uint64_t id;
        std::shared_ptr<const PcmBuffer> buffer;
        Completion completion;
    };
    void run();
    bool isCurrent(uint64_t id);
    // Reports the buffer done; a failure also fails every buffer behind it.
    void finish(uint64_t id, std::exception_ptr failure);
    bool hasNext();  // a buffer waits behind the current one

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Scheduled> queue_;
    std::shared_ptr<AlsaOutput> output_;
    uint64_t nextId_ = 1;
    bool playing_ = false;
    bool quit_ = false;
    std::thread writer_;
};

class AlsaMixerNode final : public MixerNode {};

class AlsaAudioGraph final : public AudioGraph {
public:
    // Test seam under the device: asked before each slice is written, it
    // returns 0 to write the slice, or a negative error code that stands for
    // what the write returned.
    using WriteSeam = std::function<int()>;

    explicit AlsaAudioGraph(std::string device = "default", WriteSeam seam = {});
    ~AlsaAudioGraph() override;
    AlsaAudioGraph(const AlsaAudioGraph&) = delete;
    AlsaAudioGraph& operator=(const AlsaAudioGraph&) = delete;

    std::vector<const PlayerNode*> attachedNodes() const override;
    void attach(PlayerNode& node) override;
    MixerNode& mainMixerNode() override { return mixer_; }
    void connect(PlayerNode& node, MixerNode& mixer, const PcmFormat& format) override;
    bool isRunning() const override;
    void start() override;

private:
    std::shared_ptr<AlsaOutput> output_;
    AlsaMixerNode mixer_;
    std::vector<AlsaPlayerNode*> attached_;
    std::optional<PcmFormat> connected_;
};

}  // namespace tralmek::platform::audio
