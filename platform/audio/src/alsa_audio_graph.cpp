// ALSA behind the audio graph: one playback device per graph, written by the
// writer thread of each attached player node.
#include "tralmek/platform/audio/alsa_audio_graph.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <cmath>

namespace tralmek::platform::audio {

namespace {
// About 46 ms at 22050 Hz: a stop is noticed within one slice.
constexpr uint32_t kSliceFrames = 1024;
// The device buffer; it bounds how long the final drain takes.
constexpr unsigned kLatencyMicroseconds = 100000;
}  // namespace

class AlsaOutput {
public:
    explicit AlsaOutput(std::string device) : device_(std::move(device)) {}
    ~AlsaOutput() { close(); }

    void open(const PcmFormat& format) {
        std::lock_guard<std::mutex> guard(mutex);
        closeLocked();
        snd_pcm_t* handle = nullptr;
        int err = snd_pcm_open(&handle, device_.c_str(), SND_PCM_STREAM_PLAYBACK, 0);
        if (err < 0) {
            throw AudioError("Cannot open the audio device \"" + device_ + "\": " + snd_strerror(err));
        }
        const auto rate = static_cast<unsigned>(std::lround(format.sampleRate));
        err = snd_pcm_set_params(handle, SND_PCM_FORMAT_FLOAT, SND_PCM_ACCESS_RW_INTERLEAVED,
                                 format.channelCount, rate, 1, kLatencyMicroseconds);
        if (err < 0) {
            snd_pcm_close(handle);
            throw AudioError("Cannot set up the audio device \"" + device_ + "\": " + snd_strerror(err));
        }
        pcm = handle;
        channels = format.channelCount;
    }

    void close() {
        std::lock_guard<std::mutex> guard(mutex);
        closeLocked();
    }

    // Guards pcm and channels; the writer holds it for one slice at a time.
    std::mutex mutex;
    snd_pcm_t* pcm = nullptr;
    uint32_t channels = 0;

private:
    void closeLocked() {
        if (pcm != nullptr) {
            snd_pcm_drop(pcm);
            snd_pcm_close(pcm);
            pcm = nullptr;
        }
    }
    std::string device_;
};

namespace {

void dropPending(AlsaOutput& output) {
    std::lock_guard<std::mutex> guard(output.mutex);
    if (output.pcm != nullptr) {
        snd_pcm_drop(output.pcm);
        snd_pcm_prepare(output.pcm);
    }
}

}  // namespace

AlsaPlayerNode::AlsaPlayerNode() : writer_([this] { run(); }) {}

AlsaPlayerNode::~AlsaPlayerNode() {
    std::deque<Scheduled> left;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        quit_ = true;
        left.swap(queue_);
    }
    wake_.notify_all();
    writer_.join();
    // Nobody waits forever on a buffer the node will never play.
    for (auto& item : left) {
        if (item.completion) item.completion();
    }
}

void AlsaPlayerNode::bindOutput(std::shared_ptr<AlsaOutput> output) {
    std::lock_guard<std::mutex> guard(mutex_);
    output_ = std::move(output);
}

void AlsaPlayerNode::play() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        playing_ = true;
    }
    wake_.notify_all();
}

void AlsaPlayerNode::stop() {
    std::deque<Scheduled> cut;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        playing_ = false;
        cut.swap(queue_);
    }
    for (auto& item : cut) {
        if (item.completion) item.completion();
    }
}

bool AlsaPlayerNode::isPlaying() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return playing_;
}

void AlsaPlayerNode::scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer,
                                    std::function<void()> completion) {
    if (!buffer || buffer->frameLength() == 0) {
        if (completion) completion();
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        queue_.push_back({nextId_++, std::move(buffer), std::move(completion)});
    }
    wake_.notify_all();
}

bool AlsaPlayerNode::isCurrent(uint64_t id) {
    std::lock_guard<std::mutex> guard(mutex_);
    return !quit_ && !queue_.empty() && queue_.front().id == id;
}

