// An in-memory audio graph for tests: it records what is asked of it, keeps
// the scheduled buffers, and reports a buffer played when the test says so
// (from any thread, as the audio system would) or at once.
#pragma once

#include "tralmek/platform/audio/audio_graph.h"

#include <mutex>

namespace tralmek::platform::audio {

class FakePlayerNode final : public PlayerNode {
public:
    void play() override;
    void stop() override;
    bool isPlaying() const override;
    void scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, Completion completion) override;

    // Reports the oldest scheduled buffer as played back; false when none waits.
    bool finishPlayback();
    // Reports the oldest scheduled buffer as failed with an AudioError of
    // this text; false when none waits.
    bool failPlayback(const std::string& message);
    // When set, every scheduled buffer is reported played at once.
    void setCompletesAtOnce(bool atOnce);

    int playCount() const;
    int stopCount() const;
    size_t pendingCount() const;
    // Every buffer ever scheduled, in order.
    std::vector<std::shared_ptr<const PcmBuffer>> scheduled() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::shared_ptr<const PcmBuffer>> scheduled_;
    std::vector<Completion> pending_;
    bool playing_ = false;
    bool atOnce_ = false;
    int plays_ = 0;
    int stops_ = 0;
};

class FakeAudioGraph final : public AudioGraph {
public:
    std::vector<const PlayerNode*> attachedNodes() const override { return attached_; }
    void attach(PlayerNode& node) override;
    MixerNode& mainMixerNode() override { return mixer_; }
    void connect(PlayerNode& node, MixerNode& mixer, const PcmFormat& format) override;
    bool isRunning() const override { return running_; }
    void start() override;

    // The next starts fail with this text until it is cleared.
    void failStart(std::optional<std::string> message) { startFailure_ = std::move(message); }
    // The output closed as a failed device closes it.
    void loseOutput() { running_ = false; }

    int attachCount() const { return attaches_; }
    int startCount() const { return starts_; }
    // Formats of every connection made, in order.
    const std::vector<PcmFormat>& connections() const { return connections_; }

private:
    MixerNode mixer_;
    std::vector<const PlayerNode*> attached_;
    std::vector<PcmFormat> connections_;
    std::optional<std::string> startFailure_;
    bool running_ = false;
    int attaches_ = 0;
    int starts_ = 0;
};

}  // namespace tralmek::platform::audio
