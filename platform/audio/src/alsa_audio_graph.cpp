// ALSA behind the audio graph: one playback device per graph, written by the
// writer thread of each attached player node.
#include "tralmek/platform/audio/alsa_audio_graph.h"

#include <alsa/asoundlib.h>

#include <algorithm>
#include <atomic>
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
    AlsaOutput(std::string device, AlsaAudioGraph::WriteSeam seam)
        : device_(std::move(device)), seam_(std::move(seam)) {}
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
        open_ = true;
    }

    void close() {
        std::lock_guard<std::mutex> guard(mutex);
        closeLocked();
    }

    // Read without the lock, which the writer holds for a slice at a time.
    bool isOpen() const { return open_; }

    // One slice; the mutex is held.
    snd_pcm_sframes_t writeLocked(const float* frames, uint32_t count) {
        if (seam_) {
            const int fault = seam_();
            if (fault < 0) return fault;
        }
        return snd_pcm_writei(pcm, frames, count);
    }

    // A write that cannot be recovered: the device is closed and the error
    // becomes the failure of what was playing. The mutex is held.
    std::exception_ptr failLocked(int err) {
        closeLocked();
        return std::make_exception_ptr(
            AudioError("Cannot write to the audio device \"" + device_ + "\": " + snd_strerror(err)));
    }

    std::exception_ptr closedFailure() const {
        return std::make_exception_ptr(AudioError("The audio device \"" + device_ + "\" is closed"));
    }

    // Guards pcm and channels; the writer holds it for one slice at a time.
    std::mutex mutex;
    snd_pcm_t* pcm = nullptr;
    uint32_t channels = 0;

private:
    void closeLocked() {
        open_ = false;
        if (pcm != nullptr) {
            snd_pcm_drop(pcm);
            snd_pcm_close(pcm);
            pcm = nullptr;
        }
    }
    std::string device_;
    AlsaAudioGraph::WriteSeam seam_;
    std::atomic<bool> open_{false};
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
        if (item.completion) item.completion(nullptr);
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
        if (item.completion) item.completion(nullptr);
    }
}

bool AlsaPlayerNode::isPlaying() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return playing_;
}

void AlsaPlayerNode::scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, Completion completion) {
    if (!buffer || buffer->frameLength() == 0) {
        if (completion) completion(nullptr);
        return;
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        queue_.push_back({nextId_++, std::move(buffer), std::move(completion)});
    }
    wake_.notify_all();
}

bool AlsaPlayerNode::hasNext() {
    std::lock_guard<std::mutex> guard(mutex_);
    return queue_.size() > 1;
}

bool AlsaPlayerNode::isCurrent(uint64_t id) {
    std::lock_guard<std::mutex> guard(mutex_);
    return !quit_ && !queue_.empty() && queue_.front().id == id;
}

void AlsaPlayerNode::finish(uint64_t id, std::exception_ptr failure) {
    std::deque<Scheduled> done;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // A stop in the meantime has reported the completion already.
        if (queue_.empty() || queue_.front().id != id) return;
        if (failure) {
            // What waits behind it was meant for the device that just failed.
            done.swap(queue_);
        } else {
            done.push_back(std::move(queue_.front()));
            queue_.pop_front();
        }
    }
    for (auto& item : done) {
        if (item.completion) item.completion(failure);
    }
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
        std::exception_ptr failure;
        while (output && done < frames) {
            if (!isCurrent(id)) {
                cut = true;
                break;
            }
            std::lock_guard<std::mutex> guard(output->mutex);
            if (output->pcm == nullptr) {
                failure = output->closedFailure();
                break;
            }
            const uint32_t deviceChannels = output->channels;
            const uint32_t n = std::min(kSliceFrames, frames - done);
            interleaved.resize(static_cast<size_t>(n) * deviceChannels);
            for (uint32_t c = 0; c < deviceChannels; ++c) {
                const float* source = buffer->floatChannelData(std::min(c, sourceChannels - 1));
                for (uint32_t f = 0; f < n; ++f) {
                    interleaved[static_cast<size_t>(f) * deviceChannels + c] = source[done + f];
                }
            }
            snd_pcm_sframes_t written = output->writeLocked(interleaved.data(), n);
            if (written < 0) {
                // An underrun or a suspend is recovered and the slice written again.
                if (snd_pcm_recover(output->pcm, static_cast<int>(written), 1) >= 0) continue;
                // Anything else leaves the device broken: every later write would
                // fail too, so it is closed and opened afresh by the next start.
                failure = output->failLocked(static_cast<int>(written));
                break;
            }
            done += static_cast<uint32_t>(written);
        }

        if (output && !failure) {
            if (cut || !isCurrent(id)) {
                dropPending(*output);
            } else if (hasNext()) {
                // The next buffer follows without a gap: this one counts as
                // played once it is in the device.
            } else {
                std::lock_guard<std::mutex> guard(output->mutex);
                if (output->pcm != nullptr) {
                    snd_pcm_drain(output->pcm);
                    snd_pcm_prepare(output->pcm);
                }
            }
        }
        finish(id, failure);
    }
}

AlsaAudioGraph::AlsaAudioGraph(std::string device, WriteSeam seam)
    : output_(std::make_shared<AlsaOutput>(std::move(device), std::move(seam))) {}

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
    if (output_->isOpen() && changed) {
        try {
            output_->open(format);
        } catch (const AudioError&) {
            // The device stays closed; the next start reports the failure.
        }
    }
}

bool AlsaAudioGraph::isRunning() const { return output_->isOpen(); }

void AlsaAudioGraph::start() {
    if (output_->isOpen()) return;
    output_->open(connected_.value_or(PcmFormat{44100, 1}));
}

}  // namespace tralmek::platform::audio
