// The desktop player: 16-bit chunks become float buffers on one player node.
#include "audio_player.h"

#include "tralmek/platform/audio/alsa_audio_graph.h"
#include "tralmek/platform/identity.h"
#include "tralmek/platform/log.h"

#include <atomic>
#include <cstdio>
#include <limits>

namespace tralmek::app {

using platform::audio::AudioError;
using platform::audio::PcmBuffer;

namespace {

// The device's own words, for whoever looks into a silent Speak: on standard
// error and in the log.
void report(const std::exception_ptr& failure) {
    std::string text = "Unknown audio failure";
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        text = e.what();
    } catch (...) {
    }
    std::fprintf(stderr, "tralmek: %s\n", text.c_str());
    static const platform::Logger log(platform::productIdentifier(), "audio");
    log.fault(text);
}

}  // namespace

AudioPlayer::AudioPlayer(std::shared_ptr<MainExecutor> main)
    : AudioPlayer(std::move(main), std::make_unique<platform::audio::AlsaAudioGraph>(),
                  std::make_unique<platform::audio::AlsaPlayerNode>()) {}

AudioPlayer::AudioPlayer(std::shared_ptr<MainExecutor> main,
                         std::unique_ptr<platform::audio::AudioGraph> graph,
                         std::unique_ptr<platform::audio::PlayerNode> node)
    : main_(std::move(main)), audioEngine_(std::move(graph)), playerNode_(std::move(node)) {}

AudioPlayer::~AudioPlayer() = default;

std::shared_ptr<PcmBuffer> AudioPlayer::makeBuffer(const AudioChunk& chunk) {
    const size_t n = chunk.samples.size();
    if (n == 0 || n > std::numeric_limits<uint32_t>::max()) return nullptr;
    // Always one channel: the engine's samples are mono whatever the chunk says.
    const auto format = platform::audio::standardFormat(chunk.sampleRate, 1);
    if (!format) return nullptr;
    std::shared_ptr<PcmBuffer> buffer = PcmBuffer::make(*format, static_cast<uint32_t>(n));
    if (!buffer) return nullptr;
    float* out = buffer->floatChannelData(0);
    if (out == nullptr) return nullptr;
    buffer->setFrameLength(static_cast<uint32_t>(n));
    // 32767, not 32768: full negative scale comes out just below -1.
    for (size_t i = 0; i < n; ++i) out[i] = static_cast<float>(chunk.samples[i]) / 32767.0f;
    return buffer;
}

void AudioPlayer::prepare(const PcmBuffer& buffer, double sampleRate) {
    if (!audioEngine_->isAttached(*playerNode_)) audioEngine_->attach(*playerNode_);
    if (sampleRate != connectedSampleRate_) {
        audioEngine_->connect(*playerNode_, audioEngine_->mainMixerNode(), buffer.format());
        connectedSampleRate_ = sampleRate;
    }
    if (!audioEngine_->isRunning()) {
        try {
            audioEngine_->start();
        } catch (const AudioError&) {
            report(std::current_exception());
            throw;
        }
    }
    playerNode_->play();
}

void AudioPlayer::schedule(const AudioChunk& piece, Done played) {
    auto buffer = makeBuffer(piece);
    if (!buffer) {
        played(nullptr);
        return;
    }
    prepare(*buffer, piece.sampleRate);
    auto once = std::make_shared<std::atomic<bool>>(false);
    std::weak_ptr<char> alive = alive_;
    std::shared_ptr<MainExecutor> main = main_;
    // A failed device has closed itself by now: the next play opens it again.
    playerNode_->scheduleBuffer(std::move(buffer), [once, alive, main, played = std::move(played)](std::exception_ptr failure) {
        if (once->exchange(true)) return;
        if (failure) report(failure);
        main->post([alive, played, failure] {
            if (alive.lock()) played(failure);
        });
    });
}

}  // namespace tralmek::app
