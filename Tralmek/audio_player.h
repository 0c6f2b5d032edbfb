// Plays synthesised audio through the audio graph: the pieces of a text one
// behind the other as they are made; reports on the main thread when each
// has been heard to its end or the node was stopped.
#pragma once

#include "audio_chunk.h"
#include "main_executor.h"
#include "tralmek/platform/audio/audio_graph.h"

#include <exception>
#include <functional>
#include <memory>

namespace tralmek::app {

class AudioPlayer {
public:
    // The error is set when the output failed during playback; its text has
    // gone to standard error and the log.
    using Done = std::function<void(std::exception_ptr error)>;

    // Plays through the system's default ALSA device.
    explicit AudioPlayer(std::shared_ptr<MainExecutor> main);
    AudioPlayer(std::shared_ptr<MainExecutor> main,
                std::unique_ptr<platform::audio::AudioGraph> graph,
                std::unique_ptr<platform::audio::PlayerNode> node);
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    // Main thread only. Schedules one piece of a text behind those before
    // it; `played` runs once on the main thread after the piece was played
    // back, cut short by the node's stop or failed (with the error), at once
    // for a piece that yields no buffer. Throws AudioError (reported) when
    // the graph cannot start.
    void schedule(const AudioChunk& piece, Done played);

    // The model stops playback through these.
    platform::audio::AudioGraph& audioEngine() { return *audioEngine_; }
    platform::audio::PlayerNode& playerNode() { return *playerNode_; }
    double connectedSampleRate() const { return connectedSampleRate_; }

    // The float buffer of a chunk: one channel at the chunk's rate, each
    // sample divided by 32767. Absent when the format or buffer is refused.
    static std::shared_ptr<platform::audio::PcmBuffer> makeBuffer(const AudioChunk& chunk);

private:
    // Attaches, connects and starts for a buffer; throws AudioError.
    void prepare(const platform::audio::PcmBuffer& buffer, double sampleRate);

    std::shared_ptr<MainExecutor> main_;
    std::unique_ptr<platform::audio::AudioGraph> audioEngine_;
    std::unique_ptr<platform::audio::PlayerNode> playerNode_;
    double connectedSampleRate_ = 0;
    // Completions that arrive after the player is gone are dropped.
    std::shared_ptr<char> alive_ = std::make_shared<char>();
};

}  // namespace tralmek::app
