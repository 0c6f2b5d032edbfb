// The in-memory audio graph of the tests.
#include "tralmek/platform/audio/fake_audio_graph.h"

namespace tralmek::platform::audio {

void FakePlayerNode::play() {
    std::lock_guard<std::mutex> guard(mutex_);
    playing_ = true;
    ++plays_;
}

void FakePlayerNode::stop() {
    // The completions are moved out while the lock is held and called after it is released. A
    // completion that calls back into this node, such as isPlaying or scheduleBuffer, therefore
    // does not wait on the mutex that stop holds.
    std::vector<PlayerNode::Completion> cut;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        playing_ = false;
        ++stops_;
        cut.swap(pending_);
    }
    for (auto& completion : cut) {
        // Each buffer cut off by stop is reported as finished with a null exception_ptr, the same
        // as a normal finish, and an empty completion is skipped.
        if (completion) completion(nullptr);
    }
}

bool FakePlayerNode::isPlaying() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return playing_;
}

void FakePlayerNode::scheduleBuffer(std::shared_ptr<const PcmBuffer> buffer, Completion completion) {
    bool now = false;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        scheduled_.push_back(std::move(buffer));
        // The buffer is recorded in scheduled_ in either mode. In at-once mode the completion is
        // not queued, so pendingCount stays the same, and it runs after the lock is released.
        now = atOnce_;
        if (!now) pending_.push_back(std::move(completion));
    }
    if (now && completion) completion(nullptr);
}

namespace {

// Completes buffers in the order they were scheduled: the front completion is taken out under the
// lock and called outside it. Returns false when nothing is pending.
bool reportOldest(std::mutex& mutex, std::vector<PlayerNode::Completion>& pending, std::exception_ptr failure) {
    PlayerNode::Completion completion;
    {
        std::lock_guard<std::mutex> guard(mutex);
        if (pending.empty()) return false;
        completion = std::move(pending.front());
        pending.erase(pending.begin());
    }
    if (completion) completion(failure);
    return true;
}

}  // namespace

bool FakePlayerNode::finishPlayback() { return reportOldest(mutex_, pending_, nullptr); }

bool FakePlayerNode::failPlayback(const std::string& message) {
    // The failure reaches the completion as an exception_ptr that holds an AudioError with the
    // given message.
    return reportOldest(mutex_, pending_, std::make_exception_ptr(AudioError(message)));
}

void FakePlayerNode::setCompletesAtOnce(bool atOnce) {
    std::lock_guard<std::mutex> guard(mutex_);
    atOnce_ = atOnce;
}

int FakePlayerNode::playCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return plays_;
}

int FakePlayerNode::stopCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return stops_;
}

size_t FakePlayerNode::pendingCount() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return pending_.size();
}

std::vector<std::shared_ptr<const PcmBuffer>> FakePlayerNode::scheduled() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return scheduled_;
}

void FakeAudioGraph::attach(PlayerNode& node) {
    // Every call is counted, repeats included, but each node is stored only once.
    ++attaches_;
    if (!isAttached(node)) attached_.push_back(&node);
}

void FakeAudioGraph::connect(PlayerNode& node, MixerNode& mixer, const PcmFormat& format) {
    // The mixer is matched by address, so only this graph's own mixer_ object is accepted.
    if (!isAttached(node) || &mixer != &mixer_) {
        throw std::invalid_argument("Only an attached node can be connected to this graph's mixer");
    }
    connections_.push_back(format);
}

void FakeAudioGraph::start() {
    ++starts_;
    // The attempt is counted even when it fails. A set failure message throws before running_
    // changes.
    if (startFailure_) throw AudioError(*startFailure_);
    running_ = true;
}

}  // namespace tralmek::platform::audio