void AlsaPlayerNode::finish(uint64_t id) {
    std::function<void()> completion;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // A stop in the meantime has reported the completion already.
        if (queue_.empty() || queue_.front().id != id) return;
        completion = std::move(queue_.front().completion);
        queue_.pop_front();
    }
    if (completion) completion();
}

void AlsaPlayerNode::run() {
    std::vector<float> interleaved;
    for (;;) {
        uint64_t id = 0;
        std::shared_ptr<const PcmBuffer> buffer;
        std::shared_ptr<AlsaOutput> output;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return quit_ || (playing_ && !queue_.empty()); });
            if (quit_) return;
            id = queue_.front().id;
            buffer = queue_.front().buffer;
            output = output_;
        }

        const uint32_t frames = buffer->frameLength();
        const uint32_t sourceChannels = buffer->format().channelCount;
        uint32_t done = 0;
        bool cut = false;
        while (output && done < frames) {
            if (!isCurrent(id)) {
                cut = true;
                break;
            }
            std::lock_guard<std::mutex> guard(output->mutex);
            if (output->pcm == nullptr) break;
            const uint32_t deviceChannels = output->channels;
            const uint32_t n = std::min(kSliceFrames, frames - done);
            interleaved.resize(static_cast<size_t>(n) * deviceChannels);
            for (uint32_t c = 0; c < deviceChannels; ++c) {
                const float* source = buffer->floatChannelData(std::min(c, sourceChannels - 1));
                for (uint32_t f = 0; f < n; ++f) {
                    interleaved[static_cast<size_t>(f) * deviceChannels + c] = source[done + f];
                }
            }
            snd_pcm_sframes_t written = snd_pcm_writei(output->pcm, interleaved.data(), n);
            if (written < 0) {
                // An underrun or a suspend is recovered and the slice written again;
                // a device that is gone ends the buffer.
                if (snd_pcm_recover(output->pcm, static_cast<int>(written), 1) < 0) break;
                continue;
            }
            done += static_cast<uint32_t>(written);
        }

        if (output) {
            if (cut || !isCurrent(id)) {
                dropPending(*output);
            } else {
                std::lock_guard<std::mutex> guard(output->mutex);
                if (output->pcm != nullptr) {
                    snd_pcm_drain(output->pcm);
                    snd_pcm_prepare(output->pcm);
                }
            }
        }
        finish(id);
    }
}

AlsaAudioGraph::AlsaAudioGraph(std::string device)
    : output_(std::make_shared<AlsaOutput>(std::move(device))) {}

AlsaAudioGraph::~AlsaAudioGraph() { output_->close(); }

std::vector<const PlayerNode*> AlsaAudioGraph::attachedNodes() const {
    return {attached_.begin(), attached_.end()};
}

void AlsaAudioGraph::attach(PlayerNode& node) {
    auto* alsaNode = dynamic_cast<AlsaPlayerNode*>(&node);
    if (alsaNode == nullptr) throw std::invalid_argument("An ALSA graph plays only ALSA player nodes");
    if (std::find(attached_.begin(), attached_.end(), alsaNode) != attached_.end()) return;
    attached_.push_back(alsaNode);
    alsaNode->bindOutput(output_);
}

void AlsaAudioGraph::connect(PlayerNode& node, MixerNode& mixer, const PcmFormat& format) {
    if (!isAttached(node) || &mixer != &mixer_) {
        throw std::invalid_argument("Only an attached node can be connected to this graph's mixer");
    }
    const bool changed = !connected_ || !(*connected_ == format);
    connected_ = format;
    if (running_ && changed) {
        try {
            output_->open(format);
        } catch (const AudioError&) {
            // The next start reports the failure.
            running_ = false;
        }
    }
}

bool AlsaAudioGraph::isRunning() const { return running_; }

void AlsaAudioGraph::start() {
    if (running_) return;
    output_->open(connected_.value_or(PcmFormat{44100, 1}));
    running_ = true;
}

}  // namespace tralmek::platform::audio
